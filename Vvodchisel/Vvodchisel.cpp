#include "Vvodchisel/Vvodchisel.h"

#include <algorithm>
#include <cmath>

#include "Preobrazovaniechisel/FormatExtreme.h"
#include "Preobrazovaniechisel/FormatFixed.h"
#include "Preobrazovaniechisel/FormatScaled.h"
#include "Preobrazovaniechisel/NumberChars.h"

namespace {

constexpr std::uint32_t kTextBuffer = kNumberTextSize;
// The decimal exponents written in the fixed form.
constexpr std::int32_t kLowestFixedExponent = -5;
constexpr std::int32_t kHighestFixedExponent = 9;

// NumberToText into a buffer of kTextBuffer bytes; the length of the text.
std::uint32_t WriteNumberText(char* buffer, double value, std::int32_t intDigits,
                              std::int32_t fracDigits, bool scientific, bool keepZeros) {
  std::uint32_t n = FormatScaled(buffer, kTextBuffer, value, intDigits, fracDigits, scientific);
  if (keepZeros) return n;
  // The fixed form's layout tells where its separator is.
  return scientific ? TrimNumberText(buffer, n) : TrimFixedText(buffer, n, fracDigits);
}

}  // namespace

std::string IntToText(std::int32_t v) {
  char buffer[kTextBuffer];
  const std::uint32_t n = FormatFixed(buffer, kTextBuffer, static_cast<double>(v), 1, 0);
  return std::string(buffer, n);
}

std::string NumberToText(double value, std::int32_t intDigits, std::int32_t fracDigits,
                         bool scientific, bool keepZeros) {
  char buffer[kTextBuffer];
  const std::uint32_t n =
      WriteNumberText(buffer, value, intDigits, fracDigits, scientific, keepZeros);
  return std::string(buffer, n);
}

std::uint32_t FormatNumberText(char* buffer, double value, std::int32_t significantDigits) {
  if (value == 0) {
    // Either zero, in any digit count: the scientific form's zero mantissa, trimmed to "0".
    buffer[0] = NumberChars.zeroChar;
    buffer[1] = '\0';
    return 1;
  }
  const std::int32_t c = std::min(significantDigits, kMaxSignificantDigits);
  const std::int32_t d = DecimalExponent(std::fabs(value));
  if (d > kHighestFixedExponent || d < kLowestFixedExponent) {
    // The scaled form replaces the largest values and cuts the smallest ones' digits.
    if (ScientificLosesDigits(std::fabs(value), d, c)) {
      return TrimNumberText(buffer, FormatExtreme(buffer, kTextBuffer, value, c));
    }
    return WriteNumberText(buffer, value, 1, c - 1, true, false);
  }
  return WriteNumberText(buffer, value, d, c - d, false, false);
}

std::string FormatNumber(double value, std::int32_t significantDigits) {
  char buffer[kTextBuffer];
  const std::uint32_t n = FormatNumberText(buffer, value, significantDigits);
  return std::string(buffer, n);
}
