#include "Preobrazovaniechisel/DecimalExponent.h"

#include <array>

#include "Matematicheskieoperacii/Matematicheskieoperacii.h"

namespace {

constexpr long double kEstimateThreshold = 0.9L;

// The estimate of DecimalExponent from the binary exponent e2: e2 × log10 2 in extended
// precision, rounded to single precision, its floor, and one more when the fraction is above
// the threshold.
constexpr std::int32_t EstimateFromBinaryExponent(std::int32_t e2) {
  const float x = static_cast<float>(e2 * kLog10Of2);
  std::int32_t a = FloorToInt(x);
  if (static_cast<long double>(x) - a > kEstimateThreshold) ++a;
  return a;
}

// The estimate depends on the 11-bit exponent field alone, so it is worked out once for each,
// by the compiler in the same extended and single precision.
constexpr std::int32_t kExponentFields = 2048;
constexpr std::int32_t kExponentBias = 1023;
constexpr auto kDecimalEstimates = [] {
  std::array<std::int16_t, kExponentFields> table{};
  for (std::int32_t field = 0; field < kExponentFields; ++field) {
    table[static_cast<std::size_t>(field)] =
        static_cast<std::int16_t>(EstimateFromBinaryExponent(field - kExponentBias));
  }
  return table;
}();

std::int32_t DecimalEstimate(std::int32_t e2) {
  return kDecimalEstimates[static_cast<std::size_t>(e2 + kExponentBias)];
}

}  // namespace

std::int32_t DecimalExponent(double v) {
  const std::int32_t a = DecimalEstimate(BinaryExponent(v));
  return TabledPowerOfTen(a) <= v ? a + 1 : a;
}
