// The fixed-point formatter as it was before its digit loops became one: three ways to the
// digits (plain whole numbers, exact candidates each checked, every digit searched), kept here
// only as the oracle the one loop is checked against, each way on its own as well as chosen as
// it used to be.
#include "tests/Preobrazovaniechisel/FormatFixedTwin.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>

#include "Matematicheskieoperacii/Matematicheskieoperacii.h"
#include "Preobrazovaniechisel/FormatFixed.h"
#include "Preobrazovaniechisel/NumberChars.h"

namespace twin {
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

// Whether the digits of mag in m integer and e fraction places would all be nines and the
// last-digit rounding would carry out of them. The carry test of the layout adds half a unit to
// the value, the rounding compares the value with the double sum of the digits, and near a power
// of ten the two can disagree either way; this settles the case where the carry would be lost.
bool CarriesOutOfAllNines(double mag, std::int32_t m, std::int32_t e) {
  // Mostly the leading digit is no nine, as nine times its place is plainly not below mag.
  if (m + e > 0 && !BelowQuick(9, TabledPowerOfTen(m - 1), 0, mag)) return false;
  double r = 0;
  for (std::int32_t i = 0; i < m + e; ++i) {
    const double t = TabledPowerOfTen(m - i - 1);
    if (AddsNothing(r, t) || !Below(9, t, r, mag)) return false;
    r = static_cast<double>(9.0L * t + r);
  }
  return Below(kRoundingDigit, TabledPowerOfTen(-e - 1), r, mag);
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

// The digit the search finds at place t when the double sums could not show it to be d: the
// comparisons in extended precision, each made once. A digit that is not d is mostly one next
// to it; only otherwise is it searched.
[[gnu::noinline]] int CheckDigit(int d, double t, double r, double mag) {
  const bool reaches = d > 0 && !BelowQuick(d, t, r, mag);  // d × t + r not below mag
  if (reaches) return d == 1 || BelowQuick(d - 1, t, r, mag) ? d - 1 : DigitBelow(mag, r, t);
  const bool falls = d < 9 && BelowQuick(d + 1, t, r, mag);  // (d + 1) × t + r below mag
  if (!falls) return d;
  return d == 8 || !BelowQuick(d + 2, t, r, mag) ? d + 1 : DigitBelow(mag, r, t);
}

// The digit the search finds at place t, d mostly: d × t + r below mag (or d = 0), and
// (d + 1) × t + r not (or d = 9). The sums in doubles are within 2^-52 of the exact ones,
// relative, and rounding an exact sum to 64 bits moves it less than 2^-64 of mag; so a sum
// that stays apart from mag by 2^-50 of itself decides without extended precision. One
// well-predicted test in the usual case.
[[gnu::always_inline]] inline int DigitAt(int d, double t, double r, double mag) {
  constexpr double kBelow = kClearlyBelow;
  constexpr double kAbove = kClearlyAbove;
  constexpr double kAlways = std::numeric_limits<double>::infinity();
  // The digit 0 needs no sum below mag and the digit 9 no sum above: factors that pass them,
  // so that the test has no branch on the digit.
  static constexpr double kBelowFactor[] = {0,      kBelow, kBelow, kBelow, kBelow,
                                            kBelow, kBelow, kBelow, kBelow, kBelow};
  static constexpr double kAboveFactor[] = {kAbove, kAbove, kAbove, kAbove, kAbove,
                                            kAbove, kAbove, kAbove, kAbove, kAlways};
  const double at = kSmallWholes[d] * t + r;
  const double next = kSmallWholes[d + 1] * t + r;
  const int passes =
      static_cast<int>(at * kBelowFactor[d] < mag) & static_cast<int>(next * kAboveFactor[d] > mag);
  if (passes != 0) [[likely]]
    return d;
  return CheckDigit(d, t, r, mag);
}

// The digit loop from digit i on, each digit searched: the general case.
void SearchDigits(char* start, const FixedLayout& l, std::int32_t i, double r, std::uint32_t p) {
  const std::int32_t m = l.intDigits;
  const std::int32_t digits = m + l.fracDigits;
  const std::uint32_t separator = l.fracDigits > 0 ? static_cast<std::uint32_t>(m) : UINT32_MAX;
  for (; i < digits; ++i) {
    const double t = TabledPowerOfTen(m - i - 1);
    if (AddsNothing(r, t)) return;  // the template's zeros stay, and nothing is rounded
    const int d = DigitBelow(l.mag, r, t);
    if (p == separator) ++p;
    r = static_cast<double>(static_cast<long double>(d) * t + r);
    assert(p < l.DigitArea());
    start[p++] = static_cast<char>(NumberChars.zeroChar + d);
  }
  // Every place moved r, so the comparison in extended precision still decides the rounding,
  // even when the place after the last digit lies below r's own precision (2^53 and e = 0).
  const double t = TabledPowerOfTen(m - digits - 1);
  assert(p <= l.DigitArea());
  if (BelowQuick(kRoundingDigit, t, r, l.mag)) CarryIntoDigits(start, p, separator);
}

// The most digits and fraction digits whose candidates fit the integer arithmetic below.
constexpr std::int32_t kMaxCandidateDigits = 20;    // 14 significant digits from 10^-6 up
constexpr std::int32_t kMaxCandidateFraction = 27;  // 5^27 < 2^63
constexpr int kSignificandBits = 52;
constexpr int kSignificandBias = 1075;  // of the significand taken as a whole number

constexpr auto kWholePowersOfTen = [] {
  std::array<unsigned __int128, kMaxCandidateDigits + 1> powers{};
  powers[0] = 1;
  for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 10;
  return powers;
}();

constexpr auto kPowersOfFive = [] {
  std::array<std::uint64_t, kMaxCandidateFraction + 1> powers{};
  powers[0] = 1;
  for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 5;
  return powers;
}();

// The four decimal digits of v < 10^4 into out[0, 4), two pairs apart.
void SplitFour(std::uint8_t* out, std::uint32_t v) {
  const std::uint32_t high = v / 100;
  const std::uint32_t low = v % 100;
  out[0] = static_cast<std::uint8_t>(high / 10);
  out[1] = static_cast<std::uint8_t>(high % 10);
  out[2] = static_cast<std::uint8_t>(low / 10);
  out[3] = static_cast<std::uint8_t>(low % 10);
}

// The decimal digits of n < 10^20 into out[0, count), the last digit at out[count - 1]: the
// number cut into groups of eight and four first, so that the divisions do not wait on each
// other digit by digit.
void SplitDigits(std::uint8_t* out, unsigned __int128 n, std::int32_t count) {
  assert(count >= 0 && count <= 20);
  constexpr std::uint64_t kTenTo8 = 100000000;
  constexpr std::uint64_t kTenTo16 = kTenTo8 * kTenTo8;
  std::uint8_t all[20];
  // Below 10^20, n / 10^16 fits four digits; one wide division only when there are twenty.
  const auto top = static_cast<std::uint32_t>(count > 16 ? n / kTenTo16 : 0);
  const auto rest = static_cast<std::uint64_t>(count > 16 ? n % kTenTo16 : n);
  const auto low = static_cast<std::uint32_t>(rest % kTenTo8);
  const auto middle = static_cast<std::uint32_t>(rest / kTenTo8);
  SplitFour(all, top);
  SplitFour(all + 4, middle / 10000);
  SplitFour(all + 8, middle % 10000);
  SplitFour(all + 12, low / 10000);
  SplitFour(all + 16, low % 10000);
  std::memcpy(out, all + 20 - count, static_cast<std::size_t>(count));
}

// Candidates for the digits of mag in the places 10^(m - 1) down to 10^-e, with m = digits - e:
// the decimal digits of the largest whole N with N × 10^-e < mag, computed exactly. The digit
// loop mostly arrives at these; it checks each one before taking it. False when N does not fit,
// or mag is not a normal double.
bool CandidateDigits(std::uint8_t* out, double mag, std::int32_t digits, std::int32_t e) {
  if (digits > kMaxCandidateDigits || e > kMaxCandidateFraction) return false;
  const auto bits = std::bit_cast<std::uint64_t>(mag);
  const int field = static_cast<int>(bits >> kSignificandBits);
  if (field == 0 || mag <= 0) return false;
  // mag × 10^e = significand × 5^e × 2^shift, all of it whole numbers, below 2^116 before the
  // shift.
  const std::uint64_t significand =
      (bits & ((1ull << kSignificandBits) - 1)) | (1ull << kSignificandBits);
  const unsigned __int128 scaled =
      static_cast<unsigned __int128>(significand) * kPowersOfFive[static_cast<std::size_t>(e)];
  const int shift = field - kSignificandBias + e;
  unsigned __int128 below = 0;  // the largest whole number strictly below mag × 10^e
  if (shift >= 0) {
    if (shift > 10) return false;
    below = (scaled << shift) - 1;
  } else {
    below = -shift >= 128 ? 0 : (scaled - 1) >> -shift;
  }
  if (below >= kWholePowersOfTen[static_cast<std::size_t>(digits)]) return false;
  SplitDigits(out, below, digits);
  return true;
}

// The spacing of the doubles just above mag, for a normal mag; -1 otherwise.
double SpacingAbove(double mag) {
  const auto field =
      static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(mag) >> kSignificandBits);
  if (field <= kSignificandBits) return -1;
  return std::bit_cast<double>(static_cast<std::uint64_t>(field - kSignificandBits)
                               << kSignificandBits);
}

// The digits of mag into the template at start, then the rounding of the last one. Each
// candidate digit d is checked as the search would find it: d × t + r below mag and
// (d + 1) × t + r not; a digit that fails the check is searched. When the last place is at
// least the spacing of the doubles at mag, no place leaves r unchanged, so the loop needs no
// test for that.
void WriteDigits(char* start, const FixedLayout& l) {
  if (l.mag == 0) return;  // every digit is zero and nothing rounds up
  const std::int32_t m = l.intDigits;
  const std::int32_t digits = m + l.fracDigits;
  std::uint8_t candidates[kMaxCandidateDigits];
  const double spacing = SpacingAbove(l.mag);
  if (digits == 0 || digits > kMaxCandidateDigits || spacing <= 0 ||
      TabledPowerOfTen(m - digits) < spacing ||
      !CandidateDigits(candidates, l.mag, digits, l.fracDigits)) {
    SearchDigits(start, l, 0, 0, 0);
    return;
  }
  double r = 0;
  for (std::int32_t i = 0; i < digits; ++i) {
    const double t = TabledPowerOfTen(m - i - 1);
    const int candidate = candidates[i];
    const int d = DigitAt(candidate, t, r, l.mag);
    if (d != candidate) [[unlikely]] {
      // r has come out on the other side of the value than the exact sum: the digits after
      // this one become nines when it came out lower, zeros when higher, as the remainder then
      // lies just below a whole place or just above zero.
      candidates[i] = static_cast<std::uint8_t>(d);
      std::fill(candidates + i + 1, candidates + digits, d < candidate ? 9 : 0);
    }
    r = AddDigitTimesPowerOfTen(r, m - i - 1, kSmallWholes[d]);
  }
  // The digits into the template, the integer ones before the separator position.
  assert(static_cast<std::uint32_t>(digits) + (l.fracDigits > 0 ? 1 : 0) == l.DigitArea());
  const char zero = NumberChars.zeroChar;
  for (std::int32_t i = 0; i < m; ++i) start[i] = static_cast<char>(zero + candidates[i]);
  for (std::int32_t i = m; i < digits; ++i) start[i + 1] = static_cast<char>(zero + candidates[i]);
  const std::uint32_t separator = l.fracDigits > 0 ? static_cast<std::uint32_t>(m) : UINT32_MAX;
  const auto end = static_cast<std::uint32_t>(digits) + (l.fracDigits > 0 ? 1 : 0);
  const double t = TabledPowerOfTen(m - digits - 1);
  if (BelowQuick(kRoundingDigit, t, r, l.mag)) CarryIntoDigits(start, end, separator);
}

// Whole numbers below 2^53 without fraction digits come out as their plain decimal digits:
// every place is exact and so is every sum, the search finds each true digit but the last,
// one lower by the strict comparison, and the rounding restores it; the carry test reserves no
// position such a number does not fill.
constexpr double kPlainWholeLimit = 0x1p53;

// FormatFixed of a whole number below kPlainWholeLimit with no fraction digits.
std::uint32_t FormatWhole(char* buffer, std::uint32_t size, std::int64_t whole,
                          std::int32_t minIntDigits) {
  char digits[20];
  std::uint32_t count = 0;
  auto rest = static_cast<std::uint64_t>(whole < 0 ? -whole : whole);
  do {
    assert(count < sizeof digits);
    digits[count++] = static_cast<char>(NumberChars.zeroChar + static_cast<int>(rest % 10));
    rest /= 10;
  } while (rest != 0);
  const bool negative = whole < 0;  // zero, from either sign, is written without one
  const std::uint32_t pad = minIntDigits > static_cast<std::int32_t>(count)
                                ? static_cast<std::uint32_t>(minIntDigits) - count
                                : 0;
  const std::uint32_t total = (negative ? 1 : 0) + pad + count;
  if (buffer == nullptr) return total;
  if (size < total) {
    if (size > 0) buffer[0] = '\0';
    return 0;
  }
  char* p = buffer;
  if (negative) *p++ = NumberChars.minusChar;
  for (std::uint32_t i = 0; i < pad; ++i) *p++ = NumberChars.zeroChar;
  while (count > 0) *p++ = digits[--count];
  assert(p == buffer + total);
  if (size > total) *p = '\0';
  return total;
}

}  // namespace

std::uint32_t FormatFixed(char* buffer, std::uint32_t size, double value, std::int32_t minIntDigits,
                          std::int32_t fracDigits, Path path) {
  if (path == Path::kAsChosen && fracDigits <= 0 && std::fabs(value) < kPlainWholeLimit) {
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
  std::memset(buffer, NumberChars.zeroChar, l.total);
  if (l.negative) buffer[0] = NumberChars.minusChar;
  char* const start = buffer + (l.negative ? 1 : 0) + l.pad;
  if (l.fracDigits > 0) start[l.intDigits] = NumberChars.decimalSeparator;
  if (size > l.total) buffer[l.total] = '\0';
  if (path == Path::kSearchOnly) {
    if (l.mag != 0) SearchDigits(start, l, 0, 0, 0);
  } else {
    WriteDigits(start, l);
  }
  return l.total;
}

}  // namespace twin
