// The whole pipeline on a full system, in-process: the clipboard holds 512 rows of 513
// 14-digit numbers (tab, CR LF, decimal comma), and one iteration is Paste, Solve and Copy, as
// tavrel-solve clicks them (without --report, so without the verdict). Then the Solve click of
// the window alone, without and with its verdict, on the same system in the grid. Arg: the
// threads (1, or every processor the process may use).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Preobrazovaniechisel/NumberChars.h"
#include "Unit1/CoefficientMatrix.h"
#include "Unit1/Copy.h"
#include "Unit1/Eliminate.h"
#include "Unit1/MatrixLoad.h"
#include "Unit1/Paste.h"
#include "Unit1/Solve.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "bench/BenchSupport.h"
#include "platform/FloatingPoint.h"
#include "platform/WorkerPool.h"
#include "platform/memory/MemoryBackends.h"

namespace {

using bench::kCols;
using bench::kRows;

using bench::SystemText;

void BM_PasteSolveCopy(benchmark::State& state) {
  platform::MemoryPlatform platform;
  platform::TuneAllocator();  // as the programs do at start
  SetExtendedPrecision();
  InitNumberChars();
  Unit1Initialization();
  TStringGrid grid(nullptr);
  grid.SetRowCount(kRows + 1);
  grid.SetColCount(kCols + 1);
  PrepareWorksheet(grid);
  const std::string text = SystemText();
  const bool everyProcessor = state.range(0) != 1;
  WorkerPool alone(0);
  WorkerPool& pool = everyProcessor ? WorkerPool::Shared() : alone;
  for (auto _ : state) {
    state.PauseTiming();
    platform.clipboard.SetBytes(text);
    state.ResumeTiming();
    PasteFromClipboard(grid, pool);
    RunSolve(grid, {SolveMethod::kPositional, false, false, &pool});
    CopyToClipboard(grid);
  }
  if (!platform.messageBox.boxes.empty() || WorksheetState.usedRows != kRows) {
    state.SkipWithError("the pipeline did not run through");
  }
  state.counters["threads"] = pool.Parallelism();
  Unit1Finalization();
}
BENCHMARK(BM_PasteSolveCopy)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The Solve click on the pasted system, its cells written back before each run; judge: with
// the verdict, as the window solves, or without, as tavrel-solve does without --report.
void SolveClick(benchmark::State& state, bool judge) {
  platform::MemoryPlatform platform;
  SetExtendedPrecision();
  InitNumberChars();
  Unit1Initialization();
  TStringGrid grid(nullptr);
  grid.SetRowCount(kRows + 1);
  grid.SetColCount(kCols + 1);
  PrepareWorksheet(grid);
  WorkerPool alone(0);
  WorkerPool& pool = state.range(0) != 1 ? WorkerPool::Shared() : alone;
  platform.clipboard.SetBytes(SystemText());
  PasteFromClipboard(grid, pool);
  std::vector<std::string> cells;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c) cells.push_back(grid.At(r, c));
  }
  SolveOutcome outcome;
  for (auto _ : state) {
    state.PauseTiming();
    for (int r = 1; r <= kRows; ++r) {
      for (int c = 1; c <= kCols; ++c) grid.At(r, c) = cells[(r - 1) * kCols + (c - 1)];
    }
    state.ResumeTiming();
    outcome = RunSolve(grid, {SolveMethod::kPositional, false, judge, &pool});
  }
  if (!platform.messageBox.boxes.empty() || (outcome.verdict != nullptr) != judge) {
    state.SkipWithError("the solve did not run through");
  }
  state.counters["threads"] = pool.Parallelism();
  Unit1Finalization();
}

void BM_Solve(benchmark::State& state) {
  SolveClick(state, false);
}
BENCHMARK(BM_Solve)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Target: within 1.5 times BM_Solve on the same threads.
void BM_SolveWithVerdict(benchmark::State& state) {
  SolveClick(state, true);
}
BENCHMARK(BM_SolveWithVerdict)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// n equations of the full system (its first n + 1 columns) pasted and reduced, the matrix kept
// for the write-back.
struct SizedSheet : bench::Worksheet {
  explicit SizedSheet(int n) {
    const std::vector<std::string> texts = bench::SystemCellTexts();
    std::string text;
    for (int r = 0; r < n; ++r) {
      for (int c = 0; c <= n; ++c) {
        text += texts[static_cast<std::size_t>(r) * kCols + c];
        text += c < n ? "\t" : "\r\n";
      }
    }
    platform.clipboard.SetBytes(text);
    WorkerPool alone(0);
    PasteFromClipboard(grid, alone);
    ScanExtent(grid);
    LoadCheckedMatrix(grid, alone);
    std::uint32_t equations = WorksheetState.usedRows;
    Eliminate(*WorksheetState.matrix, equations, WorksheetState.usedCols, alone,
              EliminationParts(equations, WorksheetState.usedCols, alone));
  }
  bool Fine() const { return platform.messageBox.boxes.empty() && WorksheetState.matrix; }
};

// Args: equations, threads (1 or 0 for every processor).
void BM_WriteBackSized(benchmark::State& state) {
  SizedSheet sheet(static_cast<int>(state.range(0)));
  WorkerPool alone(0);
  WorkerPool& pool = state.range(1) != 1 ? WorkerPool::Shared() : alone;
  for (auto _ : state) PresentResults(sheet.grid, false, pool);
  if (!sheet.Fine()) state.SkipWithError("the system did not solve");
}
BENCHMARK(BM_WriteBackSized)
    ->ArgsProduct({{16, 64, 128, 256, 512}, {1, 0}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void BM_CopySized(benchmark::State& state) {
  SizedSheet sheet(static_cast<int>(state.range(0)));
  PresentResults(sheet.grid, false, WorkerPool::Shared());
  WorkerPool alone(0);
  WorkerPool& pool = state.range(1) != 1 ? WorkerPool::Shared() : alone;
  ScanExtent(sheet.grid);
  const TGridRect cells{1, 1, static_cast<int>(WorksheetState.usedCols),
                        static_cast<int>(WorksheetState.usedRows)};
  for (auto _ : state) benchmark::DoNotOptimize(CellsText(sheet.grid, cells, pool));
  if (!sheet.Fine()) state.SkipWithError("the system did not solve");
}
BENCHMARK(BM_CopySized)
    ->ArgsProduct({{16, 64, 128, 256, 512}, {1, 0}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
