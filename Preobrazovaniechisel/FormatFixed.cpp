#include "Preobrazovaniechisel/FormatFixed.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>

#include "Matematicheskieoperacii/Matematicheskieoperacii.h"
#include "Preobrazovaniechisel/FormatCandidates.h"
#include "Preobrazovaniechisel/FormatWhole.h"
#include "Preobrazovaniechisel/NumberChars.h"

namespace {

constexpr double kHalfUnit = 0.5;
constexpr int kRoundingDigit = 5;

// 0 to 10 as doubles: widened from memory they need no conversion from an integer register.
constexpr double kSmallWholes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// The letters of the digit loops: mag is the magnitude being written, t the power of ten of the
// current place, k and d digits (how many times t the place holds), r the double sum of the
// digits written so far, and m and e the counts of integer and fraction digits.

// k × t + r < mag with every operand widened: k × t is exact in the 64-bit significand.
bool Below(int k, double t, double r, double mag) {
  return static_cast<long double>(kSmallWholes[k]) * t + r < mag;
}

// Sums in doubles are within 2^-52 of the exact sums of the places' multiples (or of exact
// doubles) and r, relative, and rounding an exact sum to 64 bits moves it less than 2^-64 of
// the double it is compared with; so a double sum that lies apart from that double by more
// than 2^-50 of itself decides a comparison without extended precision.
constexpr double kClearlyBelow = 1 + 0x1p-50;
constexpr double kClearlyAbove = 1 - 0x1p-50;

// Below(k, t, r, mag), decided in doubles where that is safe (r >= 0).
bool BelowQuick(int k, double t, double r, double mag) {
  const double sum = kSmallWholes[k] * t + r;
  if (sum * kClearlyBelow < mag) return true;
  if (sum * kClearlyAbove > mag) return false;
  return Below(k, t, r, mag);
}

// Whether x + r, summed in extended precision, is below y, for doubles x, r >= 0.
bool SumBelow(double x, double r, double y) {
  const double sum = x + r;
  if (sum * kClearlyBelow < y) return true;
  if (sum * kClearlyAbove > y) return false;
  return static_cast<long double>(x) + r < y;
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

// The rule's digit at place t when the double sums could not show it to be d: the comparisons
// in extended precision, each made once. A digit that is not d is mostly one next to it; only
// otherwise is it searched.
[[gnu::noinline]] int CheckDigit(int d, double t, double r, double mag) {
  const bool reaches = d > 0 && !BelowQuick(d, t, r, mag);  // d × t + r not below mag
  if (reaches) return d == 1 || BelowQuick(d - 1, t, r, mag) ? d - 1 : DigitBelow(mag, r, t);
  const bool falls = d < 9 && BelowQuick(d + 1, t, r, mag);  // (d + 1) × t + r below mag
  if (!falls) return d;
  return d == 8 || !BelowQuick(d + 2, t, r, mag) ? d + 1 : DigitBelow(mag, r, t);
}

// The digit rule, the one place that decides a digit: at place t, after digits whose double sum
// is r, the digit is the largest d from 0 to 9 with d × t + r < mag in extended precision (0
// when even t + r is not below mag). guess is where the answer is looked for first: any guess
// gives the same digit, a right one after one well-predicted test. The double sums d × t + r
// are within 2^-52 of the exact ones, relative, and rounding an exact sum to 64 bits moves it
// less than 2^-64 of mag; so a sum that stays apart from mag by 2^-50 of itself decides
// without extended precision.
[[gnu::always_inline]] inline int RuleDigit(int guess, double t, double r, double mag) {
  constexpr double kBelow = kClearlyBelow;
  constexpr double kAbove = kClearlyAbove;
  constexpr double kAlways = std::numeric_limits<double>::infinity();
  // The digit 0 needs no sum below mag and the digit 9 no sum above: factors that pass them,
  // so that the test has no branch on the digit.
  static constexpr double kBelowFactor[] = {0,      kBelow, kBelow, kBelow, kBelow,
                                            kBelow, kBelow, kBelow, kBelow, kBelow};
  static constexpr double kAboveFactor[] = {kAbove, kAbove, kAbove, kAbove, kAbove,
                                            kAbove, kAbove, kAbove, kAbove, kAlways};
  const double at = kSmallWholes[guess] * t + r;
  const double next = kSmallWholes[guess + 1] * t + r;
  const int passes = static_cast<int>(at * kBelowFactor[guess] < mag) &
                     static_cast<int>(next * kAboveFactor[guess] > mag);
  if (passes != 0) [[likely]]
    return guess;
  return CheckDigit(guess, t, r, mag);
}

// A guess for the digit at place t from the remainder in doubles, mostly the digit itself.
int EstimateDigit(double mag, double r, double t) {
  const double q = (mag - r) / t;
  if (!(q < 9)) return 9;
  return q > 0 ? static_cast<int>(q) : 0;
}

// The rounding of the last digit, at e fraction digits: up when 5 units of the place after it,
// added to the digits' sum r, are still below mag (an exact half is not).
bool RoundsUp(double r, std::int32_t e, double mag) {
  return BelowQuick(kRoundingDigit, TabledPowerOfTen(-e - 1), r, mag);
}

// Whether the digits of mag in m integer and e fraction places would all be nines and the
// last-digit rounding would carry out of them. The carry test of the layout adds half a unit to
// the value, the rounding compares the value with the double sum of the digits, and near a power
// of ten the two can disagree either way; this settles the case where the carry would be lost.
bool CarriesOutOfAllNines(double mag, std::int32_t m, std::int32_t e) {
  // Mostly the leading digit is no nine, as nine times its place is plainly not below mag.
  if (m + e > 0 && !BelowQuick(9, TabledPowerOfTen(m - 1), 0, mag)) return false;
  constexpr int kNine = 9;
  double r = 0;
  for (std::int32_t i = 0; i < m + e; ++i) {
    const std::int32_t k = m - i - 1;
    const double t = TabledPowerOfTen(k);
    if (AddsNothing(r, t) || RuleDigit(kNine, t, r, mag) != kNine) return false;
    r = AddDigitTimesPowerOfTen(r, k, kSmallWholes[kNine]);
  }
  return RoundsUp(r, e, mag);
}

// Where the text goes: digits from start, the separator (if any) at start + intDigits.
struct FixedLayout {
  bool negative;
  double mag;
  std::int32_t intDigits;   // m in the digit loops
  std::int32_t fracDigits;  // e in the digit loops
  std::uint32_t pad;
  std::uint32_t total;
  // The bytes from the first digit on: the digits and the separator.
  std::uint32_t DigitArea() const {
    return static_cast<std::uint32_t>(intDigits + fracDigits) + (fracDigits > 0 ? 1 : 0);
  }
};

FixedLayout PlanFixed(double value, std::int32_t minIntDigits, std::int32_t fracDigits) {
  FixedLayout l{};
  l.negative = std::signbit(value);
  l.mag = std::fabs(value);
  std::int32_t f = DecimalExponent(l.mag);
  l.fracDigits = std::clamp(fracDigits, 0, kMaxFracDigits);
  // Exact in doubles: half of a normal double.
  const double halfUnit = kHalfUnit * TabledPowerOfTen(-l.fracDigits);
  if (l.mag > kTenTo307) {
    // The order of the replacement, so that no power of ten beyond 10^308 is ever asked for.
    l.mag = kTenTo307;
    f = DecimalExponent(l.mag);
  } else if (l.mag < halfUnit) {
    l.mag = 0;
    l.negative = false;  // a value that rounds to zero loses its sign
  }
  // Reserves a position for a carry out of the leading digit.
  // The decimal order f is at most 308 here: the magnitude is at most the double nearest 10^307.
  if (f > 0 && !SumBelow(halfUnit, l.mag, TabledPowerOfTen(f))) ++f;
  l.intDigits = std::max(f, 1);
  if (CarriesOutOfAllNines(l.mag, l.intDigits, l.fracDigits)) ++l.intDigits;
  l.pad = minIntDigits > l.intDigits ? static_cast<std::uint32_t>(minIntDigits - l.intDigits) : 0;
  l.total = l.pad + l.DigitArea() + (l.negative ? 1 : 0);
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

// The digits of mag into the template at start by the digit rule, then the rounding of the
// last one. With candidates, each is the rule's guess; past a candidate the rule does not take,
// the following ones become nines when it took a lower digit, zeros when higher, as the
// remainder then lies just below a whole place or just above zero. Without, each digit is
// guessed from the remainder, and the loop stops where a place no longer moves r: the
// template's zeros stay there and nothing is rounded. With candidates every place moves r
// (the last place is at least the spacing of the doubles at mag), so that test is left out.
template <bool kWithCandidates>
void RuleDigits(char* start, const FixedLayout& l, std::uint8_t* candidates) {
  const std::int32_t m = l.intDigits;
  const std::int32_t digits = m + l.fracDigits;
  const char zero = NumberChars.zeroChar;
  double r = 0;
  for (std::int32_t i = 0; i < digits; ++i) {
    const std::int32_t k = m - i - 1;
    const double t = TabledPowerOfTen(k);
    if constexpr (!kWithCandidates) {
      if (AddsNothing(r, t)) return;
    }
    const int guess = kWithCandidates ? candidates[i] : EstimateDigit(l.mag, r, t);
    const int d = RuleDigit(guess, t, r, l.mag);
    if constexpr (kWithCandidates) {
      if (d != guess) [[unlikely]]
        std::fill(candidates + i + 1, candidates + digits, d < guess ? 9 : 0);
    }
    // The extended sum d × t + r stored as a double, mostly in double arithmetic.
    r = AddDigitTimesPowerOfTen(r, k, kSmallWholes[d]);
    const std::int32_t p = i < m ? i : i + 1;  // past the separator
    assert(static_cast<std::uint32_t>(p) < l.DigitArea());
    start[p] = static_cast<char>(zero + d);
  }
  // The comparison in extended precision decides the rounding, even when the place after the
  // last digit lies below r's own precision (2^53 and no fraction digits).
  const std::uint32_t separator = l.fracDigits > 0 ? static_cast<std::uint32_t>(m) : UINT32_MAX;
  if (RoundsUp(r, l.fracDigits, l.mag)) CarryIntoDigits(start, l.DigitArea(), separator);
}

// The digits of mag into the template at start: from exact candidates where they fit and every
// place moves the digits' sum, else guessed one by one.
void WriteDigits(char* start, const FixedLayout& l) {
  if (l.mag == 0) return;  // every digit is zero and nothing rounds up
  const std::int32_t m = l.intDigits;
  const std::int32_t digits = m + l.fracDigits;
  std::uint8_t candidates[kMaxCandidateDigits];
  const double spacing = SpacingAbove(l.mag);
  if (digits == 0 || digits > kMaxCandidateDigits || spacing <= 0 ||
      TabledPowerOfTen(m - digits) < spacing ||
      !CandidateDigits(candidates, l.mag, digits, l.fracDigits)) {
    RuleDigits<false>(start, l, nullptr);
    return;
  }
  RuleDigits<true>(start, l, candidates);
}

}  // namespace

std::uint32_t FormatFixed(char* buffer, std::uint32_t size, double value, std::int32_t minIntDigits,
                          std::int32_t fracDigits) {
  if (fracDigits <= 0 && std::fabs(value) < kPlainWholeLimit) {
    const auto whole = static_cast<std::int64_t>(value);
    if (static_cast<double>(whole) == value) {
      return FormatWhole(buffer, size, whole, minIntDigits);
    }
  }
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
  assert(start + l.DigitArea() == buffer + l.total);
  WriteDigits(start, l);
  return l.total;
}
