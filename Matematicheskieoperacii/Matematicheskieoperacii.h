// Powers and the floor, as the number text needs them.
#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>

// base raised to exponent, as a double. For base 10 and a whole exponent k the result is the
// double nearest to 10^k (ties to even): exact for 0 <= k <= 22, +0.0 below the smallest
// subnormal, and for k >= 309 the floating-point overflow is raised. Base 0 gives +0.0.
// Examples: PowerOf(10, 3) = 1000; PowerOf(10, -1) = 0x1.999999999999ap-4;
// PowerOf(10, 23) = 0x1.52d02c7e14af6p+76; PowerOf(10, -400) = 0.
// Any other base or exponent goes through 2^(exponent × log2 base) in extended precision.
double PowerOf(double base, double exponent);

// The largest integer not above x; callers pass |x| < 400 (the decimal exponent estimate of
// DecimalExponent). Example: FloorToInt(-0.5) = -1.
constexpr std::int32_t FloorToInt(double x) {
  // Truncation, then one step down for a negative value with a fraction.
  const auto truncated = static_cast<std::int32_t>(x);
  return x < truncated ? truncated - 1 : truncated;
}

// The whole exponents whose powers of ten PowerOf takes from its table.
inline constexpr int kLowestTabledPower = -400;
inline constexpr int kHighestTabledPower = 308;

inline constexpr double kPowersOfTen[] = {
#include "Matematicheskieoperacii/PowersOfTen.inc"
};
static_assert(sizeof kPowersOfTen / sizeof kPowersOfTen[0] ==
              kHighestTabledPower - kLowestTabledPower + 1);

// PowerOf(10, k) for a whole k inside the table, without the checks: for the digit loops.
inline double TabledPowerOfTen(int k) {
  assert(k >= kLowestTabledPower && k <= kHighestTabledPower);
  return kPowersOfTen[k - kLowestTabledPower];
}

// The double nearest 10^307 (0x1.c7b1f3cac7433p+1019): the largest magnitude the number text
// writes, and the magnitude a parse gives a number whose exponent lies beyond the range.
inline constexpr double kTenTo307 = kPowersOfTen[307 - kLowestTabledPower];

// log10 2 in extended precision: decimal exponents are estimated from binary ones with it.
inline constexpr long double kLog10Of2 = 0.30102999566398119521L;

// The unbiased 11-bit exponent field of v: the power of two of its leading bit for a normal v;
// zero and subnormals give -1023. Example: BinaryExponent(10) = 3.
inline std::int32_t BinaryExponent(double v) {
  constexpr int kFieldShift = 52;
  constexpr std::uint64_t kFieldMask = 0x7FF;
  constexpr std::int32_t kBias = 1023;
  return static_cast<std::int32_t>((std::bit_cast<std::uint64_t>(v) >> kFieldShift) & kFieldMask) -
         kBias;
}

// static_cast<double>(static_cast<long double>(place) * digit + sum), out of line so that the
// callers' sums stay in registers.
[[gnu::noinline, gnu::cold]] double AddDigitTimesPlaceExtended(double sum, double place,
                                                               double digit);

// Each tabled power of ten as high + low: high keeps the top 49 bits of the significand, so
// that high and low times a whole digit up to 15 are exact doubles.
struct PlaceSplit {
  double high;
  double low;
};
inline constexpr auto kPowersOfTenSplit = [] {
  constexpr std::uint64_t kLowPlaceBits = 0xF;
  std::array<PlaceSplit, std::size(kPowersOfTen)> split{};
  for (std::size_t k = 0; k < split.size(); ++k) {
    const double place = kPowersOfTen[k];
    const double high = std::bit_cast<double>(std::bit_cast<std::uint64_t>(place) & ~kLowPlaceBits);
    split[k] = {high, place - high};  // the difference of the two is exact
  }
  return split;
}();

// static_cast<double>(static_cast<long double>(place) * digit + sum) for place = 10^k from the
// table, a whole digit from 0 to 9 and a sum that is zero or at least place × digit: the
// product exact in extended precision, the sum rounded to 64 bits and then to a double, the
// step that digit loops repeat. The same double comes from double arithmetic whenever the
// sum rounded once lies well inside the rounding interval of its nearest double, where the
// rounding to 64 bits cannot move it across; the other cases take the extended path. The
// dependency from one digit to the next is then one double addition.
inline double AddDigitTimesPowerOfTen(double sum, int k, double digit) {
  // The exact sum less rounded, a little enlarged, still rounds back to rounded only when it
  // lies within half a spacing (a quarter below a power of two) by more than 2^-11 of one.
  constexpr double kNudge = 1 + 0x1p-9;
  const double place = TabledPowerOfTen(k);
  const PlaceSplit& split = kPowersOfTenSplit[static_cast<std::size_t>(k - kLowestTabledPower)];
  const double product = place * digit;
  const double rest = (split.high * digit - product) + split.low * digit;  // product + rest
  const double rounded = sum + product;
  // With sum zero or not below product, their rounding error is exact in two steps.
  const double error = product - (rounded - sum);
  const double offset = error + rest;  // the exact sum less rounded, to within its last bit
  if ((sum >= product || sum == 0) && rounded + offset * kNudge == rounded) [[likely]]
    return rounded;
  return AddDigitTimesPlaceExtended(sum, place, digit);
}
