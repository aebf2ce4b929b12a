#include "Preobrazovaniechisel/ParseNumber.h"

#include <bit>
#include <cstdint>

#include "Matematicheskieoperacii/Matematicheskieoperacii.h"
#include "Operaciisostrokami/Operaciisostrokami.h"
#include "Preobrazovaniechisel/NumberChars.h"
#include "Preobrazovaniechisel/NumberSyntax.h"
#include "platform/Cp1251.h"
#include "platform/FloatingPoint.h"
#include "platform/ShowError.h"

namespace {

constexpr auto kCaption = cp1251::FromUtf8("Ошибка");
constexpr auto kNotANumberMessage =
    cp1251::FromUtf8("Строка не содержит цифр между разделителями.");
constexpr auto kTooManyDigitsMessage =
    cp1251::FromUtf8("Число выходит за допустимый диапазон значений.");
constexpr auto kExponentRangeMessage =
    cp1251::FromUtf8("Порядок числа.\n Должен быть больше или равен -307 и меньше или равен 307.");

constexpr int kLowestExponent = -307;
constexpr int kHighestExponent = 307;
constexpr long double kLog10Of2 = 0.30102999566398119521L;
constexpr double kExponentSubstitute = 0x1.c7b1f3cac7433p+1019;  // the double nearest to 1e307

// An exponent may carry a plus sign; its digits are parsed without it.
constexpr char kExponentPlus = '+';

void Report(bool showErrors, const char* message) {
  if (showErrors) ShowError(message, kCaption.c_str());
}

// The power of two of the leading bit: the exponent field less its bias.
int BinaryExponent(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  return static_cast<int>((bits >> 52) & 0x7FF) - 1023;
}

// A number text without an exponent letter, summed digit by digit from the left: each digit
// times its power of ten, added in extended precision, the sum stored as a double. Returns
// false when the part has too many digits.
bool SumDigits(double& mantissa, const char* text, std::uint32_t n) {
  const char* separator = FindChar(text, NumberChars.decimalSeparator, n);
  if (separator == nullptr) separator = FindChar(text, NumberChars.altSeparator, n);
  // The power of ten of the first character, a leading minus counted.
  std::int64_t power = separator != nullptr ? (separator - text) - 1 : std::int64_t{n} - 1;
  if (power > kMaxIntegerChars - 1) return false;
  const std::int64_t length = separator != nullptr ? std::int64_t{n} - 1 : std::int64_t{n};
  if (power - length + 1 < -kMaxFractionDigits) return false;

  const bool negative = text[0] == NumberChars.minusChar;
  std::uint32_t i = 0;
  if (negative) {
    i = 1;
    --power;
  }
  double sum = 0.0;
  for (; i < n; ++i) {
    if (text + i == separator) continue;
    const int digit = text[i] - NumberChars.zeroChar;
    sum = static_cast<double>(
        static_cast<long double>(PowerOf(10, static_cast<double>(power))) * digit + sum);
    --power;
  }
  mantissa = negative ? -sum : sum;
  return true;
}

}  // namespace

int ParseNumber(double& value, const char* text, std::uint32_t n, bool showErrors) {
  if (text == nullptr) {
    value = 0.0;
    return kParseOk;
  }
  if (!IsNumberText(text, n)) {
    Report(showErrors, kNotANumberMessage.c_str());
    return kParseNotANumber;
  }

  double mantissa = 0.0;
  double exponent = 0.0;
  bool tooManyDigits = false;
  const char* letter = FindChar(text, NumberChars.exponentChar, n);
  if (letter == nullptr) letter = FindChar(text, NumberChars.exponentCharUpper, n);
  if (letter != nullptr) {
    // Both parts are parsed, each as a number of its own and silently.
    const auto mantissaLength = static_cast<std::uint32_t>(letter - text);
    const char* exponentText = letter + 1;
    std::uint32_t exponentLength = n - mantissaLength - 1;
    if (exponentText[0] == kExponentPlus) {
      ++exponentText;
      --exponentLength;
    }
    const bool mantissaOk = ParseNumber(mantissa, text, mantissaLength, false) == kParseOk;
    const bool exponentOk = ParseNumber(exponent, exponentText, exponentLength, false) == kParseOk;
    tooManyDigits = !mantissaOk || !exponentOk;
  } else {
    tooManyDigits = !SumDigits(mantissa, text, n);
  }
  if (tooManyDigits) {
    Report(showErrors, kTooManyDigitsMessage.c_str());
    return kParseTooManyDigits;
  }

  // Zero passes with any exponent, and is always the positive zero.
  if (mantissa == 0.0) {
    value = 0.0;
    return kParseOk;
  }
  // The decimal exponent estimated from below, by less than log10(2).
  const auto estimate = static_cast<double>(BinaryExponent(mantissa) * kLog10Of2 +
                                            static_cast<long double>(exponent));
  if (estimate >= kLowestExponent && estimate <= kHighestExponent) {
    // PowerOf raises the overflow for an exponent beyond the doubles; value stays unwritten.
    value = StoreDouble(static_cast<long double>(PowerOf(10, exponent)) * mantissa);
    return kParseOk;
  }
  Report(showErrors, kExponentRangeMessage.c_str());
  if (estimate > 0) {
    value = mantissa > 0 ? kExponentSubstitute : -kExponentSubstitute;
  } else {
    value = 0.0;
  }
  return kParseExponentRange;
}
