// The pool and the shared steps: every row of every step taken exactly once, the completion
// run once per step after all of its rows, parts that never come, one job after another, and
// the caller's floating-point settings on every thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "Unit1/WorkerPool.h"

namespace {

// Runs steps of the given sizes (some empty) and records what each part did.
struct StepRecord {
  std::vector<std::vector<std::atomic<int>>> taken;  // per step, per row
  std::vector<int> completedAfter;                   // rows done when each step completed
  std::atomic<int> doneInStep{0};
};

void RunSteps(WorkerPool& pool, unsigned parts, const std::vector<StepRows>& sizes,
              StepRecord& record) {
  record.taken = std::vector<std::vector<std::atomic<int>>>(sizes.size());
  for (std::size_t s = 0; s < sizes.size(); ++s) {
    record.taken[s] = std::vector<std::atomic<int>>(sizes[s].end);
  }
  auto complete = [&](std::uint32_t step) {
    record.completedAfter.push_back(record.doneInStep.exchange(0));
    return step + 1 < sizes.size() ? sizes[step + 1]
                                   : StepRows{SharedSteps::kEnd, SharedSteps::kEnd};
  };
  auto process = [&](std::uint32_t step, std::uint32_t row) {
    record.taken[step][row].fetch_add(1);
    record.doneInStep.fetch_add(1);
  };
  SharedSteps steps(parts, sizes[0], complete);
  auto part = [&](unsigned p) { steps.Work(p, process, complete); };
  RunParts(pool, steps.Parts(), part);
}

TEST(SharedSteps, EveryRowOnceAndEachCompletionAfterItsStep) {
  WorkerPool pool(6);
  const std::vector<StepRows> sizes = {{0, 100}, {5, 9},  {0, 0}, {3, 3},    {0, 1},
                                       {2, 500}, {7, 30}, {0, 0}, {0, 2000}, {1999, 2000}};
  for (const unsigned parts : {1u, 2u, 7u, 40u}) {
    SCOPED_TRACE(parts);
    StepRecord record;
    RunSteps(pool, parts, sizes, record);
    ASSERT_EQ(record.completedAfter.size(), sizes.size());
    for (std::size_t s = 0; s < sizes.size(); ++s) {
      const StepRows rows = sizes[s];
      for (std::uint32_t r = 0; r < rows.end; ++r) {
        ASSERT_EQ(record.taken[s][r].load(), r >= rows.first ? 1 : 0) << s << " " << r;
      }
      EXPECT_EQ(record.completedAfter[s], static_cast<int>(rows.end - rows.first)) << s;
    }
  }
}

// Jobs back to back, each with fewer parts than workers now and then, so that workers left out
// of one job read the next one while it is handed out.
TEST(WorkerPool, ManyJobsOneAfterAnother) {
  WorkerPool pool(5);
  for (int job = 0; job < 2000; ++job) {
    const unsigned parts = 1 + static_cast<unsigned>(job % 6);
    std::atomic<std::uint64_t> sum{0};
    auto complete = [](std::uint32_t) { return StepRows{SharedSteps::kEnd, SharedSteps::kEnd}; };
    auto process = [&](std::uint32_t, std::uint32_t row) { sum.fetch_add(row); };
    SharedSteps steps(parts, {0, 64}, complete);
    auto part = [&](unsigned p) { steps.Work(p, process, complete); };
    RunParts(pool, parts, part);
    ASSERT_EQ(sum.load(), 64u * 63 / 2) << job;
  }
}

// The calling thread alone finishes a job whose workers never get a processor.
TEST(WorkerPool, TheCallerAloneCanDoTheWholeJob) {
  WorkerPool pool(3);
  std::atomic<int> rows{0};
  auto complete = [](std::uint32_t step) {
    return step < 20 ? StepRows{0, 50} : StepRows{SharedSteps::kEnd, SharedSteps::kEnd};
  };
  auto process = [&](std::uint32_t, std::uint32_t) { rows.fetch_add(1); };
  SharedSteps steps(4, {0, 50}, complete);
  // Only the first part works: the others are never started.
  steps.Work(0, process, complete);
  EXPECT_EQ(rows.load(), 21 * 50);
}

std::uint16_t X87Control() {
  std::uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

void SetX87Control(std::uint16_t word) {
  asm volatile("fldcw %0" : : "m"(word));
}

// Every part computes under the caller's x87 control word and SSE control register.
TEST(WorkerPool, PartsTakeTheCallersFloatingPointSettings) {
  WorkerPool pool(4);
  const std::uint16_t saved = X87Control();
  const std::uint16_t towardZero = saved | 0x0C00;  // rounding toward zero
  SetX87Control(towardZero);
  std::atomic<int> mismatches{0};
  std::atomic<int> ran{0};
  auto part = [&](unsigned) {
    if (X87Control() != towardZero) mismatches.fetch_add(1);
    ran.fetch_add(1);
    // Stay a while, so that the workers come in.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
    while (std::chrono::steady_clock::now() < until) std::this_thread::yield();
  };
  RunParts(pool, 5, part);
  SetX87Control(saved);
  EXPECT_EQ(mismatches.load(), 0);
  EXPECT_GE(ran.load(), 1);
}

TEST(WorkerPool, ParallelismCountsTheCaller) {
  EXPECT_EQ(WorkerPool(0).Parallelism(), 1u);
  EXPECT_EQ(WorkerPool(7).Parallelism(), 8u);
  EXPECT_GE(WorkerPool::Shared().Parallelism(), 1u);
}

}  // namespace
