// The verdict after a solve: what the system as entered really says (one solution, none, or
// infinitely many), judged apart from the grid's reduction, and how far the values the grid shows
// can be trusted. Plain data and the function that computes it; the status line and the
// terminal's report are formatters of it (VerdictText.h).
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "Unit1/ExtentOutside.h"
#include "Unit1/ResultLayout.h"
#include "Unit1/VerdictElimination.h"

class WorkerPool;
struct SystemValues;

enum class SolutionKind : std::uint8_t { kEmpty, kUnique, kNone, kInfinite };

enum class VerdictWarning : std::uint8_t {
  kEmptyExtent,     // cell (1, 1) is empty, so there is nothing to solve
  kResiduePivot,    // the reduction divided by a rounding residue as if it were data
  kLargeResidual,   // the values shown do not satisfy the system
  kIllConditioned,  // the condition number is beyond kIllConditioned
  kUncertainRank,   // a pivot taken or refused lies near the tolerance
  kSmallDataPivot,  // the positional reduction divided by a small entry of the data
  kStoppedSolve,    // the reduction overflowed: the grid shows no values
  kCellsOutside,    // filled cells lie beyond the extent, which an empty cell ended
};

// The method whose reduction the grid shows: the verdict's texts offer the stable method only
// after the positional one.
enum class ShownMethod : std::uint8_t { kPositional, kStable, kExact };

// A pivot that the grid's reduction used, where it stands (0-based row and column: of the
// reduced matrix in ShownSystem, of the grid's data cells in Verdict) and what it was before
// its row was scaled.
struct ShownPivot {
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  std::uint32_t variable = 0;  // 0-based; the right-hand side counts as the last column's
  double value = 0.0;
  std::uint32_t equation = 0;  // 0-based equation of the system as entered it stood in
};

// What a solve's verdict says, and, for the answers computed after it (the general solution,
// least squares), the decisions they must share: rank, the unknowns that hold pivots
// (pivotUnknowns, 0-based variables ascending, in the order of X1, X2, ... whatever the header's
// order) and the scaling in which they were taken (Equilibration.h). Everything else is the
// judgement of the grid's values.
struct Verdict {
  static constexpr double kLargeResidual = 1e-10;
  static constexpr double kIllConditioned = 1e12;
  // Digits of a unique answer above which a condition beyond kIllConditioned is not warned of:
  // the 16 - 12 that such a condition leaves at most.
  static constexpr int kVouchedDigits = 4;
  // A positional pivot changed by elimination is a rounding residue when its magnitude is at
  // most kResidueUnits * max(N, C) * 2^-53 of the magnitudes it came from.
  static constexpr double kResidueUnits = 1;
  // A pivot of the data below this share of its column's largest remaining entry.
  static constexpr double kSmallPivotShare = 0x1p-10;

  SolutionKind kind = SolutionKind::kEmpty;
  // Rank, free unknowns and contradictions are those of the numbers as typed, found exactly.
  bool exact = false;
  std::uint32_t rank = 0;  // of the coefficient matrix
  std::uint32_t equations = 0;
  std::uint32_t unknowns = 0;
  std::vector<std::uint32_t> freeUnknowns;    // 0-based; only when there are infinitely many
  std::vector<std::uint32_t> contradictions;  // 0-based equations of the grid before the solve
  // max_i |sum_j a_ij x_j - b_i| / (|A| |x| + |b|) in the infinity norm, for the coefficients
  // A = (a_ij), the right-hand side b and the solution x the grid shows (free unknowns taken
  // as 0); 0 for an empty system.
  double residual = 0.0;
  // Estimate of the 1-norm condition number of the coefficient matrix's rows and columns that
  // hold pivots (the whole matrix when it is square and regular); NaN without a pivot.
  double condition = std::numeric_limits<double>::quiet_NaN();
  bool conditionOfAll = false;  // the estimate is of the whole coefficient matrix
  // The forward error bound of the values as written, relative to the largest of them, and the
  // significant digits it vouches for; -1 and NaN without a unique answer.
  double forwardError = std::numeric_limits<double>::quiet_NaN();
  int digits = -1;
  ShownMethod method = ShownMethod::kPositional;
  bool valuesShown = false;  // the grid shows the solve's values: residual and digits are theirs
  std::vector<std::uint32_t> pivotUnknowns;
  SystemScaling scaling;
  // Where the rank is uncertain (kUncertainRank): the decision nearest to the tolerance.
  NearestDecision uncertainAt;
  std::vector<ShownPivot> residuePivots;
  std::vector<ShownPivot> smallDataPivots;  // positional pivots of data, small in their column
  std::vector<VerdictWarning> warnings;
  // Where the grid shows it, 0-based among the data cells after the solve.
  std::uint32_t shownRows = 0;
  std::vector<std::uint32_t> freeColumns;        // the columns of freeUnknowns
  std::vector<double> freeValues;                // the value the grid shows for each of them
  std::vector<std::uint32_t> contradictionRows;  // rows that read 0 = b, right-hand side b not 0
  ExtentOutside outside;                         // with kCellsOutside
  // The system judged, as it was before the solve: the answers after the verdict start from it.
  std::shared_ptr<const SystemValues> system;
};

// The parsed values of the system as entered: equations rows of cols doubles, row by row.
struct SystemValues {
  std::uint32_t equations = 0;
  std::uint32_t cols = 0;  // the unknowns and, last, the right-hand side
  std::vector<double> values;
  const double* Row(std::uint32_t i) const { return values.data() + std::size_t{i} * cols; }
};

// The reduced system before its results are written, and where the grid will show each of its
// rows and columns: rows[0, equations) are the equations, rows[equations] the index row
// (0-based variable of each column).
struct ShownSystem {
  static constexpr std::uint32_t kDropped = ResultLayout::kDropped;
  const double* const* rows = nullptr;
  std::uint32_t equations = 0;
  std::uint32_t cols = 0;
  std::vector<ShownPivot> pivots;  // in row order, by row and column of rows; value shown
  ResultLayout layout;             // numbered: where the grid shows each row and column
  ShownMethod method = ShownMethod::kPositional;
};

// The equations rows[0, equations) of a matrix copied into values with each column at the place
// of its variable, as the index row rows[equations] names it: a result solved again is judged
// by the labels its header shows. The rows are shared among the pool's threads.
SystemValues CopySystem(const double* const* rows, std::uint32_t equations, std::uint32_t cols,
                        WorkerPool& pool);

// The verdict on input, whose solve the grid shows as shown (null when the solve stopped
// before its results, as on an overflow): kind, rank, free unknowns and contradictions as plan
// decided them (PlanElimination on the same input); the condition estimate of the pivot block;
// the residual and, for a unique answer, the forward error bound of the values as the grid
// writes them (14 significant digits read back). A positional pivot that elimination changed
// is a rounding residue when it is at most kResidueUnits * max(N, C) * 2^-53 * (|the entry
// loaded| + |the entry loaded - the pivot|), the last a lower bound of the products subtracted
// from it; one it did not change is data, and small when below kSmallPivotShare of the largest
// loaded entry of its column among the rows still to be reduced. Sums are in extended
// precision; the residual's rows are shared among the pool's threads. Never raises.
Verdict JudgeSystem(const SystemValues& input, const EliminationPlan& plan,
                    const ShownSystem* shown, WorkerPool& pool);
// The verdict on input when its reduction by method stopped on an overflow: the same without
// the values, with kStoppedSolve.
Verdict JudgeStoppedSolve(const SystemValues& input, const EliminationPlan& plan,
                          ShownMethod method, WorkerPool& pool);
// The same with the plan made here.
Verdict JudgeSystem(const SystemValues& input, const ShownSystem& shown, WorkerPool& pool);

// The verdict on an empty worksheet: cell (1, 1) is empty.
Verdict EmptyVerdict();
