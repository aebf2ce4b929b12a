#include "Preobrazovaniechisel/FormatScaled.h"

#include <cassert>
#include <cmath>

#include "Matematicheskieoperacii/Matematicheskieoperacii.h"
#include "Operaciisostrokami/Operaciisostrokami.h"
#include "Preobrazovaniechisel/FormatFixed.h"
#include "Preobrazovaniechisel/NumberChars.h"
#include "platform/FloatingPoint.h"

namespace {

constexpr double kLargestMagnitude = 0x1.c7b1f3cac7433p+1019;  // the double nearest 10^307
constexpr std::int32_t kLowestPlace = -307;                    // no digit below 10^-307
constexpr std::uint32_t kExponentReserve = 5;                  // letter, sign, three digits
constexpr std::int32_t kExponentDigits = 3;

// The mantissa and exponent of a scientific text: value = mantissa × 10^exponent, with the
// mantissa scaled by 10^scale to intDigits integer digits.
struct ScaledLayout {
  bool negative;
  double mag;
  std::int32_t intDigits;   // P
  std::int32_t fracDigits;  // Q
  std::int32_t order;       // f
  std::int32_t scale;       // g
  std::int32_t exponent;    // h
  std::uint32_t mantissaLength;
  std::uint32_t total;
};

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
  if (s.mag > kLargestMagnitude) s.mag = kLargestMagnitude;
  s.order = DecimalExponent(s.mag);
  s.scale = s.intDigits - s.order;
  s.exponent = s.order - s.intDigits;
  FitRange(s);
  // A zero mantissa never carries (and its order may lie beyond any power of ten).
  if (s.mag != 0) {
    const long double half = 0.5L * PowerOf(10, s.exponent - s.fracDigits);
    if (s.mag + half >= PowerOf(10, s.order)) TakeCarry(s);
  }
  s.mantissaLength = static_cast<std::uint32_t>(s.intDigits) +
                     static_cast<std::uint32_t>(s.fracDigits) + (s.fracDigits > 0 ? 1 : 0) +
                     (s.negative ? 1 : 0);
  s.total = s.mantissaLength + (s.mag != 0 ? kExponentReserve : 0);
  return s;
}

double ScaledMantissa(const ScaledLayout& s) {
  const double signedMag = s.negative ? -s.mag : s.mag;
  return StoreDouble(static_cast<long double>(PowerOf(10, s.scale)) * signedMag);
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

std::uint32_t TrimNumberText(char* text, std::uint32_t length) {
  const TNumberChars& chars = NumberChars;
  const char* letter = FindChar(text, chars.exponentChar, length);
  if (letter == nullptr) letter = FindChar(text, chars.exponentCharUpper, length);
  const char* separator = FindChar(text, chars.decimalSeparator, length);
  if (separator == nullptr) separator = FindChar(text, chars.altSeparator, length);
  if (separator == nullptr) return length;
  char* const e = letter != nullptr ? text + (letter - text) : nullptr;
  char* const sep = text + (separator - text);
  if (e != nullptr) {
    // Leading zeros of a positive exponent; a negative one starts with the minus and stays.
    length = RemoveCharRun(text, e + 1, chars.zeroChar, 1, length);
    if (e + 1 == text + length) length = RemoveCharRun(text, e, *e, 0, length);
  }
  const std::uint32_t last =
      e != nullptr && e + 1 < text + length ? static_cast<std::uint32_t>(e - text) : length;
  if (last == 0) return length;
  char* p = text + last - 1;
  const std::uint32_t before = length;
  length = RemoveCharRun(text, p, chars.zeroChar, 0, length);
  p -= before - length;
  if (p == sep) length = RemoveCharRun(text, p, *sep, 0, length);
  return length;
}
