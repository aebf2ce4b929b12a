// Numbers to text: the only ways the program writes numbers.
#pragma once

#include <cstdint>
#include <string>

// The decimal text of v: "0", "-42", "-2147483648".
std::string IntToText(std::int32_t v);

// FormatScaled into a 400-byte buffer, then TrimNumberText unless keepZeros.
std::string NumberToText(double value, std::int32_t intDigits, std::int32_t fracDigits,
                         bool scientific, bool keepZeros);

// significantDigits significant digits: fixed form for decimal exponents -5 to 9, scientific
// otherwise (one mantissa integer digit), trimmed. Never empty for a finite value.
// Examples (14 digits, ','): 1/3 -> "0,33333333333333"; 9.99999999999995 -> "09,9999999999999";
// 2^30 -> "1,073741824e9"; 1.5e-7 -> "1,5e-007"; 0 -> "0".
std::string FormatNumber(double value, std::int32_t significantDigits);
