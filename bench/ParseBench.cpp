// Parsing cell texts: one cell per iteration, so the time per iteration is the time per cell.
// Texts are a mix of 6- and 14-significant-digit numbers with the decimal comma, of both signs
// and magnitudes from 1e-4 to 1e6, some in exponent form as a spreadsheet writes them.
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
#include "platform/FloatingPoint.h"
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

}  // namespace
