/*
 * Applies the header's templates to factors stored in doubles; the norm estimate runs on the two
 * solves, each of which overwrites its vector.
 */
#include "Unit1/ConditionEstimate.h"

void SolveLu(const LuFactors& factors, std::vector<double>& x) {
  SolveLuIn(factors.lu.data(), factors.n, x);
}

void SolveLuTransposed(const LuFactors& factors, std::vector<double>& x) {
  SolveLuTransposedIn(factors.lu.data(), factors.n, x);
}

double EstimateInverseNorm1(const LuFactors& factors) {
  return EstimateNorm1<double>(
      factors.n, [&](std::vector<double>& x) { SolveLu(factors, x); },
      [&](std::vector<double>& x) { SolveLuTransposed(factors, x); });
}
