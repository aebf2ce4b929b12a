// Parsing cell texts: one cell per iteration, so the time per iteration is the time per cell.
// Texts are a mix of 6- and 14-significant-digit numbers with the decimal comma, of both signs
// and magnitudes from 1e-4 to 1e6, some in exponent form as a spreadsheet writes them. Then the
// load of whole systems of n equations (the full system's texts, its first n rows and n + 1
// columns) on one thread and on all of them, to show where sharing the rows begins to pay.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Operaciisostrokami/Operaciisostrokami.h"
#include "Preobrazovaniechisel/NumberChars.h"
#include "Preobrazovaniechisel/ParseNumber.h"
#include "Unit1/CoefficientMatrix.h"
#include "Unit1/MatrixLoad.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "bench/BenchSupport.h"
#include "platform/FloatingPoint.h"
#include "platform/WorkerPool.h"
#include "platform/memory/MemoryBackends.h"

namespace {

constexpr std::size_t kCells = 4096;  // a power of two, for the index mask

struct Cell {
  std::string text;
  std::uint32_t length;
};

// digits: 6, 14, or 0 for an even mix of both.
std::vector<Cell> CellTexts(int digits) {
  std::mt19937_64 random(static_cast<std::uint64_t>(digits) + 1251);
  std::uniform_real_distribution<double> magnitude(-4.0, 6.0);
  std::vector<Cell> cells;
  char buffer[48];
  for (std::size_t i = 0; i < kCells; ++i) {
    const int significant = digits != 0 ? digits : (i % 2 == 0 ? 6 : 14);
    const double sign = random() % 2 == 0 ? 1.0 : -1.0;
    const double value = sign * std::pow(10.0, magnitude(random));
    // Mostly fixed-point texts; every eighth in exponent form.
    const char* format = i % 8 == 7 ? "%.*E" : "%.*f";
    const int precision =
        i % 8 == 7 ? significant - 1
                   : std::max(0, significant - 1 -
                                     static_cast<int>(std::floor(std::log10(std::fabs(value)))));
    std::snprintf(buffer, sizeof buffer, format, precision, value);
    std::string text = buffer;
    for (char& c : text) {
      if (c == '.') c = ',';
    }
    cells.push_back({text, TextLength(text.c_str())});
  }
  return cells;
}

void ParseCells(benchmark::State& state, int digits) {
  platform::MemoryPlatform platform;
  SetExtendedPrecision();
  InitNumberChars();
  const std::vector<Cell> cells = CellTexts(digits);
  for (const Cell& cell : cells) {
    double value = 0.0;
    if (ParseNumber(value, cell.text.data(), cell.length, false) != kParseOk) {
      state.SkipWithError(("not parsed: " + cell.text).c_str());
      return;
    }
  }
  std::size_t i = 0;
  for (auto _ : state) {
    const Cell& cell = cells[i++ & (kCells - 1)];
    double value = 0.0;
    benchmark::DoNotOptimize(ParseNumber(value, cell.text.data(), cell.length, false));
    benchmark::DoNotOptimize(value);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ParseMixedCells(benchmark::State& state) {
  ParseCells(state, 0);
}
void BM_ParseSixDigitCells(benchmark::State& state) {
  ParseCells(state, 6);
}
void BM_ParseFourteenDigitCells(benchmark::State& state) {
  ParseCells(state, 14);
}

BENCHMARK(BM_ParseMixedCells);
BENCHMARK(BM_ParseSixDigitCells);
BENCHMARK(BM_ParseFourteenDigitCells);

// Args: n, then the threads (1, or 0 for every processor the process may use).
void BM_LoadSystem(benchmark::State& state) {
  static WorkerPool alone(0);
  const auto n = static_cast<int>(state.range(0));
  WorkerPool& pool = state.range(1) == 1 ? alone : WorkerPool::Shared();
  bench::Worksheet sheet;
  const std::vector<std::string> texts = bench::SystemCellTexts();
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c <= n; ++c) sheet.grid.At(r + 1, c + 1) = texts[r * bench::kCols + c];
  }
  ScanExtent(sheet.grid);
  for (auto _ : state) {
    benchmark::DoNotOptimize(LoadCheckedMatrix(sheet.grid, pool));
    ReleaseMatrix();
  }
  if (!sheet.platform.messageBox.boxes.empty()) state.SkipWithError("a message box was shown");
  state.counters["threads"] = pool.Parallelism();
  state.SetItemsProcessed(state.iterations() * n * (n + 1));  // items: cells
}
BENCHMARK(BM_LoadSystem)
    ->ArgNames({"n", "threads"})
    ->ArgsProduct({{8, 16, 32, 48, 64, 96, 128, 256, 512}, {1, 0}})
    ->UseRealTime();

}  // namespace
