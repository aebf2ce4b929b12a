#include "Preobrazovaniechisel/ParseNumber.h"

#include <cstdint>

#include "Matematicheskieoperacii/Matematicheskieoperacii.h"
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

void Report(bool showErrors, const char* message) {
  if (showErrors) ShowError(message, kCaption.c_str());
}

// Integer digits whose value stays below this are summed exactly by the double arithmetic as
// well: each product and each partial sum is a whole number below 2^53.
constexpr int kExactIntegerDigits = 15;

// One digit of the sum: the digit times its power of ten in extended precision, plus the sum,
// stored as a double. A zero digit adds +0 and leaves the sum as it is.
double AddDigit(double sum, int digit, int power) {
  // The digit as a double from a table: the same value, without a conversion through memory.
  static constexpr double kDigits[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  return AddDigitTimesPowerOfTen(sum, power, kDigits[digit]);
}

// The sum of digits from..to (no separator among them), the first with the given power.
double AddDigits(double sum, const char* from, const char* to, int power) {
  for (const char* p = from; p < to; ++p, --power) {
    // A zero digit leaves the sum as it is (it adds an exact +0 to a sum that is never
    // negative); adding it anyway is cheaper than a branch that digits make unpredictable.
    sum = AddDigit(sum, *p - NumberChars.zeroChar, power);
  }
  return sum;
}

// A number text without an exponent letter, summed digit by digit from the left: each digit
// times its power of ten, added in extended precision, the sum stored as a double. Returns
// false when the part has too many digits. separator is the part's separator, or null.
bool SumDigits(double& mantissa, const char* text, std::uint32_t n, const char* separator) {
  // The power of ten of the first character, a leading minus counted.
  const std::int64_t power = separator != nullptr ? (separator - text) - 1 : std::int64_t{n} - 1;
  if (power > kMaxIntegerChars - 1) return false;
  const std::int64_t length = separator != nullptr ? std::int64_t{n} - 1 : std::int64_t{n};
  if (power - length + 1 < -kMaxFractionDigits) return false;

  const bool negative = text[0] == NumberChars.minusChar;
  const char* digits = negative ? text + 1 : text;
  const char* integerEnd = separator != nullptr ? separator : text + n;
  const int integerPower = static_cast<int>(power) - (negative ? 1 : 0);
  // Leading zeros add nothing; the rest of the integer part is exact while it is short.
  const char* significant = digits;
  while (significant < integerEnd && *significant == NumberChars.zeroChar) ++significant;
  double sum = 0.0;
  if (integerEnd - significant <= kExactIntegerDigits) {
    std::uint64_t whole = 0;
    for (const char* p = significant; p < integerEnd; ++p) {
      whole = whole * 10 + static_cast<std::uint64_t>(*p - NumberChars.zeroChar);
    }
    sum = static_cast<double>(whole);
  } else {
    sum = AddDigits(sum, digits, integerEnd, integerPower);
  }
  if (separator != nullptr) sum = AddDigits(sum, separator + 1, text + n, -1);
  mantissa = negative ? -sum : sum;
  return true;
}

// A part of a text with an exponent letter, parsed as a number of its own and silently: its
// digits as SumDigits adds them, and a zero as +0.0. False when it has too many digits.
bool ParsePart(double& value, const char* text, std::uint32_t n, const char* separator) {
  double sum = 0.0;
  if (!SumDigits(sum, text, n, separator)) return false;
  // Within a part the estimated exponent lies within about 31 of zero and always passes.
  value = sum == 0.0 ? 0.0 : sum;
  return true;
}

}  // namespace

int ParseNumber(double& value, const char* text, std::uint32_t n, bool showErrors) {
  if (text == nullptr) {
    value = 0.0;
    return kParseOk;
  }
  NumberTextParts parts;
  if (!ScanNumberText(text, n, parts)) {
    Report(showErrors, kNotANumberMessage.c_str());
    return kParseNotANumber;
  }

  double mantissa = 0.0;
  double exponent = 0.0;
  bool tooManyDigits = false;
  if (parts.letter != nullptr) {
    // Both parts are parsed, each as a number of its own and silently.
    const auto mantissaLength = static_cast<std::uint32_t>(parts.letter - text);
    const char* exponentText = parts.letter + 1;
    std::uint32_t exponentLength = n - mantissaLength - 1;
    if (exponentText[0] == kExponentPlus) {
      ++exponentText;
      --exponentLength;
    }
    const bool mantissaOk = ParsePart(mantissa, text, mantissaLength, parts.separator);
    const bool exponentOk = ParsePart(exponent, exponentText, exponentLength, nullptr);
    tooManyDigits = !mantissaOk || !exponentOk;
  } else {
    tooManyDigits = !SumDigits(mantissa, text, n, parts.separator);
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
    // Without an exponent the power is exactly 1.
    const double scale = exponent == 0.0 ? 1.0 : PowerOf(10, exponent);
    value = StoreDouble(static_cast<long double>(scale) * mantissa);
    return kParseOk;
  }
  Report(showErrors, kExponentRangeMessage.c_str());
  if (estimate > 0) {
    value = mantissa > 0 ? kTenTo307 : -kTenTo307;
  } else {
    value = 0.0;
  }
  return kParseExponentRange;
}

const char* ParseErrorText(int code) {
  switch (code) {
    case kParseNotANumber:
      return kNotANumberMessage.c_str();
    case kParseTooManyDigits:
      return kTooManyDigitsMessage.c_str();
    case kParseExponentRange:
      return kExponentRangeMessage.c_str();
    default:
      return nullptr;
  }
}

const char* ParseErrorCaption() {
  return kCaption.c_str();
}
