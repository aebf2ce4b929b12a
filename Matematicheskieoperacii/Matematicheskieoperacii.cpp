#include "Matematicheskieoperacii/Matematicheskieoperacii.h"

#include <cmath>

#include "platform/FloatingPoint.h"

namespace {

// x to the power y as 2^(y log2 x): the exponent y log2 x split into a whole part n and a
// fraction f in [-0.5, 0.5], the fraction raised as (2^f - 1) + 1, and the result scaled by 2^n.
// No caller passes this path.
double PowerThroughLog2(double x, double y) {
  const long double c = static_cast<long double>(y) * std::log2(static_cast<long double>(x));
  const long double n = std::nearbyint(c);
  const long double s = (std::exp2(c - n) - 1.0L) + 1.0L;
  return StoreDouble(std::ldexp(s, static_cast<int>(n)));
}

}  // namespace

double PowerOf(double base, double exponent) {
  if (base == 0.0) return 0.0;
  if (base == 10.0) {
    // Inside the table a whole exponent converts to int exactly; outside it only whole
    // exponents (infinities included) are decided here.
    if (exponent >= kLowestTabledPower && exponent <= kHighestTabledPower) {
      const int k = static_cast<int>(exponent);
      if (k == exponent) return TabledPowerOfTen(k);
    } else if (exponent == std::floor(exponent)) {
      if (exponent > kHighestTabledPower) RaiseOverflow();
      return 0.0;
    }
  }
  return PowerThroughLog2(base, exponent);
}

double AddDigitTimesPlaceExtended(double sum, double place, double digit) {
  return static_cast<double>(static_cast<long double>(place) * digit + sum);
}
