// The pool a benchmark's first Arg asks for, for the benchmarks that time one thread and all.
#pragma once

#include <benchmark/benchmark.h>

#include "platform/WorkerPool.h"

namespace bench {

// One thread for Arg 1, every processor otherwise; the count is reported with the timing.
inline WorkerPool& PoolFor(benchmark::State& state) {
  static WorkerPool alone(0);
  WorkerPool& pool = state.range(0) == 1 ? alone : WorkerPool::Shared();
  state.counters["threads"] = pool.Parallelism();
  return pool;
}

}  // namespace bench
