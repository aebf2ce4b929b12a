// The 1-norm of an inverse, estimated from an LU factorisation with a few solves instead of
// the inverse itself: Hager's method with Higham's refinements (at most five iterations and an
// alternating-sign test vector), which is exact for most matrices and rarely low by more than
// a factor of three. The same estimate serves any operator given by its products with a vector
// and with its transpose (EstimateNorm1), in doubles or in extended precision.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// The factors of an n x n matrix B with its rows permuted by P, P B = L U, as one row-major
// array: the lower triangle L (unit diagonal, not stored) below the diagonal, the upper triangle U
// on and above it. U's diagonal must have no zero.
struct LuFactors {
  std::uint32_t n = 0;
  std::vector<double> lu;
  double At(std::uint32_t row, std::uint32_t col) const {
    return lu[static_cast<std::size_t>(row) * n + col];
  }
};

// x := (L U)^-1 x and x := (L U)^-T x; x has n entries.
void SolveLu(const LuFactors& factors, std::vector<double>& x);
void SolveLuTransposed(const LuFactors& factors, std::vector<double>& x);

// An estimate (a lower bound, usually exact) of |(L U)^-1|_1; 0 for n = 0. Infinite or NaN
// when a solve overflows.
// Examples: L U = diag(2, 4) -> 0.5; L U = [[1, 1], [0, 1]] -> 2.
double EstimateInverseNorm1(const LuFactors& factors);

// The same solves on factors of any precision, lu row-major n x n as in LuFactors.
template <class Real>
void SolveLuIn(const Real* lu, std::uint32_t n, std::vector<Real>& x) {
  // In place: L z = x for the intermediate z, then U y = z for the result y, each row a dot
  // product over a contiguous stretch of the factors.
  for (std::uint32_t i = 1; i < n; ++i) {
    const Real* row = lu + std::size_t{i} * n;
    Real sum = 0;
    for (std::uint32_t k = 0; k < i; ++k) sum += row[k] * x[k];
    x[i] -= sum;
  }
  for (std::uint32_t i = n; i-- > 0;) {
    const Real* row = lu + std::size_t{i} * n;
    Real sum = 0;
    for (std::uint32_t k = i + 1; k < n; ++k) sum += row[k] * x[k];
    x[i] = (x[i] - sum) / row[i];
  }
}

template <class Real>
void SolveLuTransposedIn(const Real* lu, std::uint32_t n, std::vector<Real>& x) {
  // In place: U^T w = x for the intermediate w by columns of U^T, that is rows of U; then
  // L^T y = w for the result y the same way.
  for (std::uint32_t k = 0; k < n; ++k) {
    const Real* row = lu + std::size_t{k} * n;
    x[k] /= row[k];
    const Real w = x[k];
    for (std::uint32_t l = k + 1; l < n; ++l) x[l] -= row[l] * w;
  }
  for (std::uint32_t k = n; k-- > 1;) {
    const Real* row = lu + std::size_t{k} * n;
    const Real y = x[k];
    for (std::uint32_t i = 0; i < k; ++i) x[i] -= row[i] * y;
  }
}

namespace condition_estimate {

template <class Real>
Real Norm1(const std::vector<Real>& x) {
  long double sum = 0;
  for (const Real v : x) sum += std::fabs(v);
  return static_cast<Real>(sum);
}

// The signs of x, +1 for 0; true when they are those of previous already.
template <class Real>
bool TakeSigns(const std::vector<Real>& x, std::vector<Real>& signs) {
  bool same = true;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const Real sign = x[i] < 0 ? -1 : 1;
    same = same && signs[i] == sign;
    signs[i] = sign;
  }
  return same;
}

template <class Real>
std::size_t LargestMagnitude(const std::vector<Real>& x) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < x.size(); ++i) {
    if (std::fabs(x[i]) > std::fabs(x[best])) best = i;
  }
  return best;
}

}  // namespace condition_estimate

// An estimate (a lower bound, usually exact) of |M|_1 for the n x n operator M, given
// apply(x): x := M x and applyTransposed(x): x := M^T x; 0 for n = 0.
template <class Real, class Apply, class ApplyTransposed>
Real EstimateNorm1(std::uint32_t n, Apply&& apply, ApplyTransposed&& applyTransposed) {
  using namespace condition_estimate;
  if (n == 0) return 0;
  std::vector<Real> x(n, Real{1} / n);
  apply(x);
  if (n == 1) return std::fabs(x[0]);
  Real estimate = Norm1(x);
  std::vector<Real> signs(n, 0);
  TakeSigns(x, signs);
  std::vector<Real> z = signs;
  applyTransposed(z);
  std::size_t j = LargestMagnitude(z);
  constexpr int kMaxIterations = 5;
  for (int iteration = 2; iteration <= kMaxIterations; ++iteration) {
    x.assign(n, 0);
    x[j] = 1;
    apply(x);
    const Real previous = estimate;
    estimate = Norm1(x);
    // Stop when the signs repeat (the next step would change nothing) or the estimate stalls.
    if (TakeSigns(x, signs) || estimate <= previous) {
      estimate = std::fmax(estimate, previous);
      break;
    }
    z = signs;
    applyTransposed(z);
    const std::size_t last = j;
    j = LargestMagnitude(z);
    if (std::fabs(z[last]) == std::fabs(z[j])) break;
  }
  // A vector of alternating signs and growing size catches matrices that fool the iteration.
  for (std::uint32_t i = 0; i < n; ++i) {
    const Real size = 1 + static_cast<Real>(i) / (n - 1);
    x[i] = i % 2 == 0 ? size : -size;
  }
  apply(x);
  const Real alternative = 2 * Norm1(x) / (3 * static_cast<Real>(n));
  return std::fmax(estimate, alternative);
}
