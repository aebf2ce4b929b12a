/*
 * Derives power-of-two exponents for the equations and then for the unknowns. Columns are measured
 * on row-scaled values, so the row exponents must be complete first. The input is only read.
 */
#include "Unit1/Equilibration.h"

#include <algorithm>
#include <cmath>

#include "Unit1/Verdict.h"

int UnitExponent(long double magnitude) {
  // The negated comparison also catches NaN.
  if (!(magnitude > 0) || !std::isfinite(magnitude)) return 0;
  int exponent = 0;
  std::frexp(magnitude, &exponent);  // magnitude = f * 2^exponent, f in [0.5, 1)
  // For 3, frexp gives 0.75 * 2^2, so the result is -1 and 3 * 2^-1 = 1.5.
  return 1 - exponent;
}

SystemScaling EquilibrationOf(const SystemValues& input) {
  SystemScaling scaling;
  const std::uint32_t unknowns = input.cols == 0 ? 0 : input.cols - 1;
  scaling.rowExponents.resize(input.equations);
  for (std::uint32_t i = 0; i < input.equations; ++i) {
    const double* row = input.Row(i);
    double largest = 0;
    for (std::uint32_t j = 0; j < input.cols; ++j) largest = std::max(largest, std::fabs(row[j]));
    scaling.rowExponents[i] = UnitExponent(largest);
  }
  std::vector<long double> largest(unknowns, 0.0L);
  for (std::uint32_t i = 0; i < input.equations; ++i) {
    const double* row = input.Row(i);
    // Extended because the smallest subnormal needs 2^1074, beyond a double's range.
    const long double factor = std::ldexp(1.0L, scaling.rowExponents[i]);  // exact
    for (std::uint32_t j = 0; j < unknowns; ++j) {
      largest[j] = std::max(largest[j], std::fabs(row[j] * factor));
    }
  }
  scaling.columnExponents.resize(unknowns);
  for (std::uint32_t j = 0; j < unknowns; ++j)
    scaling.columnExponents[j] = UnitExponent(largest[j]);
  scaling.tolerance = std::max(input.equations, input.cols) * 0x1p-52L;
  return scaling;
}
