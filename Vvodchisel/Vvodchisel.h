// Numbers to text: the only ways the program writes numbers.
#pragma once

#include <cstdint>
#include <string>

// The decimal text of v, fixed form, nothing trimmed: "0", "-42", "-2147483648".
std::string IntToText(std::int32_t v);

// FormatScaled into a 400-byte buffer, then TrimNumberText unless keepZeros; empty when
// FormatScaled fails. Examples: (12345.678, 1, 4, scientific, trimmed) -> "1,2346e4";
// (-1, 1, 2, scientific, keepZeros) -> "-1,00e000".
std::string NumberToText(double value, std::int32_t intDigits, std::int32_t fracDigits,
                         bool scientific, bool keepZeros);

// Largest significant-digit count honoured, so that every text fits NumberToText's buffer.
inline constexpr std::int32_t kMaxSignificantDigits = 300;

// significantDigits significant digits (at most kMaxSignificantDigits), trimmed. Fixed form for
// decimal exponents (DecimalExponent of the magnitude) from -5 to 9, with that exponent as the
// integer digits and the rest as fraction digits, so one digit more where DecimalExponent is
// one below the digit count. Otherwise scientific: one mantissa integer digit and
// significantDigits - 1 fraction digits; where that form would replace a value above the
// double nearest 10^307 or cut digits below 10^-307, FormatExtreme writes the digits instead,
// so every non-zero value keeps its own. Never empty for a finite value; zero gives "0".
// Examples (14 digits, ','): 1/3 -> "0,33333333333333"; 9.99999999999995 -> "09,9999999999999";
// 1000.0000000001 -> "1000,0000000001"; 2^30 -> "1,073741824e9"; 1.5e-7 -> "1,5e-007";
// -2.5e-300 -> "-2,5e-300"; -99999999999.9995 -> "-1e11"; 1.5e307 -> "1,5e307";
// 1.2345678901234e-300 -> "1,2345678901234e-300"; 7.5e-308 -> "7,5e-308"; 0 -> "0".
std::string FormatNumber(double value, std::int32_t significantDigits);

// The buffer NumberToText and FormatNumber write into, in bytes.
inline constexpr std::uint32_t kNumberTextSize = 400;

// FormatNumber's text written into buffer (kNumberTextSize bytes) instead, with a NUL after
// it; returns its length. Allocates nothing: for the values of a whole grid.
std::uint32_t FormatNumberText(char* buffer, double value, std::int32_t significantDigits);
