// Scientific text for the ends of the double range, where the scaled form cannot reach: values
// above the double nearest 10^307, and values so small that their last significant place would
// lie below 10^-307.
#pragma once

#include <cstdint>

// Whether FormatScaled's scientific form, asked for one integer and significantDigits - 1
// fraction digits, would change mag (replace it by the double nearest 10^307) or drop digits
// (cut the fraction at 10^-307, or write zero). mag > 0; order is DecimalExponent(mag).
// Examples (14 digits): 1.5e307 -> true; 1e307 -> false; 1e-290 -> false; 1.2e-300 -> true.
bool ScientificLosesDigits(double mag, std::int32_t order, std::int32_t significantDigits);

// The longest text FormatExtreme writes for kMaxExtremeDigits digits, without its NUL.
inline constexpr std::int32_t kMaxExtremeDigits = 300;

// The untrimmed scientific text of a finite non-zero value with significantDigits (1 to
// kMaxExtremeDigits) significant digits, correctly rounded from the double's exact value: the
// minus sign, one integer digit, decimalSeparator and the fraction digits (none for one
// digit), exponentChar and the exponent with at least three digits. Any exponent the doubles
// have is written (-324 to 308). Returns the length and writes a NUL after the text; size must
// hold the text and its NUL (kMaxExtremeDigits + 9 bytes always do), else an empty text and 0.
// Examples (',' separator): (1.5e307, 14) -> "1,5000000000000e307";
// (-7.5e-308, 3) -> "-7,50e-308"; (4.9406564584124654e-324, 2) -> "4,9e-324".
std::uint32_t FormatExtreme(char* buffer, std::uint32_t size, double value,
                            std::int32_t significantDigits);
