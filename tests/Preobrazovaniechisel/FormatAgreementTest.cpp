// The fixed-point formatter, the decimal magnitude and the trimming against plain versions of
// the same rules written here: each digit searched by comparing multiples of its place with the
// value in extended precision, each place from PowerOf, the runs removed with RemoveCharRun.
// Whole output buffers are compared, for values of every kind and many digit counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Matematicheskieoperacii/Matematicheskieoperacii.h"
#include "Operaciisostrokami/Operaciisostrokami.h"
#include "Preobrazovaniechisel/FormatFixed.h"
#include "Preobrazovaniechisel/FormatScaled.h"
#include "Preobrazovaniechisel/NumberChars.h"
#include "Vvodchisel/Vvodchisel.h"
#include "tests/Preobrazovaniechisel/FormatFixedTwin.h"
#include "tests/support/TestSupport.h"

namespace {

std::int32_t PlainDecimalExponent(double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  const auto e2 = static_cast<std::int32_t>((bits >> 52) & 0x7FF) - 1023;
  const float x = static_cast<float>(e2 * kLog10Of2);
  std::int32_t a = FloorToInt(x);
  if (static_cast<long double>(x) - a > 0.9L) ++a;
  return PowerOf(10, a) <= v ? a + 1 : a;
}

bool Below(int k, double t, double r, double mag) {
  return static_cast<long double>(k) * t + r < mag;
}

bool AddsNothing(double r, double t) {
  return static_cast<double>(static_cast<long double>(r) + t) == r;
}

int DigitBelow(double mag, double r, double t) {
  int d = 0;
  while (d < 9 && Below(d + 1, t, r, mag)) ++d;
  return d;
}

bool CarriesOutOfAllNines(double mag, std::int32_t m, std::int32_t e) {
  double r = 0;
  for (std::int32_t i = 0; i < m + e; ++i) {
    const double t = PowerOf(10, m - i - 1);
    if (AddsNothing(r, t) || !Below(9, t, r, mag)) return false;
    r = static_cast<double>(9.0L * t + r);
  }
  return Below(5, PowerOf(10, -e - 1), r, mag);
}

std::uint32_t PlainFormatFixed(char* buffer, std::uint32_t size, double value, std::int32_t n,
                               std::int32_t e) {
  bool negative = std::signbit(value);
  double mag = std::fabs(value);
  std::int32_t f = PlainDecimalExponent(mag);
  e = std::clamp(e, 0, 307);
  const long double half = 0.5 * PowerOf(10, -e);
  if (mag > kTenTo307) {
    mag = kTenTo307;
    f = PlainDecimalExponent(mag);
  } else if (mag < half) {
    mag = 0;
    negative = false;
  }
  if (f > 0 && mag + half >= PowerOf(10, f)) ++f;
  std::int32_t m = std::max(f, 1);
  if (CarriesOutOfAllNines(mag, m, e)) ++m;
  const std::uint32_t pad = n > m ? static_cast<std::uint32_t>(n - m) : 0;
  const std::uint32_t total =
      pad + static_cast<std::uint32_t>(m + e) + (e > 0 ? 1 : 0) + (negative ? 1 : 0);
  if (buffer == nullptr) return total;
  if (size < total) {
    if (size > 0) buffer[0] = '\0';
    return 0;
  }
  std::memset(buffer, NumberChars.zeroChar, total);
  if (negative) buffer[0] = NumberChars.minusChar;
  char* start = buffer + (negative ? 1 : 0) + pad;
  const std::uint32_t separator = e > 0 ? static_cast<std::uint32_t>(m) : UINT32_MAX;
  if (e > 0) start[m] = NumberChars.decimalSeparator;
  if (size > total) buffer[total] = '\0';
  double r = 0;
  std::uint32_t p = 0;
  for (std::int32_t i = 0; i < m + e; ++i) {
    const double t = PowerOf(10, m - i - 1);
    if (AddsNothing(r, t)) return total;
    const int d = DigitBelow(mag, r, t);
    if (p == separator) ++p;
    r = static_cast<double>(static_cast<long double>(d) * t + r);
    start[p++] = static_cast<char>(NumberChars.zeroChar + d);
  }
  if (Below(5, PowerOf(10, -e - 1), r, mag)) {
    const char nine = static_cast<char>(NumberChars.zeroChar + 9);
    while (p > 0 && (start[p - 1] == nine || p - 1 == separator)) {
      if (p - 1 != separator) start[p - 1] = NumberChars.zeroChar;
      --p;
    }
    if (p > 0) ++start[p - 1];
  }
  return total;
}

// The trim as its rule reads, run by run with RemoveCharRun: the rule is these removals, quirks
// on odd texts (several separators or letters) included, so no independent model would be
// shorter or surer.
std::uint32_t PlainTrim(char* text, std::uint32_t length) {
  const NumberCharTable& c = NumberChars;
  const char* letter = FindChar(text, c.exponentChar, length);
  if (letter == nullptr) letter = FindChar(text, c.exponentCharUpper, length);
  const char* separator = FindChar(text, c.decimalSeparator, length);
  if (separator == nullptr) separator = FindChar(text, c.altSeparator, length);
  if (separator == nullptr) return length;
  char* const e = letter != nullptr ? text + (letter - text) : nullptr;
  char* const sep = text + (separator - text);
  if (e != nullptr) {
    length = RemoveCharRun(text, e + 1, c.zeroChar, 1, length);
    if (e + 1 == text + length) length = RemoveCharRun(text, e, *e, 0, length);
  }
  const std::uint32_t last =
      e != nullptr && e + 1 < text + length ? static_cast<std::uint32_t>(e - text) : length;
  if (last == 0) return length;
  char* p = text + last - 1;
  const std::uint32_t before = length;
  length = RemoveCharRun(text, p, c.zeroChar, 0, length);
  p -= before - length;
  if (p == sep) length = RemoveCharRun(text, p, *sep, 0, length);
  return length;
}

// Values of every kind a formatter meets: random bits, short decimals, whole numbers small and
// beyond 2^53, the neighbours of powers of ten, runs of nines, ties, the ends of the range.
double RandomValue(std::mt19937_64& random) {
  const auto pick = [&random](std::uint64_t n) { return random() % n; };
  const double sign = pick(2) == 0 ? 1.0 : -1.0;
  switch (pick(9)) {
    case 0: {
      const double v = std::bit_cast<double>(random());
      return std::isfinite(v) ? v : 1.5;
    }
    case 1:
      return sign * static_cast<double>(pick(2000001)) / std::pow(10.0, pick(16));
    case 2:
      return sign * static_cast<double>(pick(1ull << 62) >> pick(62));
    case 3: {
      const double p = std::pow(10.0, static_cast<int>(pick(50)) - 25);
      return sign * std::nextafter(p, pick(2) == 0 ? 0.0 : 1e300);
    }
    case 4:
      return sign * (1 - std::pow(10.0, -static_cast<int>(1 + pick(17)))) *
             std::pow(10.0, static_cast<int>(pick(30)) - 15);
    case 5:
      return sign * (static_cast<double>(pick(100000)) + 0.5) / std::pow(10.0, pick(8));
    case 6:
      return sign *
             std::ldexp(static_cast<double>(random() >> 11), -1074 + static_cast<int>(pick(80)));
    case 7:
      return sign *
             std::ldexp(static_cast<double>(random() >> 11), 960 + static_cast<int>(pick(60)));
    default: {
      std::uniform_real_distribution<double> unit(-1, 1);
      return unit(random) * std::pow(10.0, static_cast<int>(pick(40)) - 20);
    }
  }
}

constexpr std::uint32_t kImage = 800;

TEST_F(NumberTextTest, FixedTextAgreesWithThePlainDigitSearch) {
  std::mt19937_64 random(40);
  const std::int32_t minDigits[] = {-1, 0, 1, 2, 3, 5, 12};
  for (const char* locale : {",", "."}) {
    SCOPED_TRACE(locale);
    UseLocale(locale);
    for (int trial = 0; trial < 30000; ++trial) {
      const double value = RandomValue(random);
      const std::int32_t n = minDigits[random() % std::size(minDigits)];
      std::int32_t e = static_cast<std::int32_t>(random() % 24) - 3;
      if (trial % 97 == 0) e = 307 + static_cast<std::int32_t>(random() % 3) * 50;
      SCOPED_TRACE(testing::Message() << std::hexfloat << value << " " << n << " " << e);
      ASSERT_EQ(FormatFixed(nullptr, 0, value, n, e), PlainFormatFixed(nullptr, 0, value, n, e));
      std::string actual(kImage, '\x7f');
      std::string expected(kImage, '\x7f');
      // A buffer just big enough, one byte more, and plenty.
      const std::uint32_t total = PlainFormatFixed(nullptr, 0, value, n, e);
      const std::uint32_t size = std::min<std::uint32_t>(kImage, total + random() % 3);
      const std::uint32_t length = FormatFixed(actual.data(), size, value, n, e);
      ASSERT_EQ(length, PlainFormatFixed(expected.data(), size, value, n, e));
      ASSERT_EQ(actual, expected);
      // Trimmed from the layout as the runs would trim it.
      ASSERT_EQ(TrimFixedText(actual.data(), length, e), PlainTrim(expected.data(), length));
      ASSERT_EQ(actual, expected);
    }
  }
}

// Values of each class on its own, so that every class gets its share: subnormals, the ends
// of the normal range and of the written range, powers of ten and their neighbours, halves and
// near halves of a last place, whole numbers, runs of nines, random bit patterns.
double ClassValue(std::mt19937_64& random, int kind) {
  const auto pick = [&random](std::uint64_t n) { return random() % n; };
  const auto step = [&](double v) {
    // up to three doubles away on either side
    for (std::uint64_t k = pick(4); k > 0; --k) {
      v = std::nextafter(v, pick(2) == 0 ? 0.0 : std::numeric_limits<double>::max());
    }
    return v;
  };
  const double sign = pick(2) == 0 ? 1.0 : -1.0;
  switch (kind) {
    case 0:  // subnormal
      return sign * std::bit_cast<double>(pick(2) == 0 ? random() >> 12 : pick(64) + 1);
    case 1: {  // the ends of the normal range and of what is written
      const double ends[] = {0x1p-1022,        std::numeric_limits<double>::max(),
                             kTenTo307,        0.5e-307,
                             PowerOf(10, 308), 1e-307};
      return sign * step(ends[pick(std::size(ends))]);
    }
    case 2:  // a power of ten and its neighbours
      return sign * step(PowerOf(10, static_cast<double>(pick(617)) - 308));
    case 3: {  // halfway between two places, and just off it
      const double whole = static_cast<double>(random() >> (11 + pick(50)));
      const double half = (whole + 0.5) / PowerOf(10, static_cast<double>(pick(22)));
      return sign * (pick(2) == 0 ? half : step(half));
    }
    case 4: {  // whole numbers, up to and beyond 2^53
      const double whole = static_cast<double>(random() >> pick(64));
      return sign * (pick(4) == 0 ? step(whole) : whole);
    }
    case 5: {  // runs of nines at any scale
      const double nines = 1 - PowerOf(10, -static_cast<double>(1 + pick(17)));
      return sign * step(nines * PowerOf(10, static_cast<double>(pick(40)) - 20));
    }
    default: {  // any finite bit pattern
      const double v = std::bit_cast<double>(random());
      return std::isfinite(v) ? v : 0.0;
    }
  }
}
constexpr int kValueKinds = 7;

// The digit counts the program asks for (14 significant digits in either form, the scientific
// mantissa with its fraction cut near the bottom of the range, exponents, whole numbers) and
// the counts the tests use, beyond a double's precision and up to the clamp.
struct DigitCounts {
  std::int32_t minIntDigits;
  std::int32_t fracDigits;
};
DigitCounts PickCounts(std::mt19937_64& random, double value, int which) {
  const std::int32_t d = DecimalExponent(std::fabs(value));
  const auto pick = [&random](std::uint64_t n) { return static_cast<std::int32_t>(random() % n); };
  switch (which) {
    case 0:  // the fixed form of 14 (or another count of) significant digits
      return {d, (pick(4) == 0 ? 1 + pick(20) : 14) - d};
    case 1:  // a scientific mantissa
      return {1, pick(4) == 0 ? pick(14) : 13};
    case 2:  // exponents and whole numbers
      return {pick(2) == 0 ? 3 : 1, 0};
    default: {
      const std::int32_t minDigits[] = {-1, 0, 1, 2, 3, 5, 12};
      const std::int32_t fractions[] = {-3, 0, 1, 2, 5, 10, 16, 17, 20, 24, 30, 300, 307, 400};
      return {minDigits[pick(std::size(minDigits))], fractions[pick(std::size(fractions))]};
    }
  }
}

class FixedTextAsBefore : public NumberTextTest {
 protected:
  void Expect(std::uint64_t seed, int values);
};

// FormatFixed against the earlier three ways to its digits, each also run on its own, on
// `values` values per separator: lengths, whole buffer images, too small buffers.
void FixedTextAsBefore::Expect(std::uint64_t seed, int values) {
  std::mt19937_64 random(seed);
  const twin::Path paths[] = {twin::Path::kAsChosen, twin::Path::kNoWholes,
                              twin::Path::kSearchOnly};
  std::string actual(kImage, '\x7f');
  std::string expected(kImage, '\x7f');
  for (const char* locale : {",", "."}) {
    SCOPED_TRACE(locale);
    UseLocale(locale);
    for (int trial = 0; trial < values; ++trial) {
      const double value = ClassValue(random, trial % kValueKinds);
      const DigitCounts c = PickCounts(random, value, trial / kValueKinds % 4);
      const std::int32_t n = c.minIntDigits;
      const std::int32_t e = c.fracDigits;
      SCOPED_TRACE(testing::Message() << std::hexfloat << value << " " << n << " " << e);
      const std::uint32_t total = FormatFixed(nullptr, 0, value, n, e);
      // Just too small now and then, else just big enough, one byte more, or plenty.
      const std::uint32_t slack = static_cast<std::uint32_t>(random() % 4);
      const std::uint32_t size =
          std::min<std::uint32_t>(kImage, slack == 3 ? total - 1 : total + slack);
      actual.assign(kImage, '\x7f');
      const std::uint32_t length = FormatFixed(actual.data(), size, value, n, e);
      for (const twin::Path path : paths) {
        ASSERT_EQ(twin::FormatFixed(nullptr, 0, value, n, e, path), total);
        expected.assign(kImage, '\x7f');
        ASSERT_EQ(twin::FormatFixed(expected.data(), size, value, n, e, path), length);
        ASSERT_EQ(actual, expected) << static_cast<int>(path);
      }
    }
  }
}

TEST_F(FixedTextAsBefore, OnEveryClassOfValue) {
  Expect(43, 50000);
}

#ifdef TAVREL_SLOW_TESTS
TEST_F(FixedTextAsBefore, SlowSweep) {
  Expect(44, 3000000);
}
#endif

// The digit loops sum their digits in double arithmetic where that gives the double that the
// extended expression gives: checked at every place the table holds, subnormal ones included,
// on sums built as a loop builds them, digit by digit from a higher place down.
TEST_F(NumberTextTest, EveryPlaceSumsAsInExtendedPrecision) {
  std::mt19937_64 random(45);
  for (int top = kHighestTabledPower; top >= kLowestTabledPower; --top) {
    for (int chain = 0; chain < 12; ++chain) {
      double r = 0;
      const int bottom = std::max(kLowestTabledPower, top - 1 - static_cast<int>(random() % 40));
      for (int k = top; k >= bottom; --k) {
        const int digit = static_cast<int>(random() % 10);
        const double place = TabledPowerOfTen(k);
        const auto extended = static_cast<double>(static_cast<long double>(digit) * place + r);
        const double sum = AddDigitTimesPowerOfTen(r, k, digit);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(sum), std::bit_cast<std::uint64_t>(extended))
            << std::hexfloat << r << " 1e" << k << " " << digit;
        r = sum;
      }
    }
  }
}

TEST_F(NumberTextTest, DecimalExponentAgreesForEveryBinaryExponent) {
  std::mt19937_64 random(41);
  for (std::uint64_t field = 0; field < 2047; ++field) {
    for (int k = 0; k < 4; ++k) {
      const std::uint64_t significand = k == 0 ? 0 : (random() & ((1ull << 52) - 1));
      const double v = std::bit_cast<double>(field << 52 | significand);
      ASSERT_EQ(DecimalExponent(v), PlainDecimalExponent(v)) << std::hexfloat << v;
    }
  }
  for (int k = -308; k <= 308; ++k) {
    const double p = PowerOf(10, k);
    for (const double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e308)}) {
      ASSERT_EQ(DecimalExponent(v), PlainDecimalExponent(v)) << std::hexfloat << v;
    }
  }
}

// Trimming any text, not only the formatter's: several separators and letters, zeros
// everywhere, signs.
TEST_F(NumberTextTest, TrimmingAgreesWithTheRunsRemoved) {
  std::mt19937_64 random(42);
  const char alphabet[] = "0000123,.,eE-9";
  for (int trial = 0; trial < 40000; ++trial) {
    std::string text;
    const std::uint64_t length = 1 + random() % 14;
    for (std::uint64_t i = 0; i < length; ++i) text += alphabet[random() % (sizeof alphabet - 1)];
    std::string actual = text + std::string(4, '\x7f');
    std::string expected = actual;
    const auto n = static_cast<std::uint32_t>(text.size());
    const std::uint32_t trimmed = TrimNumberText(actual.data(), n);
    ASSERT_EQ(trimmed, PlainTrim(expected.data(), n)) << text;
    ASSERT_EQ(actual, expected) << text;
  }
}

// Zero of either sign is "0" whatever the digit count, by the same path as every other value.
TEST_F(NumberTextTest, ZeroIsWrittenAsTheTrimmedScientificZero) {
  for (const double zero : {0.0, -0.0}) {
    for (const std::int32_t digits : {-5, 0, 1, 2, 14, 300, 1000}) {
      char buffer[kNumberTextSize];
      const std::uint32_t n = FormatNumberText(buffer, zero, digits);
      EXPECT_EQ(std::string(buffer, n + 1), std::string("0\0", 2)) << digits;
      const std::int32_t c = std::min(digits, kMaxSignificantDigits);
      EXPECT_EQ(FormatNumber(zero, digits), NumberToText(zero, 1, c - 1, true, false)) << digits;
    }
  }
}

}  // namespace
