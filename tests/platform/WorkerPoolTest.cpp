// The pool and the shared steps: every row of every step taken exactly once, the completion
// run once per step after all of its rows, parts that never come, one job after another, the
// caller's floating-point settings on every thread, and failures raised after the job.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/FloatingPoint.h"
#include "platform/Processors.h"
#include "platform/WorkerPool.h"

namespace {

// Runs steps of the given sizes (some empty) and records what each part did.
struct StepRecord {
  std::vector<std::vector<std::atomic<int>>> taken;  // per step, per row
  std::vector<int> completedAfter;                   // rows done when each step completed
  std::atomic<int> doneInStep{0};
};

void RunRecordedSteps(WorkerPool& pool, unsigned parts, const std::vector<StepRows>& sizes,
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
    RunRecordedSteps(pool, parts, sizes, record);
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

// Two parts on threads of their own, each held at chosen points until the other has reached
// one: a schedule that the system would give only now and then, made certain.
class Schedule {
 public:
  enum class What { kProcess, kCounted, kRowsSet, kLeft };
  struct Mark {
    unsigned part;
    What what;
    std::uint32_t step;
    std::uint32_t row = 0;  // for kProcess only
    bool operator==(const Mark&) const = default;
  };
  struct Rule {
    Mark at;
    Mark after;  // the mark that at waits for
  };

  explicit Schedule(std::vector<Rule> rules) : rules_(std::move(rules)) {}

  void Reach(const Mark& mark) {
    std::unique_lock lock(mutex_);
    reached_.push_back(mark);
    changed_.notify_all();
    for (const Rule& rule : rules_) {
      if (!(rule.at == mark)) continue;
      const auto seen = [&] {
        return std::find(reached_.begin(), reached_.end(), rule.after) != reached_.end();
      };
      // A schedule that cannot happen is a failure, not a hang.
      if (!changed_.wait_for(lock, std::chrono::seconds(10), seen)) stuck_ = true;
    }
  }
  bool Stuck() {
    std::lock_guard lock(mutex_);
    return stuck_;
  }

 private:
  const std::vector<Rule> rules_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Mark> reached_;
  bool stuck_ = false;
};

// A part that counted its rows and was held while the step ended and later ones began, or a part
// that looked for rows of its step while the step after an empty one was being set up, must not
// end its step again or take rows that are not its step's.
TEST(SharedSteps, APartHeldAtABadMomentTakesNothingTwice) {
  using W = Schedule::What;
  constexpr unsigned X = 0;
  constexpr unsigned Y = 1;
  const struct {
    const char* name;
    std::vector<StepRows> sizes;
    std::vector<Schedule::Rule> rules;
  } cases[] = {
      {"held after counting, while its step's slot takes a later step of the same parity",
       {{0, 2}, {0, 1}, {0, 1}},
       {{{Y, W::kProcess, 0, 1}, {X, W::kProcess, 0, 0}},
        {{X, W::kProcess, 0, 0}, {Y, W::kCounted, 0}},
        {{Y, W::kCounted, 0}, {X, W::kLeft, 0}}}},
      {"looking for rows while the step after an empty one is set up in its step's slot",
       {{0, 2}, {0, 3}, {0, 0}, {1, 4}},
       {{{Y, W::kProcess, 0, 1}, {X, W::kProcess, 0, 0}},
        {{X, W::kProcess, 0, 0}, {Y, W::kCounted, 0}},
        {{Y, W::kCounted, 0}, {X, W::kRowsSet, 3}},
        {{X, W::kRowsSet, 3}, {Y, W::kCounted, 1}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Schedule schedule(c.rules);
    std::mutex mutex;
    std::vector<std::vector<int>> taken(c.sizes.size());
    for (std::size_t s = 0; s < c.sizes.size(); ++s) taken[s].assign(c.sizes[s].end, 0);
    std::vector<int> completions(c.sizes.size(), 0);
    int strays = 0;
    auto complete = [&](std::uint32_t step) {
      std::lock_guard lock(mutex);
      ++completions[step];
      return step + 1 < c.sizes.size() ? c.sizes[step + 1]
                                       : StepRows{SharedSteps::kEnd, SharedSteps::kEnd};
    };
    SharedSteps steps(2, c.sizes[0], complete);
    auto work = [&](unsigned part) {
      auto process = [&](std::uint32_t step, std::uint32_t row) {
        {
          std::lock_guard lock(mutex);
          if (row >= c.sizes[step].first && row < c.sizes[step].end) {
            ++taken[step][row];
          } else {
            ++strays;
          }
        }
        schedule.Reach({part, W::kProcess, step, row});
      };
      auto hold = [&](SharedSteps::Point point, std::uint32_t step) {
        schedule.Reach(
            {part, point == SharedSteps::Point::kCounted ? W::kCounted : W::kRowsSet, step});
      };
      steps.Work(part, process, complete, hold);
      schedule.Reach({part, W::kLeft, 0});
    };
    std::thread y(work, Y);
    work(X);
    y.join();
    EXPECT_FALSE(schedule.Stuck());
    EXPECT_EQ(strays, 0);
    for (std::size_t s = 0; s < c.sizes.size(); ++s) {
      EXPECT_EQ(completions[s], 1) << s;
      for (std::uint32_t r = c.sizes[s].first; r < c.sizes[s].end; ++r) {
        EXPECT_EQ(taken[s][r], 1) << s << " " << r;
      }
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

// Every part computes under the caller's x87 control word and SSE control register.
TEST(WorkerPool, PartsTakeTheCallersFloatingPointSettings) {
  WorkerPool pool(4);
  const platform::FloatingPointControl saved = platform::CurrentFloatingPointControl();
  // Rounding toward zero in both units.
  const platform::FloatingPointControl towardZero{saved.x87 | 0x0C00, saved.sse | 0x6000};
  platform::ApplyFloatingPointControl(towardZero);
  constexpr unsigned kParts = 5;
  std::atomic<int> mismatches{0};
  std::atomic<unsigned> ran{0};
  auto part = [&](unsigned p) {
    if (platform::CurrentFloatingPointControl() != towardZero) mismatches.fetch_add(1);
    ran.fetch_add(1);
    // The caller stays until every worker has come, or long past any scheduling delay.
    if (p == 0) {
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (ran.load() < kParts && std::chrono::steady_clock::now() < until) {
        std::this_thread::yield();
      }
    }
  };
  RunParts(pool, kParts, part);
  platform::ApplyFloatingPointControl(saved);
  EXPECT_EQ(platform::CurrentFloatingPointControl(), saved);
  EXPECT_EQ(ran.load(), kParts);
  EXPECT_EQ(mismatches.load(), 0);
}

TEST(WorkerPool, ParallelismCountsTheCaller) {
  EXPECT_EQ(WorkerPool(0).Parallelism(), 1u);
  EXPECT_EQ(WorkerPool(7).Parallelism(), 8u);
  EXPECT_EQ(WorkerPool::Shared().Parallelism(), platform::AvailableProcessors());
}

// A part that throws, on the caller's thread or a worker's: the exception comes out of RunParts
// only once every part has left the job, and the pool runs the next job as before.
TEST(WorkerPool, AFailedPartIsRaisedAfterEveryPartHasLeft) {
  WorkerPool pool(3);
  constexpr unsigned kParts = 4;
  for (const unsigned failing : {0u, 1u, 3u}) {
    SCOPED_TRACE(failing);
    std::atomic<unsigned> entered{0};
    std::atomic<unsigned> inside{0};
    auto part = [&](unsigned p) {
      inside.fetch_add(1);
      struct Leave {
        std::atomic<unsigned>& inside;
        ~Leave() {
          // Still busy when the failure is already recorded.
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
          inside.fetch_sub(1);
        }
      } leave{inside};
      entered.fetch_add(1);
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (entered.load() < kParts && std::chrono::steady_clock::now() < until) {
        std::this_thread::yield();
      }
      if (p == failing) throw std::runtime_error("part " + std::to_string(p));
    };
    try {
      RunParts(pool, kParts, part);
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), "part " + std::to_string(failing));
      EXPECT_EQ(inside.load(), 0u) << "raised while a part was still inside the job";
    }
    EXPECT_EQ(entered.load(), kParts);
    std::atomic<unsigned> next{0};
    auto count = [&](unsigned) { next.fetch_add(1); };
    RunParts(pool, 1, count);
    EXPECT_EQ(next.load(), 1u);
  }
}

// A row or a completion that throws ends the steps on every part: Work returns everywhere,
// no completion runs after the failure, RunSteps raises it, and the pool goes on.
TEST(SharedSteps, AFailureEndsTheStepsOnEveryPart) {
  WorkerPool pool(5);
  const struct {
    const char* name;
    std::uint32_t failingStep;
    std::uint32_t failingRow;  // kEnd: the completion of failingStep throws
  } cases[] = {{"a row of the first step", 0, 17},
               {"a row of a later step", 3, 250},
               {"the last row of a step", 2, 399},
               {"a completion", 4, SharedSteps::kEnd}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const unsigned parts : {1u, 6u}) {
      SCOPED_TRACE(parts);
      std::atomic<std::uint32_t> completions{0};
      std::atomic<std::uint32_t> lastCompleted{0};
      auto complete = [&](std::uint32_t step) {
        if (c.failingRow == SharedSteps::kEnd && step == c.failingStep) {
          throw std::length_error("completion");
        }
        completions.fetch_add(1);
        lastCompleted.store(step);
        return step < 9 ? StepRows{0, 400} : StepRows{SharedSteps::kEnd, SharedSteps::kEnd};
      };
      auto process = [&](std::uint32_t step, std::uint32_t row) {
        if (step == c.failingStep && row == c.failingRow) throw std::length_error("row");
      };
      SharedSteps steps(parts, {0, 400}, complete);
      try {
        RunSteps(pool, steps, process, complete);
        ADD_FAILURE() << "no exception";
      } catch (const std::length_error& error) {
        EXPECT_STREQ(error.what(), c.failingRow == SharedSteps::kEnd ? "completion" : "row");
      }
      // Steps 0 to failingStep - 1 completed, none after.
      EXPECT_EQ(completions.load(), c.failingStep);
      if (c.failingStep > 0) {
        EXPECT_EQ(lastCompleted.load(), c.failingStep - 1);
      }
    }
  }
  std::atomic<std::uint32_t> rows{0};
  ForEachRow(pool, 6, 1000, [&](std::uint32_t) { rows.fetch_add(1); });
  EXPECT_EQ(rows.load(), 1000u);
}

}  // namespace
