#include <algorithm>

#include "Unit1/EliminationPasses.h"
#include "Unit1/EliminationSharing.h"
#include "platform/WorkerPool.h"

namespace elimination {

namespace {

// Pivots that the forward pass applies in one shared step, at most.
constexpr std::uint32_t kForwardBlock = 8;

// Brings a non-zero entry to (i, i): the diagonal, else the first below, else the first to the
// right. A row with none is moved down past the active rows and the next one is tried. False
// when position i has no pivot.
bool BringPivot(Rows rows, const Shape& shape, std::uint32_t i, std::uint32_t& activeRows) {
  for (;;) {
    if (rows[i][i] != 0.0) return true;
    for (std::uint32_t j = i + 1; j < shape.equations; ++j) {
      if (rows[j][i] != 0.0) {
        ExchangeRows(rows[i], rows[j], shape.cols);
        if (shape.origins != nullptr) std::swap(shape.origins[i], shape.origins[j]);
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
    if (shape.origins != nullptr) std::swap(shape.origins[i], shape.origins[activeRows - 1]);
    --activeRows;
  }
}

// The elimination below pivot i in row j. Kept out of line: inlined into the loop of the shared
// steps, its inner loop is compiled worse.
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

}  // namespace

std::uint32_t ForwardPass(Rows rows, const Shape& shape, WorkerPool& pool, unsigned parts) {
  std::uint32_t activeRows = shape.equations;
  ForwardTeam team(rows, shape, activeRows, parts);
  team.Run(pool);
  // Rows beyond the last position (more equations than columns) were never pivot rows.
  return std::min(activeRows, shape.positions);
}

}  // namespace elimination
