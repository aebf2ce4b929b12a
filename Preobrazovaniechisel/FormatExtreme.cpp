#include "Preobrazovaniechisel/FormatExtreme.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>

#include "Matematicheskieoperacii/Matematicheskieoperacii.h"
#include "Preobrazovaniechisel/FormatFixed.h"
#include "Preobrazovaniechisel/NumberChars.h"

namespace {

constexpr std::int32_t kLowestPlace = -307;  // the scaled form writes no digit below 10^-307
constexpr std::int32_t kExponentDigits = 3;

// The decimal digits of text "d.ddde-308" as written by the library: the digits without the
// point, and the exponent.
struct LibraryDigits {
  char digits[kMaxExtremeDigits];
  std::int32_t count;
  std::int32_t exponent;
};

// The digits of mag > 0 rounded to count significant ones, from the standard library's
// correctly rounded conversion.
bool RoundedDigits(LibraryDigits& out, double mag, std::int32_t count) {
  char text[kMaxExtremeDigits + 16];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, mag, std::chars_format::scientific, count - 1);
  if (error != std::errc{}) return false;
  const char* p = text;
  out.count = 0;
  for (; p < end && *p != 'e'; ++p) {
    if (*p != '.') out.digits[out.count++] = *p;
  }
  if (p == end || out.count != count) return false;
  ++p;  // past the letter; the exponent has its sign
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  std::int32_t exponent = 0;
  const auto parsed = std::from_chars(p, end, exponent);
  if (parsed.ec != std::errc{} || parsed.ptr != end) return false;
  out.exponent = negative ? -exponent : exponent;
  return true;
}

}  // namespace

bool ScientificLosesDigits(double mag, std::int32_t order, std::int32_t significantDigits) {
  if (mag > kTenTo307) return true;
  // One integer digit: the exponent written is order - 1, the last place that less the
  // fraction digits.
  const std::int32_t fraction = std::max(significantDigits, 1) - 1;
  return order - 1 - fraction < kLowestPlace;
}

std::uint32_t FormatExtreme(char* buffer, std::uint32_t size, double value,
                            std::int32_t significantDigits) {
  const std::int32_t count = std::clamp(significantDigits, 1, kMaxExtremeDigits);
  LibraryDigits d{};
  if (size > 0) buffer[0] = '\0';
  if (value == 0 || !std::isfinite(value) || !RoundedDigits(d, std::fabs(value), count)) {
    return 0;
  }
  const NumberCharTable& chars = NumberChars;
  char exponent[16];
  const std::uint32_t exponentLength =
      FormatFixed(exponent, sizeof exponent, static_cast<double>(d.exponent), kExponentDigits, 0);
  const std::uint32_t total = (std::signbit(value) ? 1 : 0) + static_cast<std::uint32_t>(count) +
                              (count > 1 ? 1 : 0) + 1 + exponentLength;
  if (exponentLength == 0 || size <= total) return 0;
  char* p = buffer;
  if (std::signbit(value)) *p++ = chars.minusChar;
  for (std::int32_t i = 0; i < count; ++i) {
    if (i == 1) *p++ = chars.decimalSeparator;
    *p++ = static_cast<char>(chars.zeroChar + (d.digits[i] - '0'));
  }
  *p++ = chars.exponentChar;
  std::memcpy(p, exponent, exponentLength);
  p += exponentLength;
  assert(p == buffer + total);
  *p = '\0';
  return total;
}
