#include "Unit1/ConditionEstimate.h"

#include <cmath>
#include <cstddef>

namespace {

double Norm1(const std::vector<double>& x) {
  long double sum = 0;
  for (const double v : x) sum += std::fabs(v);
  return static_cast<double>(sum);
}

// The signs of x, +1 for 0; true when they are those of previous already.
bool TakeSigns(const std::vector<double>& x, std::vector<double>& signs) {
  bool same = true;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double sign = x[i] < 0 ? -1.0 : 1.0;
    same = same && signs[i] == sign;
    signs[i] = sign;
  }
  return same;
}

std::size_t LargestMagnitude(const std::vector<double>& x) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < x.size(); ++i) {
    if (std::fabs(x[i]) > std::fabs(x[best])) best = i;
  }
  return best;
}

}  // namespace

void SolveLu(const LuFactors& factors, std::vector<double>& x) {
  const std::uint32_t n = factors.n;
  // In place: L z = x for the intermediate z, then U y = z for the result y, each row a dot
  // product over a contiguous stretch of the factors.
  for (std::uint32_t i = 1; i < n; ++i) {
    const double* row = factors.lu.data() + std::size_t{i} * n;
    double sum = 0.0;
    for (std::uint32_t k = 0; k < i; ++k) sum += row[k] * x[k];
    x[i] -= sum;
  }
  for (std::uint32_t i = n; i-- > 0;) {
    const double* row = factors.lu.data() + std::size_t{i} * n;
    double sum = 0.0;
    for (std::uint32_t k = i + 1; k < n; ++k) sum += row[k] * x[k];
    x[i] = (x[i] - sum) / row[i];
  }
}

void SolveLuTransposed(const LuFactors& factors, std::vector<double>& x) {
  const std::uint32_t n = factors.n;
  // In place: U^T w = x for the intermediate w by columns of U^T, that is rows of U; then
  // L^T y = w for the result y the same way.
  for (std::uint32_t k = 0; k < n; ++k) {
    const double* row = factors.lu.data() + std::size_t{k} * n;
    x[k] /= row[k];
    const double w = x[k];
    for (std::uint32_t l = k + 1; l < n; ++l) x[l] -= row[l] * w;
  }
  for (std::uint32_t k = n; k-- > 1;) {
    const double* row = factors.lu.data() + std::size_t{k} * n;
    const double y = x[k];
    for (std::uint32_t i = 0; i < k; ++i) x[i] -= row[i] * y;
  }
}

double EstimateInverseNorm1(const LuFactors& factors) {
  const std::uint32_t n = factors.n;
  if (n == 0) return 0.0;
  std::vector<double> x(n, 1.0 / n);
  SolveLu(factors, x);
  if (n == 1) return std::fabs(x[0]);
  double estimate = Norm1(x);
  std::vector<double> signs(n, 0.0);
  TakeSigns(x, signs);
  std::vector<double> z = signs;
  SolveLuTransposed(factors, z);
  std::size_t j = LargestMagnitude(z);
  constexpr int kMaxIterations = 5;
  for (int iteration = 2; iteration <= kMaxIterations; ++iteration) {
    x.assign(n, 0.0);
    x[j] = 1.0;
    SolveLu(factors, x);
    const double previous = estimate;
    estimate = Norm1(x);
    // Stop when the signs repeat (the next step would change nothing) or the estimate stalls.
    if (TakeSigns(x, signs) || estimate <= previous) {
      estimate = std::fmax(estimate, previous);
      break;
    }
    z = signs;
    SolveLuTransposed(factors, z);
    const std::size_t last = j;
    j = LargestMagnitude(z);
    if (std::fabs(z[last]) == std::fabs(z[j])) break;
  }
  // A vector of alternating signs and growing size catches matrices that fool the iteration.
  for (std::uint32_t i = 0; i < n; ++i) {
    const double size = 1.0 + static_cast<double>(i) / (n - 1);
    x[i] = i % 2 == 0 ? size : -size;
  }
  SolveLu(factors, x);
  const double alternative = 2.0 * Norm1(x) / (3.0 * n);
  return std::fmax(estimate, alternative);
}
