#include "Vvodchisel/Vvodchisel.h"

#include <algorithm>
#include <cmath>

#include "Preobrazovaniechisel/FormatFixed.h"
#include "Preobrazovaniechisel/FormatScaled.h"

namespace {

constexpr std::uint32_t kTextBuffer = 400;
// The decimal exponents written in the fixed form.
constexpr std::int32_t kLowestFixedExponent = -5;
constexpr std::int32_t kHighestFixedExponent = 9;

}  // namespace

std::string IntToText(std::int32_t v) {
  char buffer[kTextBuffer];
  const std::uint32_t n = FormatFixed(buffer, kTextBuffer, static_cast<double>(v), 1, 0);
  return std::string(buffer, n);
}

std::string NumberToText(double value, std::int32_t intDigits, std::int32_t fracDigits,
                         bool scientific, bool keepZeros) {
  char buffer[kTextBuffer];
  std::uint32_t n = FormatScaled(buffer, kTextBuffer, value, intDigits, fracDigits, scientific);
  if (!keepZeros) n = TrimNumberText(buffer, n);
  return std::string(buffer, n);
}

std::string FormatNumber(double value, std::int32_t significantDigits) {
  const std::int32_t c = std::min(significantDigits, kMaxSignificantDigits);
  const std::int32_t d = DecimalExponent(std::fabs(value));
  if (d > kHighestFixedExponent || d < kLowestFixedExponent) {
    return NumberToText(value, 1, c - 1, true, false);
  }
  return NumberToText(value, d, c - d, false, false);
}
