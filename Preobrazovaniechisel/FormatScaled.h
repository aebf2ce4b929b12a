// Fixed or scientific number text, and the trimming of zeros that carry no information.
#pragma once

#include <cstdint>

// scientific false: exactly FormatFixed(buffer, size, value, intDigits, fracDigits).
// scientific true: a mantissa of intDigits (at least 1) integer and fracDigits (at least 0)
// fraction digits, exponentChar, and an exponent of at least three digits ("e004", "e-004",
// "e300"); zero has no exponent. No mantissa place lies below 10^-307: the fraction digits are
// cut to reach no further, and a value too small for even one digit is written as zero.
// Magnitudes above the double nearest 10^307 are written as that double. When the scaled
// mantissa rounds up to a power of ten that the value's own carry test did not foresee, the
// carry goes into the exponent ("1,0000000000000e011" rather than an empty text).
// Null buffer: the length to provide (5 reserved for the exponent part, so usually one more
// than the text). Too small a buffer: an empty text and 0. Never writes outside size bytes.
// Examples: (12345.678, 1, 4) -> "1,2346e004"; (9.9999, 1, 2) -> "1,00e001";
// (5e-300, 1, 13) -> "5,0000000e-300"; (2e-308, 1, 13) -> "0,0000000000000"; (0, 1, 3) -> "0,000";
// (-99999999999.9995, 1, 13) -> "-1,0000000000000e011".
std::uint32_t FormatScaled(char* buffer, std::uint32_t size, double value, std::int32_t intDigits,
                           std::int32_t fracDigits, bool scientific);

// Trims, in place, text written by FormatScaled: trailing fraction zeros, a separator left
// bare, leading zeros of a positive exponent and a zero exponent with its letter. Integer zeros
// stay. Text without a separator is left alone. Writes a NUL at the new end when it shortens
// the text. Returns the new length.
// Examples: "1,500" -> "1,5"; "10,0" -> "10"; "100,000" -> "100"; "1,00e010" -> "1e10";
// "1,50e000" -> "1,5"; "-1,23e-004" unchanged; "123e002" unchanged.
std::uint32_t TrimNumberText(char* text, std::uint32_t length);

// TrimNumberText of a text that FormatFixed (or FormatScaled's fixed form) has just written
// with fracDigits fraction digits: the same text and length, found from the layout instead of
// by searching the text. Example: ("12,500", 6, 3) -> "12,5", 4.
std::uint32_t TrimFixedText(char* text, std::uint32_t length, std::int32_t fracDigits);
