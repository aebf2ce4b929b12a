#include <algorithm>

#include "Unit1/EliminationPasses.h"
#include "Unit1/EliminationSharing.h"
#include "platform/WorkerPool.h"

namespace elimination {

namespace {

// Pivot rows that the backward pass applies in one shared step.
constexpr std::uint32_t kBackwardBlock = 32;
// Pivots that a row of the backward pass takes with one read of the overflow flag, at most,
// and the entries of the row they may change, at most.
constexpr std::uint32_t kWatchedPivots = 32;
constexpr std::uint32_t kWatchedEntries = 64;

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

}  // namespace

void BackwardPass(Rows rows, std::uint32_t activeRows, const Shape& shape, WorkerPool& pool,
                  unsigned parts) {
  BackwardTeam team(rows, activeRows, shape, parts);
  if (team.WorthSharing()) {
    team.Run(pool);
  } else {
    team.RunAlone();
  }
}

}  // namespace elimination
