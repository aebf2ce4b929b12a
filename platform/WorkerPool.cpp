#include "platform/WorkerPool.h"

#include <algorithm>
#include <system_error>

#include "platform/Processors.h"

namespace {

// Spinning this long outlasts the wait between two steps of a full-size elimination and stays
// short against a sleeping thread's wake-up.
constexpr int kSpinRounds = 1024;

}  // namespace

void AwaitChange(const std::atomic<std::uint32_t>& value, std::uint32_t old) {
  for (int round = 0; round < kSpinRounds; ++round) {
    if (value.load(std::memory_order_acquire) != old) return;
    platform::SpinPause();
  }
  while (value.load(std::memory_order_acquire) == old) platform::SleepWhileEqual(value, old);
}

void JobFailure::Record() noexcept {
  int expected = kNone;
  if (!state_.compare_exchange_strong(expected, kKeeping, std::memory_order_acq_rel)) return;
  error_ = std::current_exception();
  state_.store(kKept, std::memory_order_release);
}

void JobFailure::RethrowAny() const {
  if (state_.load(std::memory_order_acquire) == kKept) std::rethrow_exception(error_);
}

WorkerPool& WorkerPool::Shared() {
  static WorkerPool pool(platform::AvailableProcessors() - 1);
  return pool;
}

WorkerPool::~WorkerPool() {
  stopping_.store(true, std::memory_order_release);
  generation_.fetch_add(1, std::memory_order_release);
  platform::WakeAll(generation_);
  for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::Run(unsigned parts, PoolJob& job) noexcept {
  parts = std::clamp(parts, 1u, Parallelism());
  if (parts == 1) {
    job.Run(0);
    return;
  }
  if (!started_) StartWorkers();
  const Closing closing(*this, HandOut(parts, job));
  job.Run(0);
}

void WorkerPool::StartWorkers() noexcept {
  started_ = true;
  try {
    threads_.reserve(workers_);
    for (unsigned i = 0; i < workers_; ++i) threads_.emplace_back([this, i] { Work(i); });
  } catch (const std::exception&) {
    // Out of threads or memory: the workers started so far are the pool's; the parts of the
    // others never come, and the caller does their work.
  }
}

// The hand-out fields are written only once the last job is closed and nobody is inside it.
std::uint32_t WorkerPool::HandOut(unsigned parts, PoolJob& job) noexcept {
  const platform::FloatingPointControl control = platform::CurrentFloatingPointControl();
  job_.store(&job, std::memory_order_release);
  parts_.store(parts, std::memory_order_release);
  x87Control_.store(control.x87, std::memory_order_release);
  sseControl_.store(control.sse, std::memory_order_release);
  const std::uint32_t generation = generation_.load(std::memory_order_relaxed) + 1;
  generation_.store(generation, std::memory_order_release);
  platform::WakeAll(generation_);
  return generation;
}

void WorkerPool::Close(std::uint32_t generation) noexcept {
  closed_.store(generation, std::memory_order_seq_cst);
  for (std::uint32_t inside = inside_.load(std::memory_order_seq_cst); inside != 0;
       inside = inside_.load(std::memory_order_seq_cst)) {
    AwaitChange(inside_, inside);
  }
}

// True when both reads of the generation agree; the fields may still belong to the next job
// (see the header), which Enter then rejects.
bool WorkerPool::ReadHandout(std::uint32_t& generation, Handout& handout) const {
  generation = generation_.load(std::memory_order_acquire);
  handout.job = job_.load(std::memory_order_relaxed);
  handout.parts = parts_.load(std::memory_order_relaxed);
  handout.control.x87 = x87Control_.load(std::memory_order_relaxed);
  handout.control.sse = sseControl_.load(std::memory_order_relaxed);
  handout.stopping = stopping_.load(std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_acquire);
  return generation_.load(std::memory_order_relaxed) == generation;
}

// Inside the job of generation unless that job is closed already.
bool WorkerPool::Enter(std::uint32_t generation) {
  inside_.fetch_add(1, std::memory_order_seq_cst);
  const auto closedSince =
      static_cast<std::int32_t>(closed_.load(std::memory_order_seq_cst) - generation);
  if (closedSince < 0) return true;
  Leave();
  return false;
}

void WorkerPool::Leave() {
  if (inside_.fetch_sub(1, std::memory_order_seq_cst) == 1) platform::WakeAll(inside_);
}

void WorkerPool::Work(unsigned index) {
  const unsigned part = index + 1;
  std::uint32_t seen = 0;
  for (;;) {
    AwaitChange(generation_, seen);
    Handout handout{};
    while (!ReadHandout(seen, handout)) {
    }
    if (handout.stopping) return;
    if (part >= handout.parts || !Enter(seen)) continue;
    // The results must not depend on which thread computes them.
    platform::ApplyFloatingPointControl(handout.control);
    handout.job->Run(part);
    Leave();
  }
}
