#include "Unit1/EliminationSharing.h"

#include <algorithm>

#include "Unit1/Eliminate.h"
#include "platform/WorkerPool.h"

namespace elimination {

namespace {

// A shared step costs more per entry than the same step on one thread: each row is claimed,
// and a row taken over from a late part, or moved to a neighbouring part as the parts' runs of
// rows shift, changes caches. An entry is taken to cost 1.5 times as much shared
// (kSharedEntryQuarters), so p parts save (p - 1.5) / p of a step's time, and the parts meet once
// a block of steps. Hence a step is shared only when it saves at least this many entries' time,
// which leaves the steps near the end, with few rows and columns left, to one thread.
constexpr std::uint64_t kMinSavedEntries = 8192;
// The cost of a shared entry against one alone, in quarters.
constexpr std::uint64_t kSharedEntryQuarters = 6;
// A job wakes the pool's threads, which sleep between commands, and waits for them to leave;
// this is that cost in entries' time. The forward steps are shared only when together they save
// more, so that a small system is not made slower by sharing.
constexpr std::uint64_t kMinSavedByJob = 131072;

}  // namespace

// The time a shared step saves, entries * (parts - 1.5) / parts, against kMinSavedEntries.
bool Shared(std::uint64_t entries, unsigned parts) {
  const std::uint64_t quarters = std::uint64_t{parts} * 4;
  if (quarters <= kSharedEntryQuarters) return false;
  return entries * (quarters - kSharedEntryQuarters) >= kMinSavedEntries * quarters;
}

// Against kMinSavedByJob.
std::uint32_t SharedForwardSteps(std::uint32_t equations, std::uint32_t cols, unsigned parts) {
  const std::uint32_t positions = std::min(equations, cols);
  const std::uint64_t quarters = std::uint64_t{parts} * 4;
  std::uint64_t saved = 0;
  std::uint32_t end = 0;
  for (; end < positions; ++end) {
    const std::uint64_t entries = std::uint64_t{equations - end - 1} * (cols - end - 1);
    if (!Shared(entries, parts)) break;
    saved += entries * (quarters - kSharedEntryQuarters) / quarters;
  }
  return saved >= kMinSavedByJob ? end : 0;
}

}  // namespace elimination

using elimination::Shared;
using elimination::SharedForwardSteps;

unsigned EliminationParts(std::uint32_t equations, std::uint32_t columns, const WorkerPool& pool) {
  // The more parts, the more each step saves, so all of them or none.
  if (equations < 2 || columns < 2) return 1;
  return SharedForwardSteps(equations, columns, pool.Parallelism()) != 0 ? pool.Parallelism() : 1;
}

unsigned PerPivotParts(std::uint64_t stepEntries, const WorkerPool& pool) {
  return Shared(stepEntries / 2, pool.Parallelism()) ? pool.Parallelism() : 1;
}
