// Whole numbers as FormatFixed writes them, from their own digits: the path of counts and
// exponents, inline because it is most of what such a call does.
#pragma once

#include <cassert>
#include <cstdint>

#include "Preobrazovaniechisel/NumberChars.h"

// Whole numbers below 2^53 without fraction digits come out as their plain decimal digits:
// every place is exact and so is every sum, the search finds each true digit but the last,
// one lower by the strict comparison, and the rounding restores it; the carry test reserves no
// position such a number does not fill.
inline constexpr double kPlainWholeLimit = 0x1p53;

// FormatFixed of a whole number below kPlainWholeLimit with no fraction digits: minus sign,
// zero padding to minIntDigits, the digits; the same lengths, buffer rules and NUL.
// Examples: (-7, 3) -> "-007"; (0, 1) -> "0".
inline std::uint32_t FormatWhole(char* buffer, std::uint32_t size, std::int64_t whole,
                                 std::int32_t minIntDigits) {
  char digits[20];
  std::uint32_t count = 0;
  auto rest = static_cast<std::uint64_t>(whole < 0 ? -whole : whole);
  do {
    assert(count < sizeof digits);
    digits[count++] = static_cast<char>(NumberChars.zeroChar + static_cast<int>(rest % 10));
    rest /= 10;
  } while (rest != 0);
  const bool negative = whole < 0;  // zero, from either sign, is written without one
  const std::uint32_t pad = minIntDigits > static_cast<std::int32_t>(count)
                                ? static_cast<std::uint32_t>(minIntDigits) - count
                                : 0;
  const std::uint32_t total = (negative ? 1 : 0) + pad + count;
  if (buffer == nullptr) return total;
  if (size < total) {
    if (size > 0) buffer[0] = '\0';
    return 0;
  }
  char* p = buffer;
  if (negative) *p++ = NumberChars.minusChar;
  for (std::uint32_t i = 0; i < pad; ++i) *p++ = NumberChars.zeroChar;
  while (count > 0) *p++ = digits[--count];
  assert(p == buffer + total);
  if (size > total) *p = '\0';
  return total;
}
