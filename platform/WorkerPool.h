// Threads that live as long as the program and share the big loops of a command with the
// thread that runs it: the command hands them one job, works on it itself, and goes on when
// the job is done. Idle threads sleep; nothing is created per command. A worker that comes
// late, because the system gave its processor to another program, is not waited for: the
// threads that run take its work.
//
// Nothing a job throws escapes a thread: a part that fails is recorded, the others finish or
// stop early, and once no worker is inside the job the first failure is raised again on the
// thread of the command, which then unwinds as it would from a loop of its own.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

#include "platform/FloatingPoint.h"
#include "platform/WaitAddress.h"

// Waits briefly by spinning, then sleeps, until value differs from old. Spinning alone would
// let one busy process elsewhere stall the threads that wait for it; sleeping alone would cost
// a wake-up on every short wait.
void AwaitChange(const std::atomic<std::uint32_t>& value, std::uint32_t old);

// The first failure among the parts of a job, kept for the thread of the command.
class JobFailure {
 public:
  // Inside a catch block: keeps the exception being handled, unless one is kept already.
  void Record() noexcept;
  // Whether a part has failed; the others use it to stop early.
  bool Any() const noexcept { return state_.load(std::memory_order_relaxed) != kNone; }
  // On the thread of the command, once no worker is inside the job: raises the kept failure.
  void RethrowAny() const;

 private:
  static constexpr int kNone = 0;
  static constexpr int kKeeping = 1;
  static constexpr int kKept = 2;
  std::atomic<int> state_{kNone};
  std::exception_ptr error_;
};

// A job as the pool runs it: Run(part) with part 0 on the calling thread and the others on the
// workers that come in time. It must not depend on any but the caller's part running at all.
// Run cannot throw: a part that fails records it for the caller to act on after the job
// (RunParts below does that for any callable).
class PoolJob {
 public:
  virtual void Run(unsigned part) noexcept = 0;

 protected:
  ~PoolJob() = default;
};

// How a job is handed out, and why a worker never runs a job that is over.
//
// Run stores the job, its part count and the caller's floating-point control in the hand-out
// fields, then publishes them by a release store of generation_ + 1. A worker waits for
// generation_ to change, reads the fields and generation_ again, and reads once more while the
// two generations differ. That alone does not make the fields its generation's: a worker left
// out of job g (generation g) may still be reading them when the caller, done with g, writes those
// of g + 1 and has not yet published them; both of its reads then give g, with fields of g + 1
// among what it read. Closing rejects such a hand-out: before the caller writes a field of g + 1 it
// has stored closed_ = g, and the field stores are releases, so a worker that read one of them
// (the acquire fence in ReadHandout) sees closed_ >= g in Enter and does not enter g. A hand-out
// that Enter accepts is therefore whole.
//
// Enter and the caller's close form the other half: the worker adds itself to inside_ and then
// reads closed_, the caller stores closed_ and then reads inside_, all four sequentially
// consistent; so either the caller sees the worker inside and waits for it to leave, or the
// worker sees the job closed and stays out. When Run returns no worker is inside the job and
// none will enter it; what the workers wrote in it is visible to the caller, since each Leave is
// a release that the caller's last read of inside_ acquires.
//
// No wait misses its wake-up: generation_ grows with every job and is never seen again by a
// worker that waits for it to change; inside_ may go back to a value the caller has seen (a late
// worker enters a closed job and leaves), but the caller waits for 0, and every Leave that
// brings it to 0 wakes it after the store. Each wait reads the value before sleeping and again
// after every return, so a wake-up before the sleep or a spurious one is harmless.
class WorkerPool {
 public:
  // The program's pool: one thread fewer than the processors this process may run on (none on
  // a single processor), started with the first job that has more than one part and joined at
  // exit.
  static WorkerPool& Shared();

  explicit WorkerPool(unsigned workers) : workers_(workers) {}
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The parts a job can have at once: the workers and the calling thread.
  unsigned Parallelism() const { return workers_ + 1; }

  // Offers job.Run(part) for the parts 1 to parts - 1 (parts at most Parallelism()) to the
  // workers, each with the caller's floating-point control settings, runs part 0 itself, and
  // returns once no worker is inside the job any more; a worker that has not started it by then
  // never does. One job at a time; allocates nothing once the workers have started. A worker
  // that the system cannot start is a part that never comes.
  void Run(unsigned parts, PoolJob& job) noexcept;

 private:
  // What a worker reads of a job; whole once Enter has accepted it.
  struct Handout {
    PoolJob* job;
    unsigned parts;
    platform::FloatingPointControl control;
    bool stopping;
  };
  // Closes the job of a generation and waits for the workers inside it, on every way out of Run.
  class Closing {
   public:
    Closing(WorkerPool& pool, std::uint32_t generation) : pool_(pool), generation_(generation) {}
    ~Closing() { pool_.Close(generation_); }
    Closing(const Closing&) = delete;
    Closing& operator=(const Closing&) = delete;

   private:
    WorkerPool& pool_;
    const std::uint32_t generation_;
  };

  void StartWorkers() noexcept;
  std::uint32_t HandOut(unsigned parts, PoolJob& job) noexcept;
  void Close(std::uint32_t generation) noexcept;
  bool ReadHandout(std::uint32_t& generation, Handout& handout) const;
  bool Enter(std::uint32_t generation);
  void Leave();
  void Work(unsigned index);

  const unsigned workers_;
  bool started_ = false;
  std::vector<std::thread> threads_;  // started with the first job that needs them
  std::atomic<PoolJob*> job_{nullptr};
  std::atomic<unsigned> parts_{0};
  std::atomic<std::uint32_t> x87Control_{0};
  std::atomic<std::uint32_t> sseControl_{0};
  std::atomic<bool> stopping_{false};
  std::atomic<std::uint32_t> generation_{0};  // one more for every job handed out
  std::atomic<std::uint32_t> closed_{0};      // the generation of the last job closed
  std::atomic<std::uint32_t> inside_{0};      // workers inside a job's Run
};

// Runs body(part) as the parts of one job on the pool. The first exception of a part is raised
// again here, once no worker is inside the job.
template <class Body>
void RunParts(WorkerPool& pool, unsigned parts, Body& body) {
  JobFailure failure;
  struct Job final : PoolJob {
    Job(Body& b, JobFailure& f) : body(b), failure(f) {}
    void Run(unsigned part) noexcept override {
      try {
        body(part);
      } catch (...) {
        failure.Record();
      }
    }
    Body& body;
    JobFailure& failure;
  } job(body, failure);
  pool.Run(parts, job);
  failure.RethrowAny();
}

// Rows [first, end) of one step.
struct StepRows {
  std::uint32_t first = 0;
  std::uint32_t end = 0;
  bool Empty() const { return first >= end; }
};

// A run of steps that the parts of a job work through together. The rows of a step are
// independent; each part takes its own rows first, then whatever rows of other parts are left.
// A part's own rows are its share of the step's rows in one run of adjacent rows, which it
// streams through as one thread alone would, its rows staying in its caches; when the next
// step's rows are fewer, the ends of the runs move by a few rows, so most rows stay with one
// part. The part that finishes the last row of a step runs the completion, which does what must
// happen on one thread and names the rows of the next step; the others wait, spinning briefly
// and then sleeping. Parts that never run are not missed.
//
// A row or a completion that throws is recorded as the failure of the steps: the rows still
// unclaimed are then passed over and no completion runs, so that every part comes out of Work
// soon; RunSteps raises the failure on the caller's thread.
//
// Why every row is taken once and every step ends once. Begin resets the claims to the new step
// (the step in the high half, no rows taken), then sets its rows in the slot of its parity, then
// publishes it by a release store of step_. A part takes a row by a compare-exchange on the
// owner's claims that expects the step it is in, and reads the slot between loading the claims
// and the exchange. If a read of the slot gives rows of a later step, it acquires the store that
// set them, which comes after the claims were reset to that step, so the exchange fails;
// otherwise the row is its step's. Steps without rows are passed over unpublished, so the slot of
// a new step may be that of the step just ended: hence the reset before the rows are set.
//
// A part counts the rows it took in done_ once. The step cannot end while a taken row is
// uncounted, so the part reads the step's size before it counts; after, a later step may have
// set the slot. One count alone reaches the size; that part runs the completion and Begin, so
// step_ only grows and each value is stored once. A part waiting in AwaitChange(step_, step)
// thus waits for a value that has changed already or will change by a store followed by a
// wake-up, never one that comes back, and the wait reads the value again after every return.
class SharedSteps {
 public:
  static constexpr unsigned kMaxParts = 64;
  static constexpr std::uint32_t kEnd = UINT32_MAX;

  // first: the rows of step 0; an empty step is completed at once.
  template <class Complete>
  SharedSteps(unsigned parts, StepRows first, Complete&& complete)
      : parts_(parts < 1 ? 1 : (parts > kMaxParts ? kMaxParts : parts)) {
    Begin(0, first, complete, NoHold{});
  }

  unsigned Parts() const { return parts_; }

  // Where a test may hold a part to set up a schedule: after the part has counted its rows of
  // a step (whether it took any or not), and in Begin once the rows of the next step are set
  // and before it is published. The steps run in the program hold nowhere.
  enum class Point { kCounted, kRowsSet };
  struct NoHold {
    void operator()(Point, std::uint32_t) const noexcept {}
  };

  // The work of one part: process(step, row) for the rows it takes, complete(step) -> the
  // StepRows of step + 1, or {kEnd, kEnd} when there is none, as above.
  template <class Process, class Complete, class Hold = NoHold>
  void Work(unsigned part, Process&& process, Complete&& complete, Hold&& hold = Hold{}) noexcept {
    std::uint32_t step = step_.load(std::memory_order_acquire);
    while (step != kEnd) {
      std::uint32_t finished = 0;
      for (unsigned k = 0; k < parts_; ++k) {
        const unsigned owner = (part + k) % parts_;
        for (std::uint32_t row = Claim(owner, step); row != kEnd; row = Claim(owner, step)) {
          if (!failure_.Any()) {
            try {
              process(step, row);
            } catch (...) {
              failure_.Record();
            }
          }
          ++finished;
        }
      }
      // The size is read while this part's rows are still uncounted: until they are, the step
      // cannot end, so its slot still holds its rows. Read after, the slot may already hold
      // those of a later step, and a count that matches their size would end the step twice.
      const std::uint32_t size = finished != 0 ? Size(step) : 0;
      std::uint32_t done = 0;
      if (finished != 0) done = done_.fetch_add(finished, std::memory_order_acq_rel) + finished;
      hold(Point::kCounted, step);
      if (finished != 0 && done == size) {
        Begin(step + 1, Next(step, complete), complete, hold);
      } else {
        AwaitChange(step_, step);
      }
      step = step_.load(std::memory_order_acquire);
    }
  }

  // After the job, on the caller's thread: raises the first failure of a row or a completion.
  void RethrowFailure() const { failure_.RethrowAny(); }

 private:
  struct alignas(64) Claims {
    std::atomic<std::uint64_t> next{0};  // the step above, the count of rows taken below
  };
  // The rows of a step, kept by the step's parity: a part still looking for rows of a step
  // that has ended may read them while the next step is set up, and its claim then fails.
  struct Range {
    std::atomic<std::uint32_t> first{0};
    std::atomic<std::uint32_t> end{0};
  };

  std::uint32_t Size(std::uint32_t step) const {
    const Range& range = ranges_[step & 1];
    const std::uint32_t first = range.first.load(std::memory_order_acquire);
    const std::uint32_t end = range.end.load(std::memory_order_acquire);
    return first < end ? end - first : 0;
  }

  // The next row of owner in step, or kEnd: owner's run is [first + size * owner / parts,
  // first + size * (owner + 1) / parts), so the runs cover the step's rows once.
  std::uint32_t Claim(unsigned owner, std::uint32_t step) {
    std::atomic<std::uint64_t>& next = claims_[owner].next;
    const Range& range = ranges_[step & 1];
    std::uint64_t seen = next.load(std::memory_order_relaxed);
    for (;;) {
      if (seen >> 32 != step) return kEnd;
      const std::uint32_t first = range.first.load(std::memory_order_acquire);
      const std::uint32_t end = range.end.load(std::memory_order_acquire);
      const std::uint64_t size = end > first ? end - first : 0;
      const std::uint64_t row = first + size * owner / parts_ + (seen & UINT32_MAX);
      if (row >= first + size * (owner + 1) / parts_) return kEnd;
      if (next.compare_exchange_weak(seen, seen + 1, std::memory_order_relaxed)) {
        return static_cast<std::uint32_t>(row);
      }
    }
  }

  // Makes step the current one, completing at once every step that has no rows.
  template <class Complete, class Hold>
  void Begin(std::uint32_t step, StepRows rows, Complete& complete, Hold&& hold) noexcept {
    while (rows.first != kEnd && rows.Empty()) {
      rows = Next(step, complete);
      ++step;
    }
    if (rows.first == kEnd) step = kEnd;
    // The claims name the new step before its rows are set: when empty steps were passed over,
    // the slot of the new step is that of the step just ended, whose claims would otherwise
    // still be open to a part looking for its rows.
    done_.store(0, std::memory_order_relaxed);
    for (unsigned p = 0; p < parts_; ++p) {
      claims_[p].next.store(std::uint64_t{step} << 32, std::memory_order_relaxed);
    }
    if (step != kEnd) {
      // Released, so that a part that sees them also sees the claims reset. The rows of the
      // last step stay for the parts still looking at them.
      ranges_[step & 1].first.store(rows.first, std::memory_order_release);
      ranges_[step & 1].end.store(rows.end, std::memory_order_release);
      hold(Point::kRowsSet, step);
    }
    step_.store(step, std::memory_order_release);
    platform::WakeAll(step_);
  }

  // The rows of the step after step: none once the steps have failed.
  template <class Complete>
  StepRows Next(std::uint32_t step, Complete& complete) noexcept {
    if (!failure_.Any()) {
      try {
        return complete(step);
      } catch (...) {
        failure_.Record();
      }
    }
    return {kEnd, kEnd};
  }

  const unsigned parts_;
  Range ranges_[2];
  std::atomic<std::uint32_t> step_{0};
  std::atomic<std::uint32_t> done_{0};
  Claims claims_[kMaxParts];
  JobFailure failure_;
};

// The steps as the parts of one pool job (on the calling thread alone when they have one
// part); then raises their first failure.
template <class Process, class Complete>
void RunSteps(WorkerPool& pool, SharedSteps& steps, Process& process, Complete& complete) {
  auto part = [&](unsigned p) { steps.Work(p, process, complete); };
  RunParts(pool, steps.Parts(), part);
  steps.RethrowFailure();
}

// process(row) for every row of [0, rows), shared among parts parts of one job as the rows of a
// single step. The first exception of a row is raised here after the job; rows not begun by
// then are left.
template <class Process>
void ForEachRow(WorkerPool& pool, unsigned parts, std::uint32_t rows, Process&& process) {
  auto each = [&process](std::uint32_t, std::uint32_t row) { process(row); };
  auto complete = [](std::uint32_t) { return StepRows{SharedSteps::kEnd, SharedSteps::kEnd}; };
  SharedSteps steps(parts, {0, rows}, complete);
  RunSteps(pool, steps, each, complete);
}

// The parts worth giving work units of work, each part at least perPart of them: from 1 up to
// the pool's parallelism.
inline unsigned PartsFor(const WorkerPool& pool, std::uint64_t work, std::uint64_t perPart) {
  return static_cast<unsigned>(std::min<std::uint64_t>(pool.Parallelism(), work / perPart + 1));
}
