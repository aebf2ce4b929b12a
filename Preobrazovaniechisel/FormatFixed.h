// Fixed-point text (and, through DecimalExponent.h, the decimal order of magnitude). Every digit
// is decided by comparing the value with multiples of a power of ten in extended precision;
// characters come from NumberChars.
#pragma once

#include <cstdint>

#include "Preobrazovaniechisel/DecimalExponent.h"

// The most fraction digits FormatFixed writes; more are clamped to it.
inline constexpr std::int32_t kMaxFracDigits = 307;

// Writes value as fixed-point text: minus sign, zero padding up to minIntDigits integer digits,
// the integer digits, and fracDigits fraction digits after decimalSeparator (clamped to 0..307).
// A digit is the largest whose multiple, added to the double sum r of the digits before it,
// stays strictly below the value; the last digit is rounded up when r plus half a unit is
// still below the value (an exact half is not). A position is reserved for a carry out of the
// leading digit when the value plus half a unit reaches the next power of ten, or when the
// rounding would carry out of a run of nines; a reserved position that receives no carry stays
// a zero. A value that rounds to zero loses its sign; magnitudes above the double nearest
// 10^307 are written as that double. Where one unit of a place no longer changes r (more than
// about 16 significant digits are asked for), the remaining places keep zeros, unrounded.
// One function decides every digit by that rule; only whole numbers below 2^53 without fraction
// digits skip it, written as their own digits (what the rule gives them) five times faster, for
// counts and exponents.
// Returns the length written; with a null buffer, the length needed. When size is below that
// length: an empty text (a NUL in byte 0 when size > 0) and 0. A buffer of exactly the length
// gets no NUL. Never writes outside size bytes.
// Examples (',' separator): (2.5, 1, 0) -> "2"; (9.96, 1, 1) -> "10,0"; (99.95, 1, 1) -> "099,9";
// (-7, 3, 0) -> "-007"; (12.5, 4, 2) -> "0012,50"; (-0.04, 1, 1) -> "0,0"; (1.25, 1, 1) -> "1,3";
// (0.125, 1, 2) -> "0,12"; (999.999999999995, 1, 11) -> "1000,00000000000".
std::uint32_t FormatFixed(char* buffer, std::uint32_t size, double value, std::int32_t minIntDigits,
                          std::int32_t fracDigits);
