// The exact method against the library's own p-adic solve: the full system of 14-digit numbers,
// one with free unknowns, and a small one.
#include <benchmark/benchmark.h>
#include <flint/fmpz_mat.h>

#include <functional>
#include <random>
#include <string>

#include "Preobrazovaniechisel/NumberChars.h"
#include "Tochno/ExactReduction.h"
#include "bench/BenchPool.h"
#include "platform/WorkerPool.h"
#include "platform/memory/MemoryBackends.h"

namespace {

constexpr long long kFourteenDigits = 99999999999999;

// equations rows of cols cells "0,dddddddddddddd" with 14 random digits and a random sign; with
// free > 0 the last free coefficient columns repeat the first ones, so that as many unknowns
// are free.
ExactInput RandomSystem(std::uint32_t equations, std::uint32_t cols, std::uint32_t free) {
  platform::MemoryPlatform platform;
  InitNumberChars();
  std::mt19937_64 random(25);
  std::uniform_int_distribution<long long> digits(-kFourteenDigits, kFourteenDigits);
  ExactInput input;
  input.equations = equations;
  input.cols = cols;
  std::vector<std::string> texts(std::size_t{equations} * cols);
  for (std::uint32_t i = 0; i < equations; ++i) {
    for (std::uint32_t j = 0; j < cols; ++j) {
      const long long d = digits(random);
      std::string text = std::to_string(d < 0 ? -d : d);
      text = (d < 0 ? "-0," : "0,") + std::string(14 - text.size(), '0') + text;
      const std::uint32_t unknowns = cols - 1;
      const bool repeats = j < unknowns && j >= unknowns - free;
      texts[std::size_t{i} * cols + j] =
          repeats ? texts[std::size_t{i} * cols + (j - (unknowns - free))] : text;
    }
  }
  for (const std::string& text : texts) input.entries.push_back(ReadExactDecimal(text));
  return input;
}

// Args: 1 for one thread, 0 for all; equations; free unknowns.
void BM_Exact(benchmark::State& state) {
  WorkerPool& pool = bench::PoolFor(state);
  const auto n = static_cast<std::uint32_t>(state.range(1));
  const auto free = static_cast<std::uint32_t>(state.range(2));
  const ExactInput input = RandomSystem(n, n + 1, free);
  const ExactParallel parallel = [&pool](std::uint32_t parts,
                                         const std::function<void(std::uint32_t)>& run) {
    ForEachRow(pool, PartsFor(pool, parts, 1), parts, run);
  };
  for (auto _ : state) {
    const ExactOutcome out = ReduceExactly(input, nullptr, parallel);
    if (out.status != ExactStatus::kDone || out.pivotCols.size() != n - free) {
      state.SkipWithError("not solved");
    }
    benchmark::DoNotOptimize(out.values.data());
  }
}
BENCHMARK(BM_Exact)
    ->Args({1, 512, 0})
    ->Args({1, 512, 8})
    ->Args({0, 512, 8})
    ->Args({1, 64, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The library alone: A X = b for 512 x 512 whole numbers of 14 digits.
void BM_PlainDixon(benchmark::State& state) {
  const auto n = static_cast<slong>(state.range(0));
  std::mt19937_64 random(25);
  std::uniform_int_distribution<long long> digits(-kFourteenDigits, kFourteenDigits);
  fmpz_mat_t a;
  fmpz_mat_t b;
  fmpz_mat_t x;
  fmpz_t den;
  fmpz_mat_init(a, n, n);
  fmpz_mat_init(b, n, 1);
  fmpz_mat_init(x, n, 1);
  fmpz_init(den);
  for (slong i = 0; i < n; ++i) {
    for (slong j = 0; j < n; ++j) fmpz_set_si(fmpz_mat_entry(a, i, j), digits(random));
    fmpz_set_si(fmpz_mat_entry(b, i, 0), digits(random));
  }
  for (auto _ : state) {
    if (!fmpz_mat_solve_dixon(x, den, a, b)) state.SkipWithError("singular");
  }
  fmpz_clear(den);
  fmpz_mat_clear(x);
  fmpz_mat_clear(b);
  fmpz_mat_clear(a);
}
BENCHMARK(BM_PlainDixon)->Arg(512)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
