// Writing cell values with 14 significant digits, as a solve does: one cell per iteration, so the
// time per iteration is the time per cell and items per second are cells per second. Values are
// a mix of 6-digit numbers (as typed or pasted) and full 14-digit results, of both signs and
// magnitudes from 1e-4 to 1e6, every eighth outside the fixed-form range (scientific form).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Preobrazovaniechisel/NumberChars.h"
#include "Vvodchisel/Vvodchisel.h"
#include "platform/FloatingPoint.h"
#include "platform/memory/MemoryBackends.h"

namespace {

constexpr std::size_t kCells = 4096;  // a power of two, for the index mask
constexpr int kSignificantDigits = 14;

// digits: 6, 14, or 0 for an even mix of both.
std::vector<double> CellValues(int digits) {
  std::mt19937_64 random(static_cast<std::uint64_t>(digits) + 1251);
  std::uniform_real_distribution<double> fixedOrder(-4.0, 6.0);
  std::uniform_real_distribution<double> scientificOrder(10.0, 20.0);
  std::vector<double> values;
  values.reserve(kCells);
  for (std::size_t i = 0; i < kCells; ++i) {
    const int significant = digits != 0 ? digits : (i % 2 == 0 ? 6 : 14);
    double order = fixedOrder(random);
    if (i % 8 == 7) order = random() % 2 == 0 ? scientificOrder(random) : -scientificOrder(random);
    double value = std::pow(10.0, order);
    if (significant == 6) {
      // Rounded to six significant digits, as a typed number reads in.
      const double scale = std::pow(10.0, 5 - std::floor(order));
      value = std::round(value * scale) / scale;
    }
    values.push_back(random() % 2 == 0 ? value : -value);
  }
  return values;
}

void FormatCells(benchmark::State& state, int digits) {
  platform::MemoryPlatform platform;
  SetExtendedPrecision();
  InitNumberChars();
  const std::vector<double> values = CellValues(digits);
  std::size_t bytes = 0;
  for (const double value : values) bytes += FormatNumber(value, kSignificantDigits).size();
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = FormatNumber(values[i++ & (kCells - 1)], kSignificantDigits);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["chars_per_cell"] = static_cast<double>(bytes) / kCells;
}

// The same values written as the solve writes them: into a buffer, nothing allocated.
void FormatCellsIntoBuffer(benchmark::State& state, int digits) {
  platform::MemoryPlatform platform;
  SetExtendedPrecision();
  InitNumberChars();
  const std::vector<double> values = CellValues(digits);
  char buffer[kNumberTextSize];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        FormatNumberText(buffer, values[i++ & (kCells - 1)], kSignificantDigits));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_FormatMixedCells(benchmark::State& state) {
  FormatCells(state, 0);
}
void BM_FormatSixDigitCells(benchmark::State& state) {
  FormatCells(state, 6);
}
void BM_FormatFourteenDigitCells(benchmark::State& state) {
  FormatCells(state, 14);
}

void BM_IntToText(benchmark::State& state) {
  platform::MemoryPlatform platform;
  InitNumberChars();
  std::int32_t v = 0;
  for (auto _ : state) {
    std::string text = IntToText(v++ & 1023);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_FormatMixedCellsIntoBuffer(benchmark::State& state) {
  FormatCellsIntoBuffer(state, 0);
}
void BM_FormatSixDigitCellsIntoBuffer(benchmark::State& state) {
  FormatCellsIntoBuffer(state, 6);
}
void BM_FormatFourteenDigitCellsIntoBuffer(benchmark::State& state) {
  FormatCellsIntoBuffer(state, 14);
}

BENCHMARK(BM_FormatMixedCells);
BENCHMARK(BM_FormatSixDigitCells);
BENCHMARK(BM_FormatFourteenDigitCells);
BENCHMARK(BM_FormatMixedCellsIntoBuffer);
BENCHMARK(BM_FormatSixDigitCellsIntoBuffer);
BENCHMARK(BM_FormatFourteenDigitCellsIntoBuffer);
BENCHMARK(BM_IntToText);

}  // namespace
