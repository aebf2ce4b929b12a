#include "Preobrazovaniechisel/ParseNumber.h"

#include <array>
#include <cstddef>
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

// The powers of ten a digit of a part can have: a minus counted among the integer characters,
// so no digit has more.
constexpr int kLowestDigitPower = -kMaxFractionDigits;
constexpr int kHighestDigitPower = kMaxIntegerChars - 1;
constexpr int kDigitPowers = kHighestDigitPower - kLowestDigitPower + 1;

// Each digit at each power of ten, worked out once, at index (power - kLowestDigitPower) x 10 +
// digit: place x digit as the double it rounds to, and the rest that the double leaves of the
// exact product, as AddDigitTimesPowerOfTen has them. Two arrays, so that a digit's entry is
// one scaled index away in each.
struct DigitSteps {
  std::array<double, std::size_t{kDigitPowers} * 10> product;
  std::array<double, std::size_t{kDigitPowers} * 10> rest;
};
constexpr DigitSteps kDigitSteps = [] {
  DigitSteps steps{};
  for (int k = kLowestDigitPower; k <= kHighestDigitPower; ++k) {
    const double place = kPowersOfTen[k - kLowestTabledPower];
    const PlaceSplit& split = kPowersOfTenSplit[static_cast<std::size_t>(k - kLowestTabledPower)];
    for (int digit = 0; digit < 10; ++digit) {
      const double d = digit;
      const double product = place * d;
      const auto at = static_cast<std::size_t>(k - kLowestDigitPower) * 10 + digit;
      steps.product[at] = product;
      steps.rest[at] = (split.high * d - product) + split.low * d;
    }
  }
  return steps;
}();

// The step of the digit at index at of kDigitSteps whose quick sum rounded could not be told
// right: onto a zero sum the exact product (57 bits at most) is rounded once either way, so
// rounded is the result even then; otherwise the step is taken in extended precision.
[[gnu::noinline]] double AddDigitSlowly(double sum, double rounded, std::size_t at) {
  if (sum == 0) return rounded;
  static constexpr double kDigits[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  const int power = static_cast<int>(at / 10) + kLowestDigitPower;
  return AddDigitTimesPlaceExtended(sum, TabledPowerOfTen(power), kDigits[at % 10]);
}

// Adds to sum the run of digits that begins at from and ends at the first byte that is not a
// digit or at to, the first digit with the given power, and returns where the run ends. Each
// digit times its power of ten is added in extended precision and the sum stored as a double:
// AddDigitTimesPowerOfTen's step, its products and rests from the table. Its condition on the
// sum always holds here: the sum is zero until the first nonzero digit, and from then on at
// least that digit times its place, more than nine times any later place. The digits from
// from to to must have powers inside the table.
const char* AddDigitRun(double& sum, const char* from, const char* to, int power) {
  // As AddDigitTimesPowerOfTen: the exact sum less rounded, a little enlarged, still rounds back
  // to rounded only when it lies well inside half a spacing.
  constexpr double kNudge = 1 + 0x1p-9;
  const unsigned char zero = static_cast<unsigned char>(NumberChars.zeroChar);
  // The index of the entries of power's digit zero, one power lower every digit.
  std::size_t row = static_cast<std::size_t>(power - kLowestDigitPower) * 10;
  double s = sum;
  const char* p = from;
  for (; p < to; ++p, row -= 10) {
    const unsigned digit = static_cast<unsigned char>(static_cast<unsigned char>(*p) - zero);
    if (digit > 9) break;
    // A zero digit adds +0 (its product and rest are zero) and leaves the sum as it is: adding
    // it anyway is cheaper than a branch that digits make unpredictable.
    const std::size_t at = row + digit;
    const double product = kDigitSteps.product[at];
    const double rounded = s + product;
    const double error = product - (rounded - s);
    const double offset = error + kDigitSteps.rest[at];
    if (rounded + offset * kNudge == rounded) [[likely]] {
      s = rounded;
    } else {
      s = AddDigitSlowly(s, rounded, at);
    }
  }
  sum = s;
  return p;
}

// The sum of digits from..to (no separator among them), the first with the given power.
double AddDigits(double sum, const char* from, const char* to, int power) {
  AddDigitRun(sum, from, to, power);
  return sum;
}

// The sums of the first three digits of a fraction below one, d1 d2 d3 at index 100 d1 + 10 d2 +
// d3: the digit loop's steps from a zero sum, in extended precision as they are, worked out once.
// The rounding of these few digits is the least clear (their sums have few bits, and fall on
// ties), so the table also spares the loop most of its extended steps.
constexpr int kStartDigits = 3;
constexpr auto kFractionStarts = [] {
  std::array<double, 1000> sums{};
  for (int start = 0; start < 1000; ++start) {
    const int digits[kStartDigits] = {start / 100, start / 10 % 10, start % 10};
    double sum = 0.0;
    for (int i = 0; i < kStartDigits; ++i) {
      const long double place = kPowersOfTen[-1 - i - kLowestTabledPower];
      sum = static_cast<double>(place * digits[i] + sum);
    }
    sums[static_cast<std::size_t>(start)] = sum;
  }
  return sums;
}();

// The digits of an exponent that a plain number may have: its value is then exact.
constexpr int kPlainExponentDigits = 4;

// A plain number, the cells' common case: an optional minus, up to kExactIntegerDigits digits,
// optionally a separator and up to kMaxFractionDigits digits, and optionally an exponent letter,
// a minus or '+', and up to kPlainExponentDigits digits, read in one pass. Such a text is within
// every digit limit; its signed mantissa and its exponent are the general path's. False for
// every other text.
bool ReadPlainNumber(const char* text, std::uint32_t n, double& mantissa, double& exponent) {
  // The digit test below is the class table's only in its plain layout.
  if (!NumberClasses.blockScan || n == 0) return false;
  const char* const end = text + n;
  const bool negative = *text == NumberChars.minusChar;
  const char* p = negative ? text + 1 : text;
  const char* const integerStart = p;
  const char* const integerLimit = end - p > kExactIntegerDigits ? p + kExactIntegerDigits : end;
  const unsigned char zero = static_cast<unsigned char>(NumberChars.zeroChar);
  // Exact in whole numbers, as the general path sums a short integer part.
  std::uint64_t whole = 0;
  for (; p < integerLimit; ++p) {
    const unsigned digit = static_cast<unsigned char>(static_cast<unsigned char>(*p) - zero);
    if (digit > 9) break;
    whole = whole * 10 + digit;
  }
  if (p == integerStart) return false;
  double sum = static_cast<double>(whole);
  if (p < end && (NumberClasses[*p] & kSeparatorClass) != 0) {
    const char* const fraction = ++p;
    const char* const limit = end - p > kMaxFractionDigits ? p + kMaxFractionDigits : end;
    int power = -1;
    if (whole == 0 && limit - p >= kStartDigits) {
      const unsigned d1 = static_cast<unsigned char>(static_cast<unsigned char>(p[0]) - zero);
      const unsigned d2 = static_cast<unsigned char>(static_cast<unsigned char>(p[1]) - zero);
      const unsigned d3 = static_cast<unsigned char>(static_cast<unsigned char>(p[2]) - zero);
      if (d1 <= 9 && d2 <= 9 && d3 <= 9) {
        sum = kFractionStarts[d1 * 100 + d2 * 10 + d3];
        p += kStartDigits;
        power -= kStartDigits;
      }
    }
    p = AddDigitRun(sum, p, limit, power);
    if (p == fraction) return false;
  }
  int scale = 0;
  if (p < end) {
    if ((NumberClasses[*p] & kExponentClass) == 0) return false;
    ++p;
    const bool below = p < end && *p == NumberChars.minusChar;
    if (p < end && (below || *p == kExponentPlus)) ++p;
    const char* const exponentStart = p;
    const char* const exponentLimit =
        end - p > kPlainExponentDigits ? p + kPlainExponentDigits : end;
    for (; p < exponentLimit; ++p) {
      const int digit = static_cast<unsigned char>(static_cast<unsigned char>(*p) - zero);
      if (digit > 9) break;
      scale = scale * 10 + digit;
    }
    if (p == exponentStart) return false;
    if (below) scale = -scale;
  }
  if (p != end) return false;
  mantissa = negative ? -sum : sum;
  exponent = scale;
  return true;
}

// The value of a signed mantissa and an exponent, both within their digit limits; the range
// check, its message and its value.
int ScaleMantissa(double& value, double mantissa, double exponent, bool showErrors) {
  // Zero passes with any exponent, and is always the positive zero.
  if (mantissa == 0.0) {
    value = 0.0;
    return kParseOk;
  }
  if (exponent == 0.0) {
    // Within the digit limits the mantissa lies between 1e-30 and 1e31, well inside the range,
    // and the scale is exactly 1: the mantissa is the value.
    value = mantissa;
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
    value = mantissa > 0 ? kTenTo307 : -kTenTo307;
  } else {
    value = 0.0;
  }
  return kParseExponentRange;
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
  double mantissa = 0.0;
  double exponent = 0.0;
  if (ReadPlainNumber(text, n, mantissa, exponent)) {
    return ScaleMantissa(value, mantissa, exponent, showErrors);
  }
  NumberTextParts parts;
  if (!ScanNumberText(text, n, parts)) {
    Report(showErrors, kNotANumberMessage.c_str());
    return kParseNotANumber;
  }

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

  return ScaleMantissa(value, mantissa, exponent, showErrors);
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
