#include "Preobrazovaniechisel/FormatScaled.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "Matematicheskieoperacii/Matematicheskieoperacii.h"
#include "Operaciisostrokami/Operaciisostrokami.h"
#include "Preobrazovaniechisel/FormatFixed.h"
#include "Preobrazovaniechisel/NumberChars.h"
#include "platform/FloatingPoint.h"

namespace {

constexpr std::int32_t kLowestPlace = -307;    // no digit below 10^-307
constexpr std::uint32_t kExponentReserve = 5;  // letter, sign, three digits
constexpr std::int32_t kExponentDigits = 3;

// The mantissa and exponent of a scientific text: value = mantissa × 10^exponent, with the
// mantissa scaled by 10^scale to intDigits integer digits.
struct ScaledLayout {
  bool negative;
  double mag;
  std::int32_t intDigits;   // of the mantissa, at least 1
  std::int32_t fracDigits;  // of the mantissa, at least 0
  std::int32_t order;       // DecimalExponent of mag, one more after a carry
  std::int32_t scale;       // mantissa = value × 10^scale
  std::int32_t exponent;    // the exponent written, always -scale
  std::uint32_t mantissaLength;
  std::uint32_t total;
};

// PowerOf(10, k), from the table directly where it holds k.
double PowerOfTen(std::int32_t k) {
  if (k >= kLowestTabledPower && k <= kHighestTabledPower) return TabledPowerOfTen(k);
  return PowerOf(10, k);
}

// Keeps the last mantissa place at or above 10^-307, or drops a value too small to write.
void FitRange(ScaledLayout& s) {
  if (s.exponent - s.fracDigits >= kLowestPlace) return;
  if (s.exponent >= kLowestPlace) {
    s.fracDigits = s.exponent - kLowestPlace;
  } else if (s.order >= kLowestPlace + 1) {
    s.intDigits = 1;
    s.scale = 1 - s.order;
    s.exponent = s.order - 1;
    s.fracDigits = s.exponent - kLowestPlace;
  } else {
    s.mag = 0;
    s.negative = false;
    s.order = s.intDigits;
    s.scale = 0;
    s.exponent = 0;
  }
}

void TakeCarry(ScaledLayout& s) {
  ++s.order;
  --s.scale;
  ++s.exponent;
}

ScaledLayout PlanScaled(double value, std::int32_t intDigits, std::int32_t fracDigits) {
  ScaledLayout s{};
  s.intDigits = intDigits < 1 ? 1 : intDigits;
  s.fracDigits = fracDigits < 0 ? 0 : fracDigits;
  s.negative = std::signbit(value);
  s.mag = std::fabs(value);
  if (s.mag > kTenTo307) s.mag = kTenTo307;
  s.order = DecimalExponent(s.mag);
  s.scale = s.intDigits - s.order;
  s.exponent = s.order - s.intDigits;
  FitRange(s);
  // A zero mantissa never carries (and its order may lie beyond any power of ten).
  if (s.mag != 0) {
    const long double half = 0.5L * PowerOfTen(s.exponent - s.fracDigits);
    if (s.mag + half >= PowerOfTen(s.order)) TakeCarry(s);
  }
  s.mantissaLength = static_cast<std::uint32_t>(s.intDigits) +
                     static_cast<std::uint32_t>(s.fracDigits) + (s.fracDigits > 0 ? 1 : 0) +
                     (s.negative ? 1 : 0);
  s.total = s.mantissaLength + (s.mag != 0 ? kExponentReserve : 0);
  return s;
}

double ScaledMantissa(const ScaledLayout& s) {
  const double signedMag = s.negative ? -s.mag : s.mag;
  return StoreDouble(static_cast<long double>(PowerOfTen(s.scale)) * signedMag);
}

}  // namespace

std::uint32_t FormatScaled(char* buffer, std::uint32_t size, double value, std::int32_t intDigits,
                           std::int32_t fracDigits, bool scientific) {
  if (!scientific) return FormatFixed(buffer, size, value, intDigits, fracDigits);
  ScaledLayout s = PlanScaled(value, intDigits, fracDigits);
  if (buffer == nullptr) return s.total;
  if (size < s.total) {
    if (size > 0) buffer[0] = '\0';
    return 0;
  }
  double w = ScaledMantissa(s);
  std::uint32_t n = FormatFixed(buffer, size, w, s.intDigits, s.fracDigits);
  if (n > s.mantissaLength) {
    // Just below a power of ten the scaled mantissa may round up to one digit more than the
    // value's own carry test foresaw: the carry then goes into the exponent.
    TakeCarry(s);
    w = ScaledMantissa(s);
    n = FormatFixed(buffer, size, w, s.intDigits, s.fracDigits);
    if (n == 0 || n > s.mantissaLength) {
      buffer[0] = '\0';
      return 0;
    }
  }
  if (w == 0) return n;
  buffer[n++] = NumberChars.exponentChar;
  n += FormatFixed(buffer + n, size - n, static_cast<double>(s.exponent), kExponentDigits, 0);
  assert(n <= s.total);
  return n;
}

namespace {

// The first of each of the four characters that trimming looks for, in one pass: the exponent
// letter is the first exponentChar, else the first exponentCharUpper; the separator the first
// decimalSeparator, else the first altSeparator.
struct TrimMarks {
  const char* letter = nullptr;
  const char* separator = nullptr;
};

TrimMarks FindTrimMarks(const char* text, std::uint32_t length) {
  const NumberCharTable& chars = NumberChars;
  const char* firstOf[4] = {nullptr, nullptr, nullptr, nullptr};
  const char wanted[4] = {chars.exponentChar, chars.exponentCharUpper, chars.decimalSeparator,
                          chars.altSeparator};
  for (const char* p = text; p < text + length; ++p) {
    // Number text is mostly digits, which are none of the four.
    if ((NumberClasses[*p] & kDigitClass) != 0) continue;
    for (int k = 0; k < 4; ++k) {
      if (*p == wanted[k] && firstOf[k] == nullptr) firstOf[k] = p;
    }
  }
  return {firstOf[0] != nullptr ? firstOf[0] : firstOf[1],
          firstOf[2] != nullptr ? firstOf[2] : firstOf[3]};
}

}  // namespace

namespace {

// The zeros at the end go (the separator, no zero, stops the run), then a separator left last:
// what the runs removed backward do when nothing follows them, NULs included.
std::uint32_t TrimFraction(char* text, std::uint32_t length, const char* separator) {
  std::uint32_t n = length;
  while (text[n - 1] == NumberChars.zeroChar) --n;
  if (n < length) text[n] = '\0';
  if (text + n - 1 == separator) text[--n] = '\0';
  return n;
}

}  // namespace

std::uint32_t TrimFixedText(char* text, std::uint32_t length, std::int32_t fracDigits) {
  // FormatFixed writes decimalSeparator before the last fracDigits digits (at most 307), and
  // nothing TrimNumberText looks for besides it.
  const std::int32_t digits = std::min(fracDigits, kMaxFracDigits);
  if (length == 0 || digits <= 0) return length;
  return TrimFraction(text, length, text + length - static_cast<std::uint32_t>(digits) - 1);
}

std::uint32_t TrimNumberText(char* text, std::uint32_t length) {
  const NumberCharTable& chars = NumberChars;
  const TrimMarks marks = FindTrimMarks(text, length);
  const char* letter = marks.letter;
  const char* separator = marks.separator;
  if (separator == nullptr) return length;
  char* const e = letter != nullptr ? text + (letter - text) : nullptr;
  char* const sep = text + (separator - text);
  if (e == nullptr) return TrimFraction(text, length, sep);
  // Leading zeros of a positive exponent; a negative one starts with the minus and stays.
  length = RemoveCharRun(text, e + 1, chars.zeroChar, 1, length);
  if (e + 1 == text + length) length = RemoveCharRun(text, e, *e, 0, length);
  const std::uint32_t last = e + 1 < text + length ? static_cast<std::uint32_t>(e - text) : length;
  if (last == 0) return length;
  char* p = text + last - 1;
  const std::uint32_t before = length;
  length = RemoveCharRun(text, p, chars.zeroChar, 0, length);
  p -= before - length;
  if (p == sep) length = RemoveCharRun(text, p, *sep, 0, length);
  return length;
}
