// The Solve command at full size (512 equations, 513 columns of 14-digit cell texts), from the
// click to the grid rewritten, and each of its stages alone. Where an Arg is given it is the
// threads: 1, or 0 for every processor the process may use (Eliminate: the parts, clamped).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Preobrazovaniechisel/NumberChars.h"
#include "Unit1/CoefficientMatrix.h"
#include "Unit1/Eliminate.h"
#include "Unit1/MatrixLoad.h"
#include "Unit1/Solve.h"
#include "Unit1/StableElimination.h"
#include "Unit1/Verdict.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "bench/BenchPool.h"
#include "bench/BenchSupport.h"
#include "platform/FloatingPoint.h"
#include "platform/WorkerPool.h"
#include "platform/memory/MemoryBackends.h"

namespace {

using bench::kCols;
using bench::kRows;

// The shared worksheet, filled with the system's cell texts.
class Worksheet : public bench::Worksheet {
 public:
  void Fill(const std::vector<std::string>& texts) {
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kCols; ++c) grid.At(r + 1, c + 1) = texts[r * kCols + c];
    }
  }
};

void CheckNoBoxes(benchmark::State& state, const Worksheet& sheet) {
  if (!sheet.platform.messageBox.boxes.empty()) state.SkipWithError("a message box was shown");
}

void BM_SolveClick(benchmark::State& state) {
  Worksheet sheet;
  WorkerPool& pool = bench::PoolFor(state);
  const auto texts = bench::SystemCellTexts();
  for (auto _ : state) {
    state.PauseTiming();
    sheet.Fill(texts);
    state.ResumeTiming();
    // The positional solve; its verdict is PipelineBench's.
    RunSolve(sheet.grid, {SolveMethod::kPositional, false, false, &pool});
  }
  CheckNoBoxes(state, sheet);
}
BENCHMARK(BM_SolveClick)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The load of the Solve command: one parse per cell that checks and stores it.
void BM_LoadCheckedMatrix(benchmark::State& state) {
  Worksheet sheet;
  WorkerPool& pool = bench::PoolFor(state);
  sheet.Fill(bench::SystemCellTexts());
  ScanExtent(sheet.grid);
  for (auto _ : state) {
    benchmark::DoNotOptimize(LoadCheckedMatrix(sheet.grid, pool));
    ReleaseMatrix();
  }
  CheckNoBoxes(state, sheet);
  state.SetItemsProcessed(state.iterations() * kRows * kCols);  // items: cells
}
BENCHMARK(BM_LoadCheckedMatrix)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: the parts the rows of each step are shared among (clamped to the pool's parallelism).
void BM_Eliminate(benchmark::State& state) {
  Worksheet sheet;
  sheet.Fill(bench::SystemCellTexts());
  ScanExtent(sheet.grid);
  LoadCheckedMatrix(sheet.grid, WorkerPool::Shared());
  CoefficientMatrix& matrix = *WorksheetState.matrix;
  const std::vector<double> loaded(matrix.Entries(), matrix.Entries() + (kRows + 1) * kCols);
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(loaded.begin(), loaded.end(), matrix.Entries());
    state.ResumeTiming();
    std::uint32_t equations = kRows;
    Eliminate(matrix, equations, kCols, WorkerPool::Shared(),
              static_cast<unsigned>(state.range(0)));
  }
  ReleaseMatrix();
  CheckNoBoxes(state, sheet);
  state.counters["parts"] = std::min<double>(state.range(0), WorkerPool::Shared().Parallelism());
}
BENCHMARK(BM_Eliminate)->Arg(1)->Arg(2)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

// n equations of n + 1 columns, diagonally dominant, as rows over one block; the index row
// last.
struct SizedSystem {
  explicit SizedSystem(std::uint32_t n) : equations(n), cols(n + 1), values((n + 1) * (n + 1)) {
    std::mt19937_64 random(n);
    std::uniform_real_distribution<double> entry(-1.0, 1.0);
    for (std::uint32_t r = 0; r < n; ++r) {
      for (std::uint32_t c = 0; c < cols; ++c) {
        values[r * cols + c] = entry(random) + (r == c ? 600.0 : 0.0);
      }
    }
    for (std::uint32_t c = 0; c < cols; ++c) values[n * cols + c] = c;
    loaded = values;
    matrix.allocatedRows = n;
    for (std::uint32_t r = 0; r <= n; ++r) matrix.rowArrays.push_back(values.data() + r * cols);
  }
  std::uint32_t equations;
  std::uint32_t cols;
  std::vector<double> values;
  std::vector<double> loaded;
  CoefficientMatrix matrix;
};

// Args: n, then the parts: 0 for those the program chooses for n (EliminationParts), else the
// parts asked for, clamped to the processors this process may use. The choice is right when
// no other count is clearly faster, and never slower than 1. On a shared machine compare the
// minima of interleaved repetitions: --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true.
void BM_EliminateSized(benchmark::State& state) {
  SizedSystem system(static_cast<std::uint32_t>(state.range(0)));
  WorkerPool& pool = WorkerPool::Shared();
  const unsigned parts = state.range(1) == 0
                             ? EliminationParts(system.equations, system.cols, pool)
                             : std::min(static_cast<unsigned>(state.range(1)), pool.Parallelism());
  // The copy back is timed too: pausing the clock costs more than it at the small sizes.
  for (auto _ : state) {
    std::copy(system.loaded.begin(), system.loaded.end(), system.values.begin());
    std::uint32_t equations = system.equations;
    Eliminate(system.matrix, equations, system.cols, pool, parts);
  }
  state.counters["parts"] = parts;
}
BENCHMARK(BM_EliminateSized)
    ->ArgsProduct({{32, 64, 96, 128, 160, 192, 256, 384, 512}, {1, 2, 4, 15, 0}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->ComputeStatistics("min", [](const std::vector<double>& v) {
      return *std::min_element(v.begin(), v.end());
    });

// Args: n, then the threads: 1, or 0 for the shared pool, whose parts the stable elimination
// chooses itself.
void BM_EliminateStableSized(benchmark::State& state) {
  SizedSystem system(static_cast<std::uint32_t>(state.range(0)));
  static WorkerPool alone(0);
  WorkerPool& pool = state.range(1) == 1 ? alone : WorkerPool::Shared();
  const EliminationPlan plan = PlanElimination(
      CopySystem(system.matrix.rowArrays.data(), system.equations, system.cols, pool), pool);
  for (auto _ : state) {
    std::copy(system.loaded.begin(), system.loaded.end(), system.values.begin());
    benchmark::DoNotOptimize(
        EliminateStable(system.matrix, system.equations, system.cols, plan, pool));
  }
  state.counters["parts"] = PerPivotParts(std::uint64_t{system.equations} * system.cols, pool);
}
BENCHMARK(BM_EliminateStableSized)
    ->ArgsProduct({{128, 192, 256, 384, 512}, {1, 0}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->ComputeStatistics("min", [](const std::vector<double>& v) {
      return *std::min_element(v.begin(), v.end());
    });

void BM_PresentResults(benchmark::State& state) {
  Worksheet sheet;
  WorkerPool& pool = bench::PoolFor(state);
  sheet.Fill(bench::SystemCellTexts());
  ScanExtent(sheet.grid);
  LoadCheckedMatrix(sheet.grid, WorkerPool::Shared());
  std::uint32_t equations = kRows;
  Eliminate(*WorksheetState.matrix, equations, kCols);
  for (auto _ : state) benchmark::DoNotOptimize(PresentResults(sheet.grid, false, pool));
  ReleaseMatrix();
  CheckNoBoxes(state, sheet);
}
BENCHMARK(BM_PresentResults)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
