// Number text to double, digit by digit in extended precision.
#pragma once

#include <cstdint>

// Result codes of ParseNumber.
inline constexpr int kParseOk = 0;
inline constexpr int kParseNotANumber = -1;  // "Строка не содержит цифр между разделителями."
inline constexpr int kParseTooManyDigits = -2;  // "Число выходит за допустимый диапазон значений."
inline constexpr int kParseExponentRange = -3;  // "Порядок числа.\n Должен быть ..."

// Digit limits of each part (mantissa, exponent): characters before the separator, a minus
// counted, and digits after it.
inline constexpr int kMaxIntegerChars = 31;
inline constexpr int kMaxFractionDigits = 30;

// Parses the n bytes of text into value. A null text gives +0.0 and 0. On -1 and -2 value is
// not written; on -3 it holds +1e307, -1e307 or +0.0. With showErrors, a failure is shown once
// through ShowError captioned "Ошибка". An exponent that passes the range check but whose power
// of ten overflows raises EOverflow.
// Examples: "12,5" -> 12.5; "0.3" -> 0x1.3333333333334p-2 (not the nearest double);
// "-0" -> +0.0; "1,23E+05" -> 123000; "2e307" -> -3 with +1e307; "0e999" -> +0.0.
int ParseNumber(double& value, const char* text, std::uint32_t n, bool showErrors);

// The text a failure with code shows (Windows-1251), and its caption; null for any other code.
const char* ParseErrorText(int code);
const char* ParseErrorCaption();
