#include "Preobrazovaniechisel/FormatFixed.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "Matematicheskieoperacii/Matematicheskieoperacii.h"
#include "Preobrazovaniechisel/NumberChars.h"

namespace {

constexpr long double kLog10Of2 = 0.30102999566398119521L;
constexpr long double kEstimateThreshold = 0.9L;
constexpr std::int32_t kMaxFracDigits = 307;
constexpr double kLargestMagnitude = 0x1.c7b1f3cac7433p+1019;  // the double nearest 10^307
constexpr double kHalfUnit = 0.5;
constexpr int kRoundingDigit = 5;

// The unbiased 11-bit exponent field; zero and subnormals give -1023.
std::int32_t BinaryExponent(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return static_cast<std::int32_t>((bits >> 52) & 0x7FF) - 1023;
}

// k × t + r < mag with every operand widened: k × t is exact in the 64-bit significand.
bool Below(int k, double t, double r, double mag) {
  return static_cast<long double>(k) * t + r < mag;
}

// The largest digit whose multiple of t, added to r, stays strictly below mag. The test falls
// from true to false as k grows (k × t is exact and rounding keeps the order), so past a zero
// digit the count of the k that pass is the digit: counted without branches, which random
// digits would mispredict.
int DigitBelow(double mag, double r, double t) {
  if (!Below(1, t, r, mag)) return 0;
  int d = 1;
  for (int k = 2; k <= 9; ++k) d += Below(k, t, r, mag) ? 1 : 0;
  return d;
}

// Once one unit of the place no longer moves r, the digits from there on carry no information.
bool AddsNothing(double r, double t) {
  return static_cast<double>(static_cast<long double>(r) + t) == r;
}

// Whether the digits of mag in m integer and e fraction places would all be nines and the
// last-digit rounding would carry out of them. The carry test of the layout adds half a unit to
// the value, the rounding compares the value with the double sum of the digits, and near a power
// of ten the two can disagree either way; this settles the case where the carry would be lost.
bool CarriesOutOfAllNines(double mag, std::int32_t m, std::int32_t e) {
  double r = 0;
  for (std::int32_t i = 0; i < m + e; ++i) {
    const double t = PowerOf(10, m - i - 1);
    if (AddsNothing(r, t) || !Below(9, t, r, mag)) return false;
    r = static_cast<double>(9.0L * t + r);
  }
  return Below(kRoundingDigit, PowerOf(10, -e - 1), r, mag);
}

// Where the text goes: digits from start, the separator (if any) at start + intDigits.
struct FixedLayout {
  bool negative;
  double mag;
  std::int32_t intDigits;   // m
  std::int32_t fracDigits;  // e
  std::uint32_t pad;
  std::uint32_t total;
};

FixedLayout PlanFixed(double value, std::int32_t minIntDigits, std::int32_t fracDigits) {
  FixedLayout l{};
  l.negative = std::signbit(value);
  l.mag = std::fabs(value);
  std::int32_t f = DecimalExponent(l.mag);
  l.fracDigits = std::clamp(fracDigits, 0, kMaxFracDigits);
  const long double halfUnit = kHalfUnit * PowerOf(10, -l.fracDigits);
  if (l.mag > kLargestMagnitude) {
    // The order of the replacement, so that no power of ten beyond 10^308 is ever asked for.
    l.mag = kLargestMagnitude;
    f = DecimalExponent(l.mag);
  } else if (l.mag < halfUnit) {
    l.mag = 0;
    l.negative = false;  // a value that rounds to zero loses its sign
  }
  // Reserves a position for a carry out of the leading digit.
  if (f > 0 && l.mag + halfUnit >= PowerOf(10, f)) ++f;
  l.intDigits = std::max(f, 1);
  if (CarriesOutOfAllNines(l.mag, l.intDigits, l.fracDigits)) ++l.intDigits;
  l.pad = minIntDigits > l.intDigits ? static_cast<std::uint32_t>(minIntDigits - l.intDigits) : 0;
  const std::uint32_t length =
      static_cast<std::uint32_t>(l.intDigits + l.fracDigits) + (l.fracDigits > 0 ? 1 : 0);
  l.total = l.pad + length + (l.negative ? 1 : 0);
  return l;
}

// Adds one to the last digit before end, turning nines into zeros and passing over the
// separator; never touches anything before start.
void CarryIntoDigits(char* start, std::uint32_t end, std::uint32_t separator) {
  const char zero = NumberChars.zeroChar;
  const char nine = static_cast<char>(zero + 9);
  std::uint32_t p = end;  // one past the position looked at
  while (p > 0 && (start[p - 1] == nine || p - 1 == separator)) {
    if (p - 1 != separator) start[p - 1] = zero;
    --p;
  }
  if (p > 0) ++start[p - 1];
}

// The digits of mag into the template at start, then the rounding of the last one.
void WriteDigits(char* start, const FixedLayout& l) {
  const std::int32_t m = l.intDigits;
  const std::int32_t digits = m + l.fracDigits;
  const std::uint32_t separator = l.fracDigits > 0 ? static_cast<std::uint32_t>(m) : UINT32_MAX;
  double r = 0;  // the value of the digits written so far
  std::uint32_t p = 0;
  for (std::int32_t i = 0; i < digits; ++i) {
    const double t = PowerOf(10, m - i - 1);
    if (AddsNothing(r, t)) return;  // the template's zeros stay, and nothing is rounded
    const int d = DigitBelow(l.mag, r, t);
    if (p == separator) ++p;
    r = static_cast<double>(static_cast<long double>(d) * t + r);
    start[p++] = static_cast<char>(NumberChars.zeroChar + d);
  }
  // Every place moved r, so the comparison in extended precision still decides the rounding,
  // even when the place after the last digit lies below r's own precision (2^53 and e = 0).
  const double t = PowerOf(10, m - digits - 1);
  if (Below(kRoundingDigit, t, r, l.mag)) CarryIntoDigits(start, p, separator);
}

}  // namespace

std::int32_t DecimalExponent(double v) {
  const float x = static_cast<float>(BinaryExponent(v) * kLog10Of2);
  std::int32_t a = FloorToInt(x);
  if (static_cast<long double>(x) - a > kEstimateThreshold) ++a;
  return PowerOf(10, a) <= v ? a + 1 : a;
}

std::uint32_t FormatFixed(char* buffer, std::uint32_t size, double value, std::int32_t minIntDigits,
                          std::int32_t fracDigits) {
  const FixedLayout l = PlanFixed(value, minIntDigits, fracDigits);
  if (buffer == nullptr) return l.total;
  if (size < l.total) {
    if (size > 0) buffer[0] = '\0';
    return 0;
  }
  // The template: sign, padding, and zeros in every digit position, so that positions the
  // digit loop does not reach still read as zeros.
  std::memset(buffer, NumberChars.zeroChar, l.total);
  if (l.negative) buffer[0] = NumberChars.minusChar;
  char* const start = buffer + (l.negative ? 1 : 0) + l.pad;
  if (l.fracDigits > 0) start[l.intDigits] = NumberChars.decimalSeparator;
  if (size > l.total) buffer[l.total] = '\0';
  assert(start + l.intDigits + l.fracDigits + (l.fracDigits > 0 ? 1 : 0) == buffer + l.total);
  WriteDigits(start, l);
  return l.total;
}
