#include "Unit1/VerdictBounds.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "Unit1/ConditionEstimate.h"
#include "Unit1/Verdict.h"

namespace {

using Real = long double;
using Vector = std::vector<Real>;

// A_B^-1 of the block in pivot order, A_B = R^-1 S C^-1 with S the scaled block and R, C the
// powers of two of its rows and columns: A_B^-1 = C S^-1 R, and A_B^-T = R S^-T C. The solves
// with S run in doubles, a quarter of the time, unless their values leave the doubles' range.
class BlockInverse {
 public:
  explicit BlockInverse(const EliminationPlan& plan)
      : plan_(plan), n_(plan.Rank()), factors_(plan.factors.begin(), plan.factors.end()) {
    // Exact powers of two, multiplied instead of applied with ldexp each time.
    for (std::uint32_t k = 0; k < n_; ++k) {
      rowScales_.push_back(std::ldexp(1.0L, plan.scaling.rowExponents[plan.pivotRows[k]]));
      columnScales_.push_back(
          std::ldexp(1.0L, plan.scaling.columnExponents[plan.pivotUnknowns[k]]));
    }
  }

  std::uint32_t Size() const { return n_; }
  void Apply(Vector& x) const {
    ScaleByRows(x);
    Solve(x, false);
    ScaleByColumns(x);
  }
  void ApplyTransposed(Vector& x) const {
    ScaleByColumns(x);
    Solve(x, true);
    ScaleByRows(x);
  }

 private:
  void Solve(Vector& x, bool transposed) const {
    std::vector<double> y(x.begin(), x.end());
    transposed ? SolveLuTransposedIn(factors_.data(), n_, y) : SolveLuIn(factors_.data(), n_, y);
    const bool finite = std::all_of(y.begin(), y.end(), [](double v) { return std::isfinite(v); });
    const bool exact = std::all_of(x.begin(), x.end(), [](long double v) {
      return v == 0 || (std::fabs(v) >= DBL_MIN && std::fabs(v) <= DBL_MAX);
    });
    if (finite && exact) {
      std::copy(y.begin(), y.end(), x.begin());
    } else if (transposed) {
      SolveLuTransposedIn(plan_.factors.data(), n_, x);
    } else {
      SolveLuIn(plan_.factors.data(), n_, x);
    }
  }
  void ScaleByRows(Vector& x) const {
    for (std::uint32_t k = 0; k < n_; ++k) x[k] *= rowScales_[k];
  }
  void ScaleByColumns(Vector& x) const {
    for (std::uint32_t k = 0; k < n_; ++k) x[k] *= columnScales_[k];
  }

  const EliminationPlan& plan_;
  const std::uint32_t n_;
  const std::vector<double> factors_;
  std::vector<long double> rowScales_;
  std::vector<long double> columnScales_;
};

}  // namespace

double BlockCondition(const SystemValues& input, const EliminationPlan& plan) {
  const std::uint32_t rank = plan.Rank();
  if (rank == 0) return std::numeric_limits<double>::quiet_NaN();
  Real norm = 0;
  for (const std::uint32_t unknown : plan.pivotUnknowns) {
    Real sum = 0;
    for (const std::uint32_t row : plan.pivotRows) sum += std::fabs(input.Row(row)[unknown]);
    norm = std::max(norm, sum);
  }
  const BlockInverse inverse(plan);
  const Real inverseNorm = EstimateNorm1<Real>(
      rank, [&](Vector& x) { inverse.Apply(x); }, [&](Vector& x) { inverse.ApplyTransposed(x); });
  return static_cast<double>(norm * inverseNorm);
}

double ForwardErrorBound(const SystemValues& input, const EliminationPlan& plan,
                         const std::vector<long double>& x) {
  const std::uint32_t n = plan.Rank();
  const std::uint32_t unknowns = input.cols - 1;
  // w = |r| + (n + 1) eps (|A_B| |x| + |b_B|) per pivot row, in pivot order.
  Vector w(n);
  const Real eps = (n + 1) * 0x1p-53L;
  for (std::uint32_t k = 0; k < n; ++k) {
    const double* row = input.Row(plan.pivotRows[k]);
    Real sum = row[unknowns];
    Real magnitudes = std::fabs(static_cast<Real>(row[unknowns]));
    for (std::uint32_t j = 0; j < unknowns; ++j) {
      sum -= row[j] * x[j];
      magnitudes += std::fabs(row[j] * x[j]);
    }
    w[k] = std::fabs(sum) + eps * magnitudes;
  }
  // |A_B^-1 W|inf = |W A_B^-T|_1, W = diag(w): estimated from its products as the condition is.
  const BlockInverse inverse(plan);
  const Real numerator = EstimateNorm1<Real>(
      n,
      [&](Vector& v) {
        inverse.ApplyTransposed(v);
        for (std::uint32_t k = 0; k < n; ++k) v[k] *= w[k];
      },
      [&](Vector& v) {
        for (std::uint32_t k = 0; k < n; ++k) v[k] *= w[k];
        inverse.Apply(v);
      });
  Real largest = 0;
  for (const Real v : x) largest = std::max(largest, std::fabs(v));
  if (largest == 0) return numerator == 0 ? 0.0 : std::numeric_limits<double>::infinity();
  return static_cast<double>(numerator / largest);
}

int ClaimedDigits(double bound) {
  if (!(bound < 1)) return 0;
  if (bound <= 0) return 14;
  const double digits = std::floor(-std::log10(bound)) - 1;
  return static_cast<int>(std::clamp(digits, 0.0, 14.0));
}
