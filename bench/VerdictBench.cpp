// The verdict on the full-size system (512 equations, 513 columns) alone, as a solve computes
// it: the copy of the system, then the judgement (elimination with partial pivoting, condition
// estimate, residual). Arg: the threads, 1, or 0 for every processor the process may use.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Unit1/Verdict.h"
#include "bench/BenchPool.h"
#include "bench/BenchSupport.h"
#include "platform/Allocator.h"
#include "platform/FloatingPoint.h"
#include "platform/WorkerPool.h"

namespace {

using bench::kCols;
using bench::kRows;

// The system's values row by row, and an index row that leaves every column in place.
struct Matrix {
  std::vector<std::vector<double>> rows;
  std::vector<double*> pointers;
  Matrix() {
    const std::vector<std::string> texts = bench::SystemCellTexts();
    rows.assign(kRows + 1, std::vector<double>(kCols));
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kCols; ++c) {
        std::string text = texts[static_cast<std::size_t>(r) * kCols + c];
        for (char& ch : text) {
          if (ch == ',') ch = '.';
        }
        rows[r][c] = std::strtod(text.c_str(), nullptr);
      }
    }
    for (int c = 0; c < kCols; ++c) rows[kRows][c] = c;
    for (auto& row : rows) pointers.push_back(row.data());
  }
};

void BM_Verdict(benchmark::State& state) {
  platform::TuneAllocator();  // as the programs do at start
  SetExtendedPrecision();
  const Matrix matrix;
  WorkerPool& pool = bench::PoolFor(state);
  ShownSystem shown{matrix.pointers.data(), kRows, kCols, {}, {}};
  shown.layout.shownCol.resize(kCols);
  shown.layout.shownRow.resize(kRows);
  for (std::uint32_t j = 0; j < kCols; ++j) shown.layout.shownCol[j] = j;
  for (std::uint32_t i = 0; i < kRows; ++i) shown.layout.shownRow[i] = i;
  shown.layout.shownRows = kRows;
  for (auto _ : state) {
    const SystemValues input = CopySystem(matrix.pointers.data(), kRows, kCols, pool);
    const Verdict verdict = JudgeSystem(input, shown, pool);
    benchmark::DoNotOptimize(verdict.condition);
  }
}
BENCHMARK(BM_Verdict)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
