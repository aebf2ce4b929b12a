// What tavrel-solve does with the full system, phase by phase: read the file, create the form,
// paste, parse, eliminate, write the results back, copy, tear down. Each iteration runs in a
// fresh child process (fork), on the processors of the Arg (1, 2, or 0 for all of them), so
// that first touches of memory and the start of the threads cost what they cost the tool. The
// counters are milliseconds per phase; the iteration time is their sum. Process start and exit
// are not in it: bench/compare.sh times the whole process.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "Unit1/CoefficientMatrix.h"
#include "Unit1/Eliminate.h"
#include "Unit1/MatrixLoad.h"
#include "Unit1/Solve.h"
#include "Unit1/Startup.h"
#include "Unit1/Unit1.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "bench/BenchSupport.h"
#include "cli/ToolClipboard.h"
#include "cli/ToolStreams.h"
#include "platform/Application.h"
#include "platform/FloatingPoint.h"
#include "platform/InputText.h"
#include "platform/WorkerPool.h"
#include "platform/memory/MemoryBackends.h"

namespace {

constexpr const char* kPhaseNames[] = {"read",      "form",  "paste", "parse",
                                       "eliminate", "write", "copy",  "teardown"};
constexpr std::size_t kPhases = std::size(kPhaseNames);
using Timings = std::array<double, kPhases>;

// Written once per benchmark process and removed when it ends.
struct TemporaryFile {
  std::string path;
  ~TemporaryFile() { std::remove(path.c_str()); }
};

const std::string& SystemFile() {
  static const TemporaryFile file{[] {
    const std::string text = bench::SystemText();
    std::string name = "/tmp/tavrel-phases-" + std::to_string(getpid()) + ".txt";
    std::ofstream(name, std::ios::binary) << text;
    return name;
  }()};
  return file.path;
}

class Stopwatch {
 public:
  void Lap(Timings& timings, std::size_t phase) {
    const auto now = std::chrono::steady_clock::now();
    timings[phase] = std::chrono::duration<double, std::milli>(now - last_).count();
    last_ = now;
  }

 private:
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// The tool's path, as cli/main.cpp and cli/SolveTool.cpp take it, with a lap after each phase.
Timings RunPhases(const std::string& file) {
  Timings timings{};
  Stopwatch watch;
  InputBytes bytes;
  bool ranThrough = ReadFileText(file, bytes) == ReadOutcome::kRead;
  const InputText input = ReadInputText(std::move(bytes));
  watch.Lap(timings, 0);
  SetExtendedPrecision();
  StartUnits();
  platform::MemoryPlatform platform;
  ToolClipboard clipboard(input.ClipboardText());
  platform::Backends backends = platform::CurrentBackends();
  backends.clipboard = &clipboard;
  platform::InstallBackends(backends);
  Application->Initialize();
  Application->CreateForm(frmTavrel);
  TStringGrid& grid = *frmTavrel->gdSistema;
  watch.Lap(timings, 1);
  frmTavrel->bnVstavit->Click();
  watch.Lap(timings, 2);
  WorkerPool& pool = WorkerPool::Shared();
  ScanExtent(grid);
  {
    const MatrixRelease release;
    LoadCheckedMatrix(grid, pool);
    watch.Lap(timings, 3);
    std::uint32_t equations = WorksheetState.usedRows;
    Eliminate(*WorksheetState.matrix, equations, WorksheetState.usedCols, pool,
              EliminationParts(equations, WorksheetState.usedCols, pool));
    watch.Lap(timings, 4);
    PresentResults(grid, false, pool);
  }
  watch.Lap(timings, 5);
  frmTavrel->bnKopirovat->Click();
  watch.Lap(timings, 6);
  ranThrough = ranThrough && platform.messageBox.boxes.empty() && !clipboard.output.empty();
  // As the tool ends: the form, the threads and the memory are left to the end of the process.
  StopUnits();
  watch.Lap(timings, 7);
  if (!ranThrough) timings[0] = -1;  // marks the run as failed
  return timings;
}

// The first processors of this process, count of them; all when count is 0.
void KeepProcessors(int count) {
  if (count == 0) return;
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  sched_getaffinity(0, sizeof allowed, &allowed);
  cpu_set_t kept;
  CPU_ZERO(&kept);
  for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) {
      CPU_SET(cpu, &kept);
      ++taken;
    }
  }
  sched_setaffinity(0, sizeof kept, &kept);
}

bool RunInChild(int processors, Timings& timings) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    KeepProcessors(processors);
    const Timings measured = RunPhases(SystemFile());
    const ssize_t written = write(pipeEnds[1], measured.data(), sizeof measured);
    _exit(written == static_cast<ssize_t>(sizeof measured) ? 0 : 1);
  }
  close(pipeEnds[1]);
  const ssize_t got = read(pipeEnds[0], timings.data(), sizeof timings);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return got == static_cast<ssize_t>(sizeof timings) && status == 0 && timings[0] >= 0;
}

void BM_ToolPhases(benchmark::State& state) {
  SystemFile();
  Timings sums{};
  for (auto _ : state) {
    Timings timings{};
    if (!RunInChild(static_cast<int>(state.range(0)), timings)) {
      state.SkipWithError("the child did not run the pipeline through");
      break;
    }
    double total = 0;
    for (std::size_t p = 0; p < kPhases; ++p) {
      sums[p] += timings[p];
      total += timings[p];
    }
    state.SetIterationTime(total / 1000.0);
  }
  for (std::size_t p = 0; p < kPhases; ++p) {
    state.counters[kPhaseNames[p]] =
        benchmark::Counter(sums[p], benchmark::Counter::kAvgIterations);
  }
}
BENCHMARK(BM_ToolPhases)
    ->ArgName("processors")
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
