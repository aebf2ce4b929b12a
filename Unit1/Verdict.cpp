#include "Unit1/Verdict.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Unit1/Eliminate.h"
#include "Unit1/ParseCellNumber.h"
#include "Unit1/VerdictBounds.h"
#include "Vvodchisel/Vvodchisel.h"
#include "platform/WorkerPool.h"

namespace {

// Rows below which the threads would take longer to start than to copy or sum.
constexpr std::uint64_t kMinEntriesPerPart = 4096;

// Rows of the input a part takes at least, in entries.
std::uint64_t RowEntries(std::uint32_t rows, std::uint32_t cols) {
  return std::uint64_t{rows} * cols;
}

struct Norms {
  long double coefficients = 0;  // |A| in the infinity norm, A the coefficients
  long double augmented = 0;     // |[A b]|, with the right-hand side b as the last column
  long double rightSide = 0;     // |b|
};

Norms NormsOf(const SystemValues& input) {
  Norms norms;
  const std::uint32_t unknowns = input.cols - 1;
  for (std::uint32_t i = 0; i < input.equations; ++i) {
    const double* row = input.Row(i);
    long double sum = 0;
    for (std::uint32_t j = 0; j < unknowns; ++j) sum += std::fabs(row[j]);
    const long double b = std::fabs(row[unknowns]);
    norms.coefficients = std::max(norms.coefficients, sum);
    norms.augmented = std::max(norms.augmented, sum + b);
    norms.rightSide = std::max(norms.rightSide, b);
  }
  return norms;
}

// A value as the grid writes it: its text of 14 significant digits read back.
double AsWritten(double value) {
  char text[kNumberTextSize];
  FormatNumberText(text, value, 14);
  double written = value;
  if (ParseCellNumber(written, text, false) != kParseOk) return value;
  return written;
}

// The solution the grid shows: each pivot row's right-hand side for its unknown, 0 for the
// rest. The right-hand side is the column whose index entry is the last variable.
std::vector<long double> ShownSolution(const ShownSystem& shown) {
  const std::uint32_t unknowns = shown.cols - 1;
  std::vector<long double> x(unknowns, 0.0L);
  const double* index = shown.rows[shown.equations];
  std::uint32_t rhs = unknowns;
  for (std::uint32_t j = 0; j < shown.cols; ++j) {
    if (index[j] == static_cast<double>(unknowns)) rhs = j;
  }
  for (const ShownPivot& pivot : shown.pivots) {
    if (pivot.variable < unknowns) x[pivot.variable] = AsWritten(shown.rows[pivot.row][rhs]);
  }
  return x;
}

double Residual(const SystemValues& input, const std::vector<long double>& x, const Norms& norms,
                WorkerPool& pool) {
  const std::uint32_t unknowns = input.cols - 1;
  std::vector<long double> misses(input.equations, 0.0L);
  const unsigned parts =
      PartsFor(pool, RowEntries(input.equations, input.cols), kMinEntriesPerPart);
  ForEachRow(pool, parts, input.equations, [&](std::uint32_t i) {
    const double* row = input.Row(i);
    long double sum = 0;
    for (std::uint32_t j = 0; j < unknowns; ++j) sum += row[j] * x[j];
    misses[i] = std::fabs(sum - row[unknowns]);
  });
  long double largest = 0;
  for (const long double miss : misses) largest = std::max(largest, miss);
  long double xNorm = 0;
  for (const long double v : x) xNorm = std::max(xNorm, std::fabs(v));
  const long double scale = norms.coefficients * xNorm + norms.rightSide;
  if (largest == 0) return 0.0;
  return static_cast<double>(largest / scale);
}

// The shown rows that read 0 = b: every coefficient 0, the right-hand side b not 0.
std::vector<std::uint32_t> RowsReadingZeroIsB(const ShownSystem& shown) {
  const double* index = shown.rows[shown.equations];
  const double last = static_cast<double>(shown.cols - 1);
  std::vector<std::uint32_t> found;
  for (std::uint32_t i = 0; i < shown.equations; ++i) {
    if (shown.layout.shownRow[i] == ShownSystem::kDropped) continue;
    bool zero = true;
    bool rhs = false;
    for (std::uint32_t j = 0; j < shown.cols; ++j) {
      if (index[j] == last) {
        rhs = shown.rows[i][j] != 0.0;
      } else if (shown.rows[i][j] != 0.0) {
        zero = false;
      }
    }
    if (zero && rhs) found.push_back(shown.layout.shownRow[i]);
  }
  return found;
}

std::vector<std::uint32_t> ShownColumnsOf(const ShownSystem& shown,
                                          const std::vector<std::uint32_t>& variables) {
  const double* index = shown.rows[shown.equations];
  std::vector<std::uint32_t> columns;
  for (const std::uint32_t variable : variables) {
    for (std::uint32_t j = 0; j < shown.cols; ++j) {
      if (index[j] == static_cast<double>(variable)) columns.push_back(shown.layout.shownCol[j]);
    }
  }
  return columns;
}

// Where each column of a matrix goes so that column v holds variable v, by the index row;
// empty when the columns are in order already (or the row is no permutation of 0 to cols - 1).
std::vector<std::uint32_t> VariablePlaces(const double* indexRow, std::uint32_t cols) {
  std::vector<std::uint32_t> place(cols);
  std::vector<bool> seen(cols, false);
  bool inOrder = true;
  for (std::uint32_t j = 0; j < cols; ++j) {
    const double v = indexRow[j];
    if (!(v >= 0 && v < cols) || seen[static_cast<std::uint32_t>(v)]) return {};
    place[j] = static_cast<std::uint32_t>(v);
    seen[place[j]] = true;
    inOrder = inOrder && place[j] == j;
  }
  if (inOrder) return {};
  return place;
}

}  // namespace

SystemValues CopySystem(const double* const* rows, std::uint32_t equations, std::uint32_t cols,
                        WorkerPool& pool) {
  SystemValues copy;
  copy.equations = equations;
  copy.cols = cols;
  copy.values.resize(std::size_t{equations} * cols);
  const std::vector<std::uint32_t> place = VariablePlaces(rows[equations], cols);
  const unsigned parts = PartsFor(pool, RowEntries(equations, cols), kMinEntriesPerPart);
  ForEachRow(pool, parts, equations, [&](std::uint32_t i) {
    double* out = copy.values.data() + std::size_t{i} * cols;
    if (place.empty()) {
      std::memcpy(out, rows[i], sizeof(double) * cols);
      return;
    }
    for (std::uint32_t j = 0; j < cols; ++j) out[place[j]] = rows[i][j];
  });
  return copy;
}

Verdict EmptyVerdict() {
  Verdict verdict;
  verdict.warnings.push_back(VerdictWarning::kEmptyExtent);
  return verdict;
}

namespace {

void TakeResult(Verdict& verdict, const EliminationPlan& plan) {
  verdict.rank = plan.Rank();
  verdict.pivotUnknowns = plan.pivotUnknowns;
  std::sort(verdict.pivotUnknowns.begin(), verdict.pivotUnknowns.end());
  verdict.scaling = plan.scaling;
  verdict.contradictions = plan.contradictions;
  if (!verdict.contradictions.empty()) {
    verdict.kind = SolutionKind::kNone;
  } else if (verdict.rank < verdict.unknowns) {
    verdict.kind = SolutionKind::kInfinite;
    for (std::uint32_t j = 0; j < verdict.unknowns; ++j) {
      if (!std::binary_search(verdict.pivotUnknowns.begin(), verdict.pivotUnknowns.end(), j)) {
        verdict.freeUnknowns.push_back(j);
      }
    }
  } else {
    verdict.kind = SolutionKind::kUnique;
  }
}

// The decision nearest to the tolerance, when one is near enough to make the rank uncertain.
void TakeUncertainty(Verdict& verdict, const EliminationPlan& plan) {
  const bool small = plan.SmallPivotUncertain();
  const bool refused = plan.RefusalUncertain();
  if (!small && !refused) return;
  // Of the two, the one the nearer to the tolerance by ratio.
  const long double tolerance = plan.scaling.tolerance;
  const bool takeRefused = refused && (!small || tolerance / plan.largestRefused.magnitude <
                                                     plan.smallestPivot.magnitude / tolerance);
  verdict.uncertainAt = takeRefused ? plan.largestRefused : plan.smallestPivot;
  verdict.warnings.push_back(VerdictWarning::kUncertainRank);
}

// The loaded entry of a positional pivot, and the largest loaded magnitude of its column among
// the equations not yet pivoted when it was taken.
struct PivotSource {
  double loaded = 0;
  double largestBelow = 0;
};

PivotSource SourceOf(const SystemValues& input, const std::vector<ShownPivot>& pivots,
                     std::size_t k) {
  const ShownPivot& pivot = pivots[k];
  std::vector<bool> taken(input.equations, false);
  for (std::size_t q = 0; q < k; ++q) taken[pivots[q].equation] = true;
  PivotSource source;
  source.loaded = input.Row(pivot.equation)[pivot.variable];
  for (std::uint32_t i = 0; i < input.equations; ++i) {
    if (!taken[i]) {
      source.largestBelow = std::max(source.largestBelow, std::fabs(input.Row(i)[pivot.variable]));
    }
  }
  return source;
}

// Residue or data, for each pivot the positional reduction took.
void JudgePositionalPivots(Verdict& verdict, const SystemValues& input, const ShownSystem& shown) {
  const long double units =
      Verdict::kResidueUnits * std::max(input.equations, input.cols) * 0x1p-53L;
  for (std::size_t k = 0; k < shown.pivots.size(); ++k) {
    ShownPivot where = shown.pivots[k];
    if (where.variable >= verdict.unknowns || where.equation >= input.equations) continue;
    const PivotSource source = SourceOf(input, shown.pivots, k);
    const long double p = std::fabs(static_cast<long double>(where.value));
    where.row = shown.layout.shownRow[where.row];
    where.col = shown.layout.shownCol[where.col];
    if (where.value != source.loaded) {
      const long double from = std::fabs(static_cast<long double>(source.loaded)) +
                               std::fabs(static_cast<long double>(source.loaded) - where.value);
      if (p <= units * from) verdict.residuePivots.push_back(where);
    } else if (p < Verdict::kSmallPivotShare * source.largestBelow) {
      verdict.smallDataPivots.push_back(where);
    }
  }
  if (!verdict.residuePivots.empty()) verdict.warnings.push_back(VerdictWarning::kResiduePivot);
  if (!verdict.smallDataPivots.empty()) {
    verdict.warnings.push_back(VerdictWarning::kSmallDataPivot);
  }
}

// The residual and, for a unique answer, the digits of the values the grid writes.
void JudgeShownValues(Verdict& verdict, const SystemValues& input, const EliminationPlan& plan,
                      const ShownSystem& shown, WorkerPool& pool) {
  const std::vector<long double> x = ShownSolution(shown);
  verdict.residual = Residual(input, x, NormsOf(input), pool);
  if (verdict.kind == SolutionKind::kUnique) {
    verdict.forwardError = ForwardErrorBound(input, plan, x);
    verdict.digits = ClaimedDigits(verdict.forwardError);
  }
  verdict.freeColumns = ShownColumnsOf(shown, verdict.freeUnknowns);
  for (const std::uint32_t j : verdict.freeUnknowns) {
    verdict.freeValues.push_back(static_cast<double>(x[j]));
  }
  if (verdict.kind == SolutionKind::kNone) verdict.contradictionRows = RowsReadingZeroIsB(shown);
}

}  // namespace

Verdict JudgeSystem(const SystemValues& input, const EliminationPlan& plan,
                    const ShownSystem* shown, WorkerPool& pool) {
  if (input.equations == 0 || input.cols == 0) return EmptyVerdict();
  Verdict verdict;
  verdict.equations = input.equations;
  verdict.unknowns = input.cols - 1;
  TakeResult(verdict, plan);
  verdict.condition = BlockCondition(input, plan);
  verdict.conditionOfAll = verdict.rank == verdict.equations && verdict.rank == verdict.unknowns;
  if (shown != nullptr) {
    verdict.method = shown->method;
    verdict.valuesShown = true;
    verdict.shownRows = shown->layout.shownRows;
    JudgeShownValues(verdict, input, plan, *shown, pool);
    if (shown->method == ShownMethod::kPositional) JudgePositionalPivots(verdict, input, *shown);
  }
  TakeUncertainty(verdict, plan);
  if (shown != nullptr && verdict.kind != SolutionKind::kNone &&
      !(verdict.residual <= Verdict::kLargeResidual)) {
    verdict.warnings.push_back(VerdictWarning::kLargeResidual);
  }
  // A badly scaled system has a large condition number whose values may still be right: where
  // the error bound vouches for them, the warning would say a false thing.
  const bool vouched = verdict.digits > Verdict::kVouchedDigits;
  if (!(verdict.condition <= Verdict::kIllConditioned) && !std::isnan(verdict.condition) &&
      !vouched) {
    verdict.warnings.push_back(VerdictWarning::kIllConditioned);
  }
  return verdict;
}

Verdict JudgeSystem(const SystemValues& input, const ShownSystem& shown, WorkerPool& pool) {
  if (input.equations == 0 || input.cols == 0) return EmptyVerdict();
  return JudgeSystem(input, PlanElimination(input, pool), &shown, pool);
}

Verdict JudgeStoppedSolve(const SystemValues& input, const EliminationPlan& plan,
                          ShownMethod method, WorkerPool& pool) {
  Verdict verdict = JudgeSystem(input, plan, nullptr, pool);
  verdict.method = method;
  if (verdict.kind != SolutionKind::kEmpty) {
    verdict.warnings.insert(verdict.warnings.begin(), VerdictWarning::kStoppedSolve);
  }
  return verdict;
}
