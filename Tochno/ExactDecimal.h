// A cell's number text as the exact decimal it writes, read from its digits, never through a
// double.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// sign * digits * 10^exponent, digits a whole number without leading zeros ("" for zero).
struct ExactDecimal {
  bool negative = false;
  std::string digits;
  std::int32_t exponent = 0;
  bool IsZero() const { return digits.empty(); }
};

// The decimal a number text writes, for a text the parser accepts (ParseCellText gives 0 for it;
// the caller checks that first). Either separator is read, the exponent may carry '-' or '+'.
// A zero has no sign and exponent 0. An exponent beyond what an accepted text can carry
// saturates; a nonzero value then reads as out of range anyway.
// Examples: "12,5" -> 125e-1; "-0,030" -> -3e-2; "1,5E+3" -> 15e2; "0e999" -> 0; "-0" -> 0.
ExactDecimal ReadExactDecimal(std::string_view text);
