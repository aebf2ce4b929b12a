// Threads that live as long as the program and share the big loops of a command with the
// thread that runs it: the command hands them one job, works on it itself, and goes on when
// the job is done. Idle threads sleep; nothing is created per command. A worker that comes
// late, because the system gave its processor to another program, is not waited for: the
// threads that run take its work.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

// Waits briefly by spinning, then sleeps, until value differs from old. Spinning alone would
// let one busy process elsewhere stall the threads that wait for it; sleeping alone would cost
// a wake-up on every short wait.
void AwaitChange(const std::atomic<std::uint32_t>& value, std::uint32_t old);

// A job as the pool runs it: Run(part) with part 0 on the calling thread and the others on the
// workers that come in time. It must not depend on any but the caller's part running at all,
// and must not throw; a part that fails records it for the caller to act on after the job.
class PoolJob {
 public:
  virtual void Run(unsigned part) = 0;

 protected:
  ~PoolJob() = default;
};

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
  // never does. One job at a time; allocates nothing.
  void Run(unsigned parts, PoolJob& job);

 private:
  // What a worker reads of a job; valid while generation_ reads the same before and after.
  struct Handout {
    PoolJob* job;
    unsigned parts;
    std::uint32_t x87Control;
    std::uint32_t sseControl;
    bool stopping;
  };
  bool ReadHandout(std::uint32_t& generation, Handout& handout) const;
  bool Enter(std::uint32_t generation);
  void Leave();
  void Work(unsigned index);

  const unsigned workers_;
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

// Runs body(part) as the parts of one job on the pool.
template <class Body>
void RunParts(WorkerPool& pool, unsigned parts, Body& body) {
  struct Job final : PoolJob {
    explicit Job(Body& b) : body(b) {}
    void Run(unsigned part) override { body(part); }
    Body& body;
  } job(body);
  pool.Run(parts, job);
}

// Rows [first, end) of one step.
struct StepRows {
  std::uint32_t first = 0;
  std::uint32_t end = 0;
  bool Empty() const { return first >= end; }
};

// A run of steps that the parts of a job work through together. The rows of a step are
// independent; each part takes its own rows first (every parts-th row, counted from 0, so a
// row stays with one part from step to step), then whatever rows of other parts are left. The
// part that finishes the last row of a step runs the completion, which does what must happen
// on one thread and names the rows of the next step; the others wait, spinning briefly and
// then sleeping. Parts that never run are not missed.
class SharedSteps {
 public:
  static constexpr unsigned kMaxParts = 64;
  static constexpr std::uint32_t kEnd = UINT32_MAX;

  // first: the rows of step 0; an empty step is completed at once.
  template <class Complete>
  SharedSteps(unsigned parts, StepRows first, Complete&& complete)
      : parts_(parts < 1 ? 1 : (parts > kMaxParts ? kMaxParts : parts)) {
    Begin(0, first, complete);
  }

  unsigned Parts() const { return parts_; }

  // The work of one part: process(step, row) for the rows it takes, complete(step) -> the
  // StepRows of step + 1, or {kEnd, kEnd} when there is none, as above.
  template <class Process, class Complete>
  void Work(unsigned part, Process&& process, Complete&& complete) {
    std::uint32_t step = step_.load(std::memory_order_acquire);
    while (step != kEnd) {
      std::uint32_t finished = 0;
      for (unsigned k = 0; k < parts_; ++k) {
        const unsigned owner = (part + k) % parts_;
        for (std::uint32_t row = Claim(owner, step); row != kEnd; row = Claim(owner, step)) {
          process(step, row);
          ++finished;
        }
      }
      if (finished != 0 &&
          done_.fetch_add(finished, std::memory_order_acq_rel) + finished == Size(step)) {
        Begin(step + 1, complete(step), complete);
      } else {
        AwaitChange(step_, step);
      }
      step = step_.load(std::memory_order_acquire);
    }
  }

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

  // The next row of owner in step, or kEnd.
  std::uint32_t Claim(unsigned owner, std::uint32_t step) {
    std::atomic<std::uint64_t>& next = claims_[owner].next;
    const Range& range = ranges_[step & 1];
    std::uint64_t seen = next.load(std::memory_order_relaxed);
    for (;;) {
      if (seen >> 32 != step) return kEnd;
      const std::uint32_t first = range.first.load(std::memory_order_acquire);
      const std::uint64_t start = first + std::uint64_t{(owner + parts_ - first % parts_) % parts_};
      const std::uint64_t row = start + (seen & UINT32_MAX) * std::uint64_t{parts_};
      if (row >= range.end.load(std::memory_order_acquire)) return kEnd;
      if (next.compare_exchange_weak(seen, seen + 1, std::memory_order_relaxed)) {
        return static_cast<std::uint32_t>(row);
      }
    }
  }

  // Makes step the current one, completing at once every step that has no rows.
  template <class Complete>
  void Begin(std::uint32_t step, StepRows rows, Complete& complete) {
    while (rows.first != kEnd && rows.Empty()) rows = complete(step++);
    if (rows.first == kEnd) {
      step = kEnd;  // the rows of the last step stay for the parts still looking at them
    } else {
      // Released, so that a part that sees them also sees the claims of the step before reset.
      ranges_[step & 1].first.store(rows.first, std::memory_order_release);
      ranges_[step & 1].end.store(rows.end, std::memory_order_release);
    }
    done_.store(0, std::memory_order_relaxed);
    for (unsigned p = 0; p < parts_; ++p) {
      claims_[p].next.store(std::uint64_t{step} << 32, std::memory_order_relaxed);
    }
    step_.store(step, std::memory_order_release);
    step_.notify_all();
  }

  const unsigned parts_;
  Range ranges_[2];
  std::atomic<std::uint32_t> step_{0};
  std::atomic<std::uint32_t> done_{0};
  Claims claims_[kMaxParts];
};
