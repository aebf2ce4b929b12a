#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "Matematicheskieoperacii/Matematicheskieoperacii.h"
#include "Preobrazovaniechisel/FormatFixed.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr char kMarker = '\x7f';
constexpr std::uint32_t kSlack = 16;

std::string Fixed(double value, int minIntDigits, int fracDigits) {
  char buffer[800];
  const std::uint32_t n = FormatFixed(buffer, sizeof buffer, value, minIntDigits, fracDigits);
  return std::string(buffer, n);
}

// The whole buffer after formatting into its first size bytes; the bytes past size must keep
// the marker.
std::string Image(std::uint32_t size, double value, int minIntDigits, int fracDigits,
                  std::uint32_t& result) {
  std::string buffer(size + kSlack, kMarker);
  result = FormatFixed(buffer.data(), size, value, minIntDigits, fracDigits);
  return buffer;
}

std::string WithSeparator(std::string text, char separator) {
  std::replace(text.begin(), text.end(), ',', separator);
  return text;
}

struct DecimalExponentCase {
  double value;
  int expected;
};

const DecimalExponentCase kDecimalExponents[] = {
    {1, 1},
    {9.99, 1},
    {10, 2},
    {99, 2},
    {100, 2},
    {127, 2},
    {128, 3},
    {999, 3},
    {1000, 3},
    {1023, 3},
    {1024, 4},
    {0.5, 0},
    {0.125, 0},
    {0.1, -1},
    {0.124, -1},
    {0, -308},
    {1e9, 9},
    {1073741823, 9},
    {1073741824, 10},
    {1e307, 307},
    {0x1p-1022, -307},
    {0x1p-1074, -308},
    {1.7976931348623157e308, 309},
    {2.0, 1},
    {0.009, -2},
    // One below floor(log10 v) + 1: the estimate lies in the band above 1 - log10 2.
    {0.01, -2},
    {1e-5, -5},
    {1e-6, -5},
};

TEST(DecimalExponent, OrderOfMagnitudeFromTheBinaryExponent) {
  for (const auto& c : kDecimalExponents) {
    EXPECT_EQ(DecimalExponent(c.value), c.expected) << c.value;
  }
}

// Around every power of ten the result steps up exactly where PowerOf(10, k) is reached or
// one power later (the estimate from the binary exponent may lag by one), never earlier.
TEST(DecimalExponent, StepsAtPowersOfTen) {
  for (int k = -300; k <= 307; ++k) {
    const double p = PowerOf(10, k);
    const double below = std::nextafter(p, 0.0);
    EXPECT_LE(DecimalExponent(below), k) << "just below 1e" << k;
    const int at = DecimalExponent(p);
    EXPECT_TRUE(at == k + 1 || at == k) << "1e" << k << " gives " << at;
  }
}

struct FixedCase {
  const char* name;
  double value;
  int minIntDigits;
  int fracDigits;
  const char* expected;  // with ',' as the separator
};

const FixedCase kFixed[] = {
    {"an exact half is not rounded up", 2.5, 1, 0, "2"},
    {"3.5 neither", 3.5, 1, 0, "3"},
    {"1.5 neither", 1.5, 1, 0, "1"},
    {"just above a half", 2.5000001, 1, 0, "3"},
    {"a whole number found one lower and rounded back", 5, 1, 0, "5"},
    {"half below one", 0.5, 1, 0, "0"},
    {"zero", 0, 1, 0, "0"},
    {"zero with fraction digits", 0, 1, 3, "0,000"},
    {"negative zero loses its sign", -0.0, 1, 2, "0,00"},
    {"carry over nine, separator and nine", 9.96, 1, 1, "10,0"},
    {"reserved carry digit stays zero", 99.95, 1, 1, "099,9"},
    {"reserved carry digit, no fraction", 999.5, 1, 0, "0999"},
    {"below half a unit", 0.04, 1, 1, "0,0"},
    {"below half a unit, negative", -0.04, 1, 1, "0,0"},
    {"one third", 1.0 / 3, 1, 5, "0,33333"},
    {"two thirds", 2.0 / 3, 1, 5, "0,66667"},
    {"two fraction digits", 123.456, 1, 2, "123,46"},
    {"two fraction digits, negative", -123.456, 1, 2, "-123,46"},
    {"zeros after a whole number", 7, 1, 3, "7,000"},
    {"r below 1.2 rounds up", 1.25, 1, 1, "1,3"},
    {"r above 0.12 does not", 0.125, 1, 2, "0,12"},
    {"padding after the minus", -7, 3, 0, "-007"},
    {"padding with fraction", 12.5, 4, 2, "0012,50"},
    {"minimum below the digit count", 12345, 3, 0, "12345"},
    {"minimum of zero", 5, 0, 0, "5"},
    {"negative minimum", 0.25, -4, 2, "0,25"},
    {"negative fraction count acts as zero", 7.25, 1, -3, "7"},
    {"100 reaches its third digit by the carry check", 100, 1, 0, "100"},
    {"1000 likewise", 1000, 1, 0, "1000"},
    {"10^9", 1e9, 1, 0, "1000000000"},
    {"int32 extreme", -2147483648.0, 1, 0, "-2147483648"},
    {"small value with leading fraction zeros", 0.000001234, 1, 9, "0,000001234"},
    {"2^53 rounds back to itself", 9007199254740992.0, 1, 0, "9007199254740992"},
    {"2^53 + 2", 9007199254740994.0, 1, 0, "9007199254740994"},
    // All digits nines and the rounding carries out of them while the carry check (value plus
    // half a unit) stays below the power of ten: the carry needs a position of its own.
    {"carry out of all nines", 999999.995, 1, 2, "1000000,00"},
    {"carry out of all nines, negative", -999999.995, 1, 2, "-1000000,00"},
    {"carry out of all nines, padded", 999999.995, 9, 2, "001000000,00"},
    {"carry out of eleven nines", 999.999999999995, 1, 11, "1000,00000000000"},
    {"carry out of all nines, 10^9", 999999999.99999499, 1, 5, "1000000000,00000"},
};

TEST_F(NumberTextTest, FormatFixedTable) {
  for (const char separator : {',', '.'}) {
    UseLocale(std::string(1, separator));
    for (const auto& c : kFixed) {
      SCOPED_TRACE(c.name);
      const std::string expected = WithSeparator(c.expected, separator);
      EXPECT_EQ(Fixed(c.value, c.minIntDigits, c.fracDigits), expected);
      EXPECT_EQ(FormatFixed(nullptr, 0, c.value, c.minIntDigits, c.fracDigits), expected.size());
    }
  }
}

// The examples of the header, exactly as written there.
TEST_F(NumberTextTest, FormatFixedHeaderExamples) {
  EXPECT_EQ(DecimalExponent(1), 1);
  EXPECT_EQ(DecimalExponent(10), 2);
  EXPECT_EQ(DecimalExponent(100), 2);
  EXPECT_EQ(DecimalExponent(128), 3);
  EXPECT_EQ(DecimalExponent(0.1), -1);
  EXPECT_EQ(DecimalExponent(0), -308);
  EXPECT_EQ(DecimalExponent(1073741824), 10);
  EXPECT_EQ(Fixed(2.5, 1, 0), "2");
  EXPECT_EQ(Fixed(9.96, 1, 1), "10,0");
  EXPECT_EQ(Fixed(99.95, 1, 1), "099,9");
  EXPECT_EQ(Fixed(-7, 3, 0), "-007");
  EXPECT_EQ(Fixed(12.5, 4, 2), "0012,50");
  EXPECT_EQ(Fixed(-0.04, 1, 1), "0,0");
  EXPECT_EQ(Fixed(1.25, 1, 1), "1,3");
  EXPECT_EQ(Fixed(0.125, 1, 2), "0,12");
  EXPECT_EQ(Fixed(999.999999999995, 1, 11), "1000,00000000000");
}

TEST_F(NumberTextTest, FormatFixedNullBufferGivesTheLength) {
  EXPECT_EQ(FormatFixed(nullptr, 0, -7, 3, 0), 4u);
  EXPECT_EQ(FormatFixed(nullptr, 0, 12.5, 4, 2), 7u);
  EXPECT_EQ(FormatFixed(nullptr, 0, 99.95, 1, 1), 5u);
  EXPECT_EQ(FormatFixed(nullptr, 100, 1.5, 1, 400), 309u);  // 400 acts as 307
  EXPECT_EQ(FormatFixed(nullptr, 0, 1.5, 1, -3), 1u);
}

struct SizeCase {
  const char* name;
  double value;
  int minIntDigits;
  int fracDigits;
  const char* text;
};

const SizeCase kSizes[] = {
    {"padded with fraction", 12.5, 4, 2, "0012,50"},
    {"negative padded", -7, 3, 0, "-007"},
    {"reserved carry position", 99.95, 1, 1, "099,9"},
    {"carry out of all nines", -999999.995, 1, 2, "-1000000,00"},
    {"one digit", 3, 1, 0, "3"},
};

// Below the length: an empty text and nothing else written; at the length: the text without a
// NUL; above it: the text and a NUL. Never a byte past size.
TEST_F(NumberTextTest, FormatFixedBufferSizes) {
  for (const auto& c : kSizes) {
    SCOPED_TRACE(c.name);
    const std::string text = c.text;
    const auto total = static_cast<std::uint32_t>(text.size());
    std::uint32_t result = 99;
    EXPECT_EQ(Image(total - 1, c.value, c.minIntDigits, c.fracDigits, result),
              (total > 1 ? std::string(1, '\0') + std::string(total - 2 + kSlack, kMarker)
                         : std::string(kSlack, kMarker)));
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(Image(total, c.value, c.minIntDigits, c.fracDigits, result),
              text + std::string(kSlack, kMarker));
    EXPECT_EQ(result, total);
    EXPECT_EQ(Image(total + 1, c.value, c.minIntDigits, c.fracDigits, result),
              text + std::string(1, '\0') + std::string(kSlack, kMarker));
    EXPECT_EQ(result, total);
  }
  std::uint32_t result = 99;
  EXPECT_EQ(Image(0, 12.5, 4, 2, result), std::string(kSlack, kMarker));
  EXPECT_EQ(result, 0u);
}

TEST_F(NumberTextTest, FormatFixedLimits) {
  // The last place of the largest fraction count: 1e-307 matches its power of ten exactly, so
  // the digit comes out one lower and the rounding restores it.
  EXPECT_EQ(Fixed(1e-307, 1, 307), "0," + std::string(306, '0') + "1");
  EXPECT_EQ(Fixed(1e-307, 1, 400), "0," + std::string(306, '0') + "1");
  EXPECT_EQ(Fixed(4e-308, 1, 307), "0," + std::string(307, '0'));
  // Magnitudes above the double nearest 10^307 are written as that double: 308 digits.
  const std::string largest = Fixed(1e307, 1, 0);
  EXPECT_EQ(largest.size(), 308u);
  EXPECT_EQ(Fixed(1.7976931348623157e308, 1, 0), largest);
  EXPECT_EQ(Fixed(-1.7976931348623157e308, 1, 0), "-" + largest);
  EXPECT_EQ(Fixed(1e308, 1, 2).size(), 311u);
}

// Requests below a double's precision: the places where one unit no longer moves r keep the
// template's zeros and nothing is rounded; the length is the full one.
TEST_F(NumberTextTest, FormatFixedBeyondPrecisionKeepsTemplateZeros) {
  EXPECT_EQ(Fixed(1152921504606846976.0, 1, 0), "1152921504606846800");  // 2^60
  EXPECT_EQ(Fixed(0.1, 1, 30), "0,099999999999999990000000000000");
  EXPECT_EQ(Fixed(0.1, 1, 17), "0,10000000000000000");
  const std::string big = Fixed(1e300, 1, 5);
  ASSERT_EQ(big.size(), 301u + 6u);
  EXPECT_EQ(big.substr(0, 18), "099999999999999980");
  EXPECT_EQ(big.substr(18), std::string(283, '0') + ",00000");
}

// Whenever the places reach no deeper than a double holds, the text is within half a unit of
// the value (plus the double's own granularity). Values concentrate near powers of ten and
// near the halfway points below them, where the carry and the rounding can disagree.
TEST_F(NumberTextTest, FormatFixedStaysWithinHalfAUnit) {
  UseLocale(".");
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 100000; ++i) {
    const int fracDigits = static_cast<int>(random() % 7);
    const int intDigits = 1 + static_cast<int>(random() % (15 - fracDigits));
    const double unit = PowerOf(10, -fracDigits);
    double value = 0;
    switch (random() % 3) {
      case 0:
        value = std::uniform_real_distribution<double>(0, PowerOf(10, intDigits))(random);
        break;
      case 1:  // within a few units of the last place below a power of ten
        value = PowerOf(10, intDigits) - unit * static_cast<double>(random() % 4000) / 1000;
        break;
      default: {  // a few steps of the double around the halfway point
        double v = PowerOf(10, intDigits) - 0.5 * unit;
        const int steps = static_cast<int>(random() % 64) - 32;
        for (int s = 0; s < std::abs(steps); ++s) v = std::nextafter(v, steps < 0 ? 0.0 : 1e300);
        value = v;
      }
    }
    if (random() % 2 == 1) value = -value;
    const std::string text = Fixed(value, 1, fracDigits);
    double back = 0;
    ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), back).ec, std::errc())
        << text;
    const double limit = 0.5 * unit * (1 + 1e-9) + std::fabs(value) * 0x1p-50;
    ASSERT_LE(std::fabs(back - value), limit) << value << " with " << fracDigits << ": " << text;
  }
}

}  // namespace
