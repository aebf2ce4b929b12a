#include "Unit1/WorkerPool.h"

#include <sched.h>
#include <xmmintrin.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>

namespace {

// About 30 microseconds of spinning here (a pause takes about 27 ns): longer than the wait
// between two steps of a full-size elimination, short against a sleeping thread's wake-up.
constexpr int kSpinRounds = 1024;

unsigned ProcessorsAvailable() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    return static_cast<unsigned>(std::max(CPU_COUNT(&set), 1));
  }
  return std::max(std::thread::hardware_concurrency(), 1u);
}

// The workers fill a grid's cell texts in parallel, each from its own heap. glibc grows a heap
// by a little at a time, and each growth holds up the page faults of every thread: growing in
// large steps, and keeping large blocks in the heaps for the next command instead of returning
// them to the system, lets them work side by side. Untouched room costs no memory.
void PrepareAllocatorForWorkers() {
#ifdef __GLIBC__
  constexpr int kGrowth = 16 << 20;
  constexpr int kLargeBlock = 64 << 20;
  mallopt(M_TOP_PAD, kGrowth);
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
  mallopt(M_TRIM_THRESHOLD, 2 * kLargeBlock);
#endif
}

std::uint16_t X87Control() {
  std::uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

void SetX87Control(std::uint16_t word) {
  asm volatile("fldcw %0" : : "m"(word));
}

}  // namespace

void AwaitChange(const std::atomic<std::uint32_t>& value, std::uint32_t old) {
  for (int round = 0; round < kSpinRounds; ++round) {
    if (value.load(std::memory_order_acquire) != old) return;
    _mm_pause();
  }
  while (value.load(std::memory_order_acquire) == old) value.wait(old, std::memory_order_acquire);
}

WorkerPool& WorkerPool::Shared() {
  static WorkerPool pool(ProcessorsAvailable() - 1);
  return pool;
}

WorkerPool::~WorkerPool() {
  stopping_.store(true, std::memory_order_relaxed);
  generation_.fetch_add(1, std::memory_order_release);
  generation_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::Run(unsigned parts, PoolJob& job) {
  parts = std::clamp(parts, 1u, Parallelism());
  if (parts == 1) {
    job.Run(0);
    return;
  }
  if (threads_.empty()) {
    PrepareAllocatorForWorkers();
    threads_.reserve(workers_);
    for (unsigned i = 0; i < workers_; ++i) threads_.emplace_back([this, i] { Work(i); });
  }
  job_.store(&job, std::memory_order_relaxed);
  parts_.store(parts, std::memory_order_relaxed);
  x87Control_.store(X87Control(), std::memory_order_relaxed);
  sseControl_.store(_mm_getcsr(), std::memory_order_relaxed);
  const std::uint32_t generation = generation_.load(std::memory_order_relaxed) + 1;
  generation_.store(generation, std::memory_order_release);
  generation_.notify_all();
  job.Run(0);
  // From here on no worker enters; those inside are waited for.
  closed_.store(generation, std::memory_order_seq_cst);
  for (std::uint32_t inside = inside_.load(std::memory_order_seq_cst); inside != 0;
       inside = inside_.load(std::memory_order_seq_cst)) {
    AwaitChange(inside_, inside);
  }
}

// A worker that was not part of the last job may read while the next one is handed out; the
// generation read again tells it to read once more.
bool WorkerPool::ReadHandout(std::uint32_t& generation, Handout& handout) const {
  generation = generation_.load(std::memory_order_acquire);
  handout.job = job_.load(std::memory_order_relaxed);
  handout.parts = parts_.load(std::memory_order_relaxed);
  handout.x87Control = x87Control_.load(std::memory_order_relaxed);
  handout.sseControl = sseControl_.load(std::memory_order_relaxed);
  handout.stopping = stopping_.load(std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_acquire);
  return generation_.load(std::memory_order_relaxed) == generation;
}

// Either the caller sees this worker inside, or the worker sees the job closed: the two
// stores come before the two loads in one total order.
bool WorkerPool::Enter(std::uint32_t generation) {
  inside_.fetch_add(1, std::memory_order_seq_cst);
  const auto closedSince =
      static_cast<std::int32_t>(closed_.load(std::memory_order_seq_cst) - generation);
  if (closedSince < 0) return true;
  Leave();
  return false;
}

void WorkerPool::Leave() {
  if (inside_.fetch_sub(1, std::memory_order_seq_cst) == 1) inside_.notify_all();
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
    const auto x87 = static_cast<std::uint16_t>(handout.x87Control);
    if (X87Control() != x87) SetX87Control(x87);
    if (_mm_getcsr() != handout.sseControl) _mm_setcsr(handout.sseControl);
    handout.job->Run(part);
    Leave();
  }
}
