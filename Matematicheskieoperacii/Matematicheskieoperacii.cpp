#include "Matematicheskieoperacii/Matematicheskieoperacii.h"

#include <cmath>

#include "platform/FloatingPoint.h"

namespace {

constexpr int kLowestTabled = -400;
constexpr int kHighestTabled = 308;

constexpr double kPowersOfTen[] = {
#include "Matematicheskieoperacii/PowersOfTen.inc"
};
static_assert(sizeof kPowersOfTen / sizeof kPowersOfTen[0] == kHighestTabled - kLowestTabled + 1);

// 2^(y log2 x): the exponent split into a whole part n and a fraction in [-0.5, 0.5], the
// fraction raised as (2^f - 1) + 1, and the result scaled by 2^n. No caller passes this path.
double PowerThroughLog2(double x, double y) {
  const long double c = static_cast<long double>(y) * std::log2(static_cast<long double>(x));
  const long double n = std::nearbyint(c);
  const long double s = (std::exp2(c - n) - 1.0L) + 1.0L;
  return StoreDouble(std::ldexp(s, static_cast<int>(n)));
}

}  // namespace

double PowerOf(double base, double exponent) {
  if (base == 0.0) return 0.0;
  if (base == 10.0 && exponent == std::floor(exponent)) {
    if (exponent > kHighestTabled) RaiseOverflow();
    if (exponent < kLowestTabled) return 0.0;
    return kPowersOfTen[static_cast<int>(exponent) - kLowestTabled];
  }
  return PowerThroughLog2(base, exponent);
}

std::int32_t FloorToInt(double x) { return static_cast<std::int32_t>(std::floor(x)); }
