#include "Unit1/VerdictBounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Unit1/ConditionEstimate.h"
#include "Unit1/Verdict.h"

namespace {

using Real = long double;
using Vector = std::vector<Real>;

// A_B^-1 of the block in pivot order, A_B = R^-1 S C^-1 with S the scaled block and R, C the
// powers of two of its rows and columns: A_B^-1 = C S^-1 R, and A_B^-T = R S^-T C.
class BlockInverse {
 public:
  explicit BlockInverse(const EliminationPlan& plan) : plan_(plan), n_(plan.Rank()) {}

  std::uint32_t Size() const { return n_; }
  void Apply(Vector& x) const {
    ScaleByRows(x);
    SolveLuIn(plan_.factors.data(), n_, x);
    ScaleByColumns(x);
  }
  void ApplyTransposed(Vector& x) const {
    ScaleByColumns(x);
    SolveLuTransposedIn(plan_.factors.data(), n_, x);
    ScaleByRows(x);
  }

 private:
  void ScaleByRows(Vector& x) const {
    for (std::uint32_t k = 0; k < n_; ++k) {
      x[k] = std::ldexp(x[k], plan_.scaling.rowExponents[plan_.pivotRows[k]]);
    }
  }
  void ScaleByColumns(Vector& x) const {
    for (std::uint32_t k = 0; k < n_; ++k) {
      x[k] = std::ldexp(x[k], plan_.scaling.columnExponents[plan_.pivotUnknowns[k]]);
    }
  }

  const EliminationPlan& plan_;
  const std::uint32_t n_;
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
