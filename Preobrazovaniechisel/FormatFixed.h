// Decimal order of magnitude and fixed-point text. Every digit is decided by comparing the value
// with multiples of a power of ten in extended precision; characters come from NumberChars.
#pragma once

#include <cstdint>

// The decimal order of magnitude of v >= 0, from its binary exponent and one comparison: for
// most v > 0, floor(log10 v) + 1, one less for some values just above a power of ten.
// Examples: 1 -> 1, 10 -> 2, 100 -> 2, 128 -> 3, 0.1 -> -1, 0 -> -308, 2^30 -> 10.
std::int32_t DecimalExponent(double v);

// Writes value as fixed-point text: minus sign, zero padding up to minIntDigits integer digits,
// the integer digits, and fracDigits fraction digits after decimalSeparator (clamped to 0..307).
// Returns the length written; with a null buffer, the length needed. When size is below that
// length: an empty text (a NUL in byte 0 when size > 0) and 0. A buffer of exactly the length
// gets no NUL. Never writes outside size bytes.
// Examples (',' separator): (2.5, 1, 0) -> "2"; (9.96, 1, 1) -> "10,0"; (99.95, 1, 1) -> "099,9";
// (-7, 3, 0) -> "-007"; (12.5, 4, 2) -> "0012,50"; (-0.04, 1, 1) -> "0,0".
std::uint32_t FormatFixed(char* buffer, std::uint32_t size, double value, std::int32_t minIntDigits,
                          std::int32_t fracDigits);
