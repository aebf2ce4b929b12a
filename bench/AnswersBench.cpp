// The answers after a verdict at full size, on one thread: the general solution of 512
// equations in 512 unknowns of rank r (512 - r directions), and the least-squares solution of
// 512 x 512 of rank r with a right-hand side that fits no equation. Arg: the rank r.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "Unit1/GeneralSolution.h"
#include "Unit1/LeastSquares.h"
#include "platform/FloatingPoint.h"

namespace {

constexpr std::uint32_t kSize = 512;

// A = B C with B (kSize x rank) and C (rank x kSize) of small random integers, so that the
// first rank columns are independent and the others depend on them; b = A (1, ..., 1), plus a
// random miss when inconsistent.
SystemValues RankSystem(std::uint32_t rank, bool inconsistent) {
  std::mt19937 random(rank);
  std::uniform_int_distribution<int> digit(-9, 9);
  std::vector<double> b(std::size_t{kSize} * rank), c(std::size_t{rank} * kSize);
  for (double& v : b) v = digit(random);
  for (double& v : c) v = digit(random);
  SystemValues system;
  system.equations = kSize;
  system.cols = kSize + 1;
  system.values.assign(std::size_t{kSize} * system.cols, 0.0);
  for (std::uint32_t i = 0; i < kSize; ++i) {
    double* row = system.values.data() + std::size_t{i} * system.cols;
    for (std::uint32_t k = 0; k < rank; ++k) {
      const double f = b[std::size_t{i} * rank + k];
      for (std::uint32_t j = 0; j < kSize; ++j) row[j] += f * c[std::size_t{k} * kSize + j];
    }
    row[kSize] = std::accumulate(row, row + kSize, 0.0) + (inconsistent ? digit(random) : 0);
  }
  return system;
}

void BM_GeneralSolution(benchmark::State& state) {
  SetExtendedPrecision();
  const auto rank = static_cast<std::uint32_t>(state.range(0));
  const SystemValues system = RankSystem(rank, false);
  std::vector<std::uint32_t> freeUnknowns(kSize - rank);
  std::iota(freeUnknowns.begin(), freeUnknowns.end(), rank);
  for (auto _ : state) {
    const GeneralSolution answer = SolveGeneral(system, freeUnknowns);
    benchmark::DoNotOptimize(answer.particular.data());
  }
}
BENCHMARK(BM_GeneralSolution)->Arg(1)->Arg(256)->Arg(511)->Arg(512)->Unit(benchmark::kMillisecond);

void BM_LeastSquares(benchmark::State& state) {
  SetExtendedPrecision();
  const auto rank = static_cast<std::uint32_t>(state.range(0));
  const SystemValues system = RankSystem(rank, true);
  for (auto _ : state) {
    const LeastSquaresSolution answer = SolveLeastSquares(system, rank);
    benchmark::DoNotOptimize(answer.x.data());
  }
}
BENCHMARK(BM_LeastSquares)
    ->Arg(1)
    ->Arg(256)
    ->Arg(384)
    ->Arg(511)
    ->Arg(512)
    ->Unit(benchmark::kMillisecond);

}  // namespace
