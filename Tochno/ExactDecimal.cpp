/*
 * Turns number text into a sign, a digit string and a power of ten with integer work alone, so
 * nothing is rounded. ScanNumberText validates the text first and locates its parts; the digit
 * loops after it rely on that and check no character themselves.
 */
#include "Tochno/ExactDecimal.h"

#include "Preobrazovaniechisel/NumberChars.h"
#include "Preobrazovaniechisel/NumberSyntax.h"

namespace {

// Far beyond the exponents an accepted text carries (about 340), and far from overflowing.
constexpr std::int32_t kExponentLimit = 100000;

std::int32_t ReadExponent(std::string_view text, char minus, char zero) {
  bool negative = false;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == minus || text[i] == kExponentPlus)) {
    negative = text[i] == minus;
    ++i;
  }
  std::int32_t value = 0;
  for (; i < text.size(); ++i) {
    value = value * 10 + (text[i] - zero);
    // Clamping after each digit keeps the next value * 10 + 9 at 1000009 or less, so a long
    // exponent can't overflow.
    if (value > kExponentLimit) value = kExponentLimit;
  }
  return negative ? -value : value;
}

}  // namespace

ExactDecimal ReadExactDecimal(std::string_view text) {
  const NumberCharTable& chars = *GetNumberChars();
  NumberTextParts parts{nullptr, nullptr};
  ExactDecimal decimal;
  if (!ScanNumberText(text.data(), static_cast<std::uint32_t>(text.size()), parts)) {
    // Rejected text yields the same result as a zero.
    return decimal;
  }
  const char* end = text.data() + text.size();
  const char* mantissaEnd = parts.letter != nullptr ? parts.letter : end;
  const char* p = text.data();
  if (*p == chars.minusChar) {
    decimal.negative = true;
    ++p;
  }
  std::int32_t fractionDigits = 0;
  for (; p < mantissaEnd; ++p) {
    if (p == parts.separator) continue;
    // Counted before leading zeros are skipped: "0,05" gives digits "5" with two fraction digits,
    // so 5e-2.
    if (parts.separator != nullptr && p > parts.separator) ++fractionDigits;
    // Leading zeros say nothing.
    if (*p == chars.zeroChar && decimal.digits.empty()) continue;
    decimal.digits.push_back(static_cast<char>('0' + (*p - chars.zeroChar)));
  }
  // A fresh object drops the minus already recorded for "-0".
  if (decimal.digits.empty()) return ExactDecimal{};
  std::int32_t exponent = 0;
  if (parts.letter != nullptr) {
    exponent = ReadExponent(
        std::string_view(parts.letter + 1, static_cast<std::size_t>(end - parts.letter - 1)),
        chars.minusChar, chars.zeroChar);
  }
  // Trailing zeros move into the exponent, so that equal values read alike.
  std::size_t last = decimal.digits.find_last_not_of('0');
  // The first digit kept is nonzero, so last is always found. "1,50E+3": digits "150", exponent 3
  // - 2 + 1 = 2, giving 15e2.
  const auto trailing = static_cast<std::int32_t>(decimal.digits.size() - last - 1);
  decimal.digits.resize(last + 1);
  decimal.exponent = exponent - fractionDigits + trailing;
  return decimal;
}
