#include "Unit1/Eliminate.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/FloatingPoint.h"
#include "platform/WorkerPool.h"

// Every entry is computed by the same operations in the same order whatever the number of
// threads: a step's rows are independent of each other, and each row takes the steps one
// after another, so the threads only decide which row is computed where. Stored values are
// checked after each row instead of one by one; the first fault in the order of the plain
// loops is the one raised, once the step has ended on every thread.

namespace {

using Rows = double* const*;

// A shared step costs more per entry than the same step on one thread: each row is claimed,
// and a row taken over from a late part, or moved to a neighbouring part as the parts' runs of
// rows shift, changes caches. Measured on 2 and 15 cores (bench_SolveBench, BM_EliminateSized), an
// entry costs about 1.5 times as much shared, so p parts save (p - 1.5) / p of a step's time, and
// the parts meet once a block of steps, a few microseconds each time. Hence a step is shared
// only when it saves at least this many entries' time: on two cores while about 182 equations
// are left, on fifteen while about 96.
constexpr std::uint64_t kMinSavedEntries = 8192;
// The cost of a shared entry against one alone, in quarters.
constexpr std::uint64_t kSharedEntryQuarters = 6;
// A job wakes the pool's threads, which sleep between commands, and waits for them to leave:
// about 100 microseconds on fifteen cores, the time of this many entries. The forward steps are
// shared only when together they save more: on fifteen cores from about 110 equations, where
// 96 took 0.42 ms shared against 0.32 alone.
constexpr std::uint64_t kMinSavedByJob = 131072;
// Pivots that the forward pass applies in one shared step, at most.
constexpr std::uint32_t kForwardBlock = 8;
// Pivot rows that the backward pass applies in one shared step.
constexpr std::uint32_t kBackwardBlock = 32;
// Pivots that a row of the backward pass takes with one read of the overflow flag, at most,
// and the entries of the row they may change, at most.
constexpr std::uint32_t kWatchedPivots = 32;
constexpr std::uint32_t kWatchedEntries = 64;

enum class Fault : std::uint8_t { kNone = 0, kOverflow = 1, kInvalid = 2 };

Fault FaultOf(double stored) {
  if (std::isfinite(stored)) [[likely]]
    return Fault::kNone;
  return std::isnan(stored) ? Fault::kInvalid : Fault::kOverflow;
}

// The fault of the first value of row[from, to) that is not finite. x - x is 0 for a finite
// x and NaN otherwise, so four running sums tell whether there is one at all.
Fault FirstFault(const double* row, std::uint32_t from, std::uint32_t to) {
  double any[4] = {0, 0, 0, 0};
  std::uint32_t k = from;
  for (; k + 4 <= to; k += 4) {
    for (int lane = 0; lane < 4; ++lane) any[lane] += row[k + lane] - row[k + lane];
  }
  for (; k < to; ++k) any[0] += row[k] - row[k];
  if ((any[0] + any[1]) + (any[2] + any[3]) == 0) [[likely]]
    return Fault::kNone;
  for (k = from; k < to; ++k) {
    if (const Fault fault = FaultOf(row[k]); fault != Fault::kNone) return fault;
  }
  return Fault::kNone;
}

[[noreturn]] void Raise(Fault fault) {
  if (fault == Fault::kInvalid) RaiseInvalidOp();
  RaiseOverflow();
}

// The earliest fault of a step, by the position at which the plain loops would meet it.
class FirstFaultOfStep {
 public:
  void Note(std::uint64_t position, Fault fault) {
    const std::uint64_t key = position << 2 | static_cast<std::uint64_t>(fault);
    std::uint64_t seen = key_.load(std::memory_order_relaxed);
    while (key < seen && !key_.compare_exchange_weak(seen, key, std::memory_order_relaxed)) {
    }
  }
  bool Any() const { return key_.load(std::memory_order_relaxed) != kNone; }
  void RaiseAny() const {
    if (Any()) Raise(static_cast<Fault>(key_.load(std::memory_order_relaxed) & 3));
  }

 private:
  static constexpr std::uint64_t kNone = UINT64_MAX;
  std::atomic<std::uint64_t> key_{kNone};
};

void ExchangeRows(double* a, double* b, std::uint32_t cols) {
  std::swap_ranges(a, a + cols, b);
}

// Rows 0 to equations, the index row included, so that it follows the exchange.
void ExchangeColumns(Rows rows, std::uint32_t equations, std::uint32_t a, std::uint32_t b) {
  for (std::uint32_t r = 0; r <= equations; ++r) std::swap(rows[r][a], rows[r][b]);
}

// The first fault among the results row[from, to) just stored, from operands that are finite
// (finite) or maybe not. From finite operands a result is not finite only by an overflow, which
// leaves the x87 overflow flag set; the flag is cleared only here, after a row found clean, so
// a row whose stores overflowed always finds it set and is looked at value by value. A flag
// that something else set (an earlier row's noted fault, a factor, the caller) costs one such
// look. Reading the flag once a row is cheaper than clearing it before each.
Fault StoredFault(const double* row, std::uint32_t from, std::uint32_t to, bool finite) {
  if (finite && !platform::X87OverflowRaised()) [[likely]]
    return Fault::kNone;
  const Fault fault = FirstFault(row, from, to);
  if (finite && fault == Fault::kNone) platform::ClearX87ExceptionFlags();
  return fault;
}

// target[k] -= source[k] * factor for k in [from, to): extended product and difference, each
// result stored as a double: the inner loop of the reduction.
void SubtractUnchecked(double* target, const double* source, double factor, std::uint32_t from,
                       std::uint32_t to) {
  const long double f = factor;
  // Walked by pointers: a 32-bit index cost an extension and a shift per entry, about a fifth
  // of the loop's time.
  const double* sourceEntry = source + from;
  double* const end = target + to;
#pragma GCC unroll 4
  for (double* entry = target + from; entry != end; ++entry, ++sourceEntry) {
    *entry = static_cast<double>(*entry - *sourceEntry * f);
  }
}

// The same, returning the first fault.
Fault SubtractMultiple(double* target, const double* source, double factor, std::uint32_t from,
                       std::uint32_t to, bool finite) {
  SubtractUnchecked(target, source, factor, from, to);
  return StoredFault(target, from, to, finite);
}

// One row's share of a step: the factor of its entry in the pivot column, that entry cleared
// and the multiple of the pivot row subtracted from the columns from on.
Fault ReduceRow(double* row, const double* pivotRow, long double pivot, std::uint32_t column,
                std::uint32_t from, std::uint32_t cols, bool finite) {
  const double factor = static_cast<double>(row[column] / pivot);
  if (const Fault fault = FaultOf(factor); fault != Fault::kNone) return fault;
  row[column] = 0.0;
  return SubtractMultiple(row, pivotRow, factor, from, cols, finite);
}

struct Shape {
  std::uint32_t equations;  // N
  std::uint32_t cols;       // C
  std::uint32_t positions;  // min(N, C): the pivot positions and the bound of the column search
  bool finite;              // every entry is finite at the start
  double* pivots;           // where each position's pivot is noted before use; may be null
};

// Notes the pivot about to be used at position i.
void NotePivot(Rows rows, const Shape& shape, std::uint32_t i) {
  if (shape.pivots != nullptr) shape.pivots[i] = rows[i][i];
}

bool AllFinite(Rows rows, std::uint32_t equations, std::uint32_t cols) {
  for (std::uint32_t r = 0; r < equations; ++r) {
    if (FirstFault(rows[r], 0, cols) != Fault::kNone) return false;
  }
  return true;
}

// Brings a non-zero entry to (i, i): the diagonal, else the first below, else the first to the
// right. A row with none is moved down past the active rows and the next one is tried. False
// when position i has no pivot.
bool BringPivot(Rows rows, const Shape& shape, std::uint32_t i, std::uint32_t& activeRows) {
  for (;;) {
    if (rows[i][i] != 0.0) return true;
    for (std::uint32_t j = i + 1; j < shape.equations; ++j) {
      if (rows[j][i] != 0.0) {
        ExchangeRows(rows[i], rows[j], shape.cols);
        return true;
      }
    }
    for (std::uint32_t k = i + 1; k < shape.positions; ++k) {
      if (rows[i][k] != 0.0) {
        ExchangeColumns(rows, shape.equations, i, k);
        return true;
      }
    }
    if (i >= activeRows) return false;
    ExchangeRows(rows[i], rows[activeRows - 1], shape.cols);
    --activeRows;
  }
}

// Whether a step whose rows update this many entries is worth sharing among the parts: the
// time it saves, entries * (parts - 1.5) / parts, against kMinSavedEntries.
bool Shared(std::uint64_t entries, unsigned parts) {
  const std::uint64_t quarters = std::uint64_t{parts} * 4;
  if (quarters <= kSharedEntryQuarters) return false;
  return entries * (quarters - kSharedEntryQuarters) >= kMinSavedEntries * quarters;
}

// The forward steps from the first that are worth sharing among the parts, none when together
// they save less than the job costs (kMinSavedByJob).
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

// The elimination below pivot i in row j. Kept out of line: inlined into the loop of the shared
// steps, its inner loop came out about a quarter slower.
[[gnu::noinline]] void EliminateRow(Rows rows, const Shape& shape, std::uint32_t i, std::uint32_t j,
                                    FirstFaultOfStep& faults) {
  double* row = rows[j];
  if (row[i] == 0.0) return;
  const double* pivotRow = rows[i];
  const Fault fault = ReduceRow(row, pivotRow, pivotRow[i], i, i + 1, shape.cols, shape.finite);
  // The plain loops take the steps in order, and in each the rows from the top.
  if (fault != Fault::kNone) faults.Note(std::uint64_t{i} << 32 | j, fault);
}

// The forward steps, taken in blocks of up to kForwardBlock pivots: the block's pivot rows are
// brought up to date one after another, each taking the block's pivots above it, and the block
// ends before a zero diagonal, whose pivot search needs every row below up to date; then every
// row below the block takes the block's pivots in order, while it is in the cache. A row thus
// takes every step in the order of the plain loops, and a row that takes a pivot again finds
// its entry cleared and is left as it is.
//
// The blocks from the first are shared among the parts while they are worth it, so that the
// parts meet once a block instead of once a step; the rest run on the calling thread. In a
// shared step the rows that follow the block, the next block's candidates, are one unit of
// work, taken first: they take the block and then, while their diagonals are not zero, become
// the next block's pivot rows. The others update the rest meanwhile, and the next step can
// begin as soon as the last row is done. When the first candidate's diagonal is zero, the next
// block is set up, its pivot searched for, once the step has ended.
class ForwardTeam {
 public:
  ForwardTeam(Rows rows, const Shape& shape, std::uint32_t& activeRows, unsigned parts)
      : rows_(rows),
        shape_(shape),
        activeRows_(activeRows),
        parts_(parts),
        end_(SharedForwardSteps(shape.equations, shape.cols, parts)) {}

  void Run(WorkerPool& pool) {
    if (end_ != 0) {
      auto process = [this](std::uint32_t, std::uint32_t j) {
        if (candidates_ != 0 && j == bottom_ + candidates_ - 1) {
          PrepareNextBlock();
        } else {
          ApplyBlock(j);
        }
      };
      auto complete = [this](std::uint32_t) { return NextSharedStep(); };
      SharedSteps steps(parts_, WithCandidates(NextBlock(0)), complete);
      RunSteps(pool, steps, process, complete);
    }
    const std::uint32_t from = end_;
    end_ = shape_.positions;
    for (StepRows below = NextBlock(from); below.first != SharedSteps::kEnd;
         below = NextBlock(bottom_)) {
      for (std::uint32_t j = below.first; j < below.end; ++j) ApplyBlock(j);
    }
    faults_.RaiseAny();
  }

 private:
  // Row j below the block takes its pivots in order.
  void ApplyBlock(std::uint32_t j) {
    for (std::uint32_t i = top_; i < bottom_; ++i) EliminateRow(rows_, shape_, i, j, faults_);
  }

  // The block of pivots from top, its pivot rows brought up to date, and the rows below it;
  // no rows when position top has no pivot.
  StepRows NextBlock(std::uint32_t top) {
    top_ = top;
    bottom_ = top + 1;
    if (faults_.Any() || top >= end_) return {SharedSteps::kEnd, SharedSteps::kEnd};
    if (!BringPivot(rows_, shape_, top, activeRows_)) return {};
    NotePivot(rows_, shape_, top);
    while (bottom_ < end_ && bottom_ - top < kForwardBlock && !faults_.Any()) {
      for (std::uint32_t i = top; i < bottom_; ++i)
        EliminateRow(rows_, shape_, i, bottom_, faults_);
      if (rows_[bottom_][bottom_] == 0.0) break;
      NotePivot(rows_, shape_, bottom_);
      ++bottom_;
    }
    return {bottom_, shape_.equations};
  }

  // The rows of a shared step, the next block's candidates counted as one, the last of them.
  StepRows WithCandidates(StepRows below) {
    candidates_ = 0;
    prepared_ = 0;
    if (below.Empty() || bottom_ >= end_) return below;
    candidates_ = std::min(kForwardBlock, end_ - bottom_);
    return {bottom_ + candidates_ - 1, below.end};
  }

  // The candidates take the block; the first of them with a non-zero diagonal, and each next
  // one while the previous ones were, take the next block's pivots above them and become its
  // pivot rows, as NextBlock would make them.
  void PrepareNextBlock() {
    std::uint32_t pivots = 0;
    bool open = true;
    for (std::uint32_t t = bottom_; t < bottom_ + candidates_; ++t) {
      ApplyBlock(t);
      if (!open) continue;
      for (std::uint32_t i = bottom_; i < t; ++i) EliminateRow(rows_, shape_, i, t, faults_);
      if (faults_.Any() || rows_[t][t] == 0.0) {
        open = false;
        continue;
      }
      NotePivot(rows_, shape_, t);
      ++pivots;
    }
    prepared_ = pivots;
  }

  StepRows NextSharedStep() {
    if (faults_.Any() || prepared_ == 0) return WithCandidates(NextBlock(bottom_));
    top_ = bottom_;
    bottom_ += prepared_;
    return WithCandidates({bottom_, shape_.equations});
  }

  Rows rows_;
  const Shape& shape_;
  std::uint32_t& activeRows_;
  const unsigned parts_;
  std::uint32_t end_ = 0;  // the step that ends the current run of blocks
  FirstFaultOfStep faults_;
  std::uint32_t top_ = 0;  // the current block: pivots top_ to bottom_ - 1
  std::uint32_t bottom_ = 0;
  std::uint32_t candidates_ = 0;  // rows from bottom_ taken as one unit in a shared step
  std::uint32_t prepared_ = 0;    // of them, the next block's pivot rows once it has run
};

// Zeros every column below its pivot; returns the number of rows that got a pivot.
std::uint32_t ForwardPass(Rows rows, const Shape& shape, WorkerPool& pool, unsigned parts) {
  std::uint32_t activeRows = shape.equations;
  ForwardTeam team(rows, shape, activeRows, parts);
  team.Run(pool);
  // Rows beyond the last position (more equations than columns) were never pivot rows.
  return std::min(activeRows, shape.positions);
}

// The backward pass: pivot column a cleared above its pivot, for a from activeRows - 1 down
// to 0, every row above processed, even with a zero factor. Once the step of pivot column a
// has run, that column is exactly +0 in rows 0 to a, and an update there would leave +0 again;
// so later steps start at the first column not cleared. That column depends only on which
// pivots are zero, and the pass changes no pivot, so every row can follow it on its own.
//
// Each row takes the steps from the top down. The pivot rows are taken in blocks: a block's
// own rows first take the pivots of the block above them, on one thread, bottom row last;
// then the block is final, and the parts apply all of it to the rows below the block.
class BackwardTeam {
 public:
  BackwardTeam(Rows rows, std::uint32_t activeRows, const Shape& shape, unsigned parts)
      : rows_(rows),
        activeRows_(activeRows),
        cols_(shape.cols),
        finite_(shape.finite),
        parts_(parts) {}

  // Whether the pass is worth sharing: the rows it updates and the entries of each.
  bool WorthSharing() const {
    std::uint64_t entries = 0;
    std::uint32_t updateFrom = activeRows_;
    for (std::uint32_t a = activeRows_; a-- > 0;) {
      if (rows_[a][a] == 0.0) {
        updateFrom = a;
        continue;
      }
      // A division per row counts as a few entries.
      entries += std::uint64_t{a} * (cols_ - updateFrom + 8);
    }
    return Shared(entries / kBackwardBlock, parts_);
  }

  // On the calling thread alone: the whole pass as one block.
  void RunAlone() {
    FinishBlock(activeRows_, 0, activeRows_);
    faults_.RaiseAny();
  }

  void Run(WorkerPool& pool) {
    top_ = activeRows_;
    updateFrom_ = activeRows_;
    auto process = [this](std::uint32_t, std::uint32_t j) {
      ApplyPivots(j, top_, bottom_, updateFrom_);
    };
    auto complete = [this](std::uint32_t) {
      updateFrom_ = UpdateFromAfter(top_, bottom_, updateFrom_);
      top_ = bottom_;
      return NextBlock();
    };
    SharedSteps steps(parts_, NextBlock(), complete);
    RunSteps(pool, steps, process, complete);
    faults_.RaiseAny();
  }

 private:
  // Finishes the rows of the block below top_ and names the rows below it.
  StepRows NextBlock() {
    if (faults_.Any() || top_ == 0) return {SharedSteps::kEnd, SharedSteps::kEnd};
    bottom_ = top_ > kBackwardBlock ? top_ - kBackwardBlock : 0;
    FinishBlock(top_, bottom_, updateFrom_);
    return {0, bottom_};
  }

  // Row j takes the pivots top - 1 down to bottom that lie above it; updateFrom as it stands
  // before the step of top - 1. They are taken kWatchedPivots at a time, watched where they can
  // be.
  void ApplyPivots(std::uint32_t j, std::uint32_t top, std::uint32_t bottom,
                   std::uint32_t updateFrom) {
    const std::uint32_t last = std::max(bottom, j + 1);
    for (std::uint32_t runTop = top; runTop > last;) {
      const std::uint32_t runBottom = runTop - std::min(runTop - last, kWatchedPivots);
      if (!finite_ || !ApplyWatched(j, runTop, runBottom, updateFrom)) {
        ApplyChecked(j, runTop, runBottom, updateFrom);
      }
      runTop = runBottom;
    }
  }

  // ApplyPivots with each result checked. updateFrom: as it stands after the pivots.
  void ApplyChecked(std::uint32_t j, std::uint32_t top, std::uint32_t bottom,
                    std::uint32_t& updateFrom) {
    double* row = rows_[j];
    for (std::uint32_t a = top; a-- > bottom;) {
      const double* pivotRow = rows_[a];
      if (pivotRow[a] == 0.0) {
        updateFrom = a;
        continue;
      }
      if (a <= j) continue;
      const Fault fault = ReduceRow(row, pivotRow, pivotRow[a], a, updateFrom, cols_, finite_);
      // The plain loops take the steps from the top, and in each the rows from the bottom.
      if (fault != Fault::kNone) {
        faults_.Note(std::uint64_t{activeRows_ - 1 - a} << 32 | (a - 1 - j), fault);
      }
    }
  }

  // ApplyPivots for pivots above j, from finite entries, with the overflow flag read once at
  // the end: most steps here update one or two entries, and a read of the flag after each
  // waits for the division before it. The entries the pivots can change are kept first; when
  // the flag is set (an overflow here, or one from before) they are put back and false is
  // returned, for ApplyChecked to take the same steps again and find the fault; false too when
  // there are more of them than kWatchedEntries, as where many columns have no pivot.
  bool ApplyWatched(std::uint32_t j, std::uint32_t top, std::uint32_t bottom,
                    std::uint32_t& updateFrom) {
    double* row = rows_[j];
    std::uint32_t lowest = updateFrom;
    for (std::uint32_t a = top; a-- > bottom;) {
      if (rows_[a][a] == 0.0) lowest = a;
    }
    // The pivot columns, then the columns from the first one updated beyond them.
    const std::uint32_t pivotColumns = top - bottom;
    const std::uint32_t tailFrom = std::max(lowest, top);
    if (pivotColumns + (cols_ - tailFrom) > kWatchedEntries) return false;
    double kept[kWatchedEntries];
    std::copy(row + bottom, row + top, kept);
    std::copy(row + tailFrom, row + cols_, kept + pivotColumns);
    std::uint32_t from = updateFrom;
    for (std::uint32_t a = top; a-- > bottom;) {
      const double* pivotRow = rows_[a];
      const long double pivot = pivotRow[a];
      if (pivot == 0.0) {
        from = a;
        continue;
      }
      const double factor = static_cast<double>(row[a] / pivot);
      row[a] = 0.0;
      SubtractUnchecked(row, pivotRow, factor, from, cols_);
    }
    if (!platform::X87OverflowRaised()) [[likely]] {
      updateFrom = from;
      return true;
    }
    std::copy(kept, kept + pivotColumns, row + bottom);
    std::copy(kept + pivotColumns, kept + pivotColumns + (cols_ - tailFrom), row + tailFrom);
    return false;
  }

  // The block's rows, bottom row last, so that each pivot row is final before it is applied.
  void FinishBlock(std::uint32_t top, std::uint32_t bottom, std::uint32_t updateFrom) {
    for (std::uint32_t j = top; j-- > bottom;) ApplyPivots(j, top, bottom, updateFrom);
  }

  // updateFrom after the steps of pivots top - 1 down to bottom.
  std::uint32_t UpdateFromAfter(std::uint32_t top, std::uint32_t bottom,
                                std::uint32_t updateFrom) const {
    for (std::uint32_t a = top; a-- > bottom;) {
      if (rows_[a][a] == 0.0) updateFrom = a;
    }
    return updateFrom;
  }

  Rows rows_;
  const std::uint32_t activeRows_;
  const std::uint32_t cols_;
  const bool finite_;
  const unsigned parts_;
  FirstFaultOfStep faults_;
  std::uint32_t top_ = 0;  // the current block: pivot rows top_ - 1 down to bottom_
  std::uint32_t bottom_ = 0;
  std::uint32_t updateFrom_ = 0;  // before the step of top_ - 1
};

void BackwardPass(Rows rows, std::uint32_t activeRows, const Shape& shape, WorkerPool& pool,
                  unsigned parts) {
  BackwardTeam team(rows, activeRows, shape, parts);
  if (team.WorthSharing()) {
    team.Run(pool);
  } else {
    team.RunAlone();
  }
}

// Scales each pivot row by the rounded reciprocal of its pivot, which becomes exactly 1.
Fault NormaliseRow(double* row, std::uint32_t j, std::uint32_t activeRows, std::uint32_t cols,
                   bool finite) {
  if (row[j] == 0.0) return Fault::kNone;
  const double stored = static_cast<double>(1.0L / row[j]);
  if (const Fault fault = FaultOf(stored); fault != Fault::kNone) return fault;
  const long double q = stored;
  for (std::uint32_t k = activeRows; k < cols; ++k) row[k] = static_cast<double>(q * row[k]);
  if (const Fault fault = StoredFault(row, activeRows, cols, finite); fault != Fault::kNone) {
    return fault;
  }
  row[j] = 1.0;
  return Fault::kNone;
}

void Normalise(Rows rows, std::uint32_t activeRows, const Shape& shape, WorkerPool& pool,
               unsigned parts) {
  const std::uint32_t cols = shape.cols;
  if (!Shared(std::uint64_t{activeRows} * (cols - activeRows), parts)) parts = 1;
  FirstFaultOfStep faults;
  ForEachRow(pool, parts, activeRows, [&](std::uint32_t j) {
    const Fault fault = NormaliseRow(rows[j], j, activeRows, cols, shape.finite);
    if (fault != Fault::kNone) faults.Note(j, fault);
  });
  faults.RaiseAny();
}

}  // namespace

unsigned EliminationParts(std::uint32_t equations, std::uint32_t columns, const WorkerPool& pool) {
  // The more parts, the more each step saves, so all of them or none.
  if (equations < 2 || columns < 2) return 1;
  return SharedForwardSteps(equations, columns, pool.Parallelism()) != 0 ? pool.Parallelism() : 1;
}

unsigned PerPivotParts(std::uint64_t stepEntries, const WorkerPool& pool) {
  return Shared(stepEntries / 2, pool.Parallelism()) ? pool.Parallelism() : 1;
}

bool Eliminate(CoefficientMatrix& matrix, std::uint32_t& equationCount, std::uint32_t columnCount,
               WorkerPool& pool, unsigned parts) {
  return Eliminate(matrix, equationCount, columnCount, pool, parts, nullptr);
}

bool Eliminate(CoefficientMatrix& matrix, std::uint32_t& equationCount, std::uint32_t columnCount,
               WorkerPool& pool, unsigned parts, double* pivots) {
  Rows rows = matrix.rowArrays.data();
  const Shape shape{equationCount, columnCount, std::min(equationCount, columnCount),
                    AllFinite(rows, equationCount, columnCount), pivots};
  parts = std::clamp(parts, 1u, pool.Parallelism());
  const std::uint32_t activeRows = ForwardPass(rows, shape, pool, parts);
  BackwardPass(rows, activeRows, shape, pool, parts);
  Normalise(rows, activeRows, shape, pool, parts);
  return true;
}

bool Eliminate(CoefficientMatrix& matrix, std::uint32_t& equationCount, std::uint32_t columnCount) {
  WorkerPool& pool = WorkerPool::Shared();
  return Eliminate(matrix, equationCount, columnCount, pool,
                   EliminationParts(equationCount, columnCount, pool));
}
