// Fixed or scientific number text, and the trimming of zeros that carry no information.
#pragma once

#include <cstdint>

// scientific false: exactly FormatFixed(buffer, size, value, intDigits, fracDigits).
// scientific true: a mantissa of intDigits integer and fracDigits fraction digits, exponentChar,
// and an exponent of at least three digits ("e004", "e-004", "e300"); zero has no exponent.
// Null buffer: the length to provide (5 reserved for the exponent part). Too small a buffer:
// an empty text and 0.
// Examples: (12345.678, 1, 4) -> "1,2346e004"; (9.9999, 1, 2) -> "1,00e001";
// (5e-300, 1, 13) -> "5,0000000e-300"; (0, 1, 3) -> "0,000".
std::uint32_t FormatScaled(char* buffer, std::uint32_t size, double value, std::int32_t intDigits,
                           std::int32_t fracDigits, bool scientific);

// Trims, in place, text written by FormatScaled: trailing fraction zeros, a separator left
// bare, leading zeros of a positive exponent and a zero exponent with its letter. Text without
// a separator is left alone. Writes a NUL at the new end when it shortens the text.
// Examples: "1,500" -> "1,5"; "10,0" -> "10"; "1,00e010" -> "1e10"; "-1,23e-004" unchanged;
// "123e002" unchanged.
std::uint32_t TrimNumberText(char* text, std::uint32_t length);
