/*
 * Pins, character for character, the texts that FormatNumber, NumberToText and IntToText produce.
 * Expected texts are written with ',' and only adapted where a test selects another separator,
 * which it must do through UseLocale before formatting; tests that select none rely on ',' being
 * in force. Fixed tables cover form, rounding and trimming, while the integer tests compare with
 * std::to_string, since an integer's text has no separator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "Vvodchisel/Vvodchisel.h"
#include "tests/support/TestSupport.h"

namespace {

// Takes its text by value, so the shared table entry stays unchanged between the two separators.
// Every ',' is replaced, which is right only while expected texts have no other comma, such as
// digit grouping.
std::string WithSeparator(std::string text, char separator) {
  std::replace(text.begin(), text.end(), ',', separator);
  return text;
}

struct NumberCase {
  const char* name;
  double value;
  const char* expected;  // 14 significant digits, ',' as the separator
};

// The number of decimals follows from DecimalExponent, not from the printed digits. For
// 123.456789012345678 the order counts as 2, leaving 14 - 2 = 12 decimals, so 15 digits appear.
// The bit patterns near the end fix the exact double, so the carry cases do not hang on how a
// decimal literal is read.
const NumberCase kFourteenDigits[] = {
    {"one third", 1.0 / 3, "0,33333333333333"},
    {"minus one third", -1.0 / 3, "-0,33333333333333"},
    {"two thirds", 2.0 / 3, "0,66666666666667"},
    {"22/7", 22.0 / 7, "3,1428571428571"},
    {"1/7", 1.0 / 7, "0,14285714285714"},
    {"two and a half", 2.5, "2,5"},
    {"minus two and a half", -2.5, "-2,5"},
    {"one", 1, "1"},
    {"hundred", 100, "100"},
    {"a tenth", 0.1, "0,1"},
    {"12.345", 12.345, "12,345"},
    {"pi to 15 digits", 3.14159265358979, "3,1415926535898"},
    {"10^-5", 0.00001, "0,00001"},
    {"-10^-5", -0.00001, "-0,00001"},
    {"5e-6", 0.000005, "0,000005"},
    {"10^-6, fixed", 0.000001, "0,000001"},
    {"-1.234e-6", -0.000001234, "-0,000001234"},
    {"nine digits", 123456789, "123456789"},
    {"10^9, fixed", 1e9, "1000000000"},
    {"2^30 - 1, fixed", 1073741823, "1073741823"},
    {"rounds up to 10^9", 999999999.9999999, "1000000000"},
    {"15 digits where the order lags", 1000.0000000001, "1000,0000000001"},
    {"15 digits, rounded", 123.456789012345678, "123,456789012346"},
    {"reserved digit stays", 9.99999999999995, "09,9999999999999"},
    {"no carry below one", 0.999999999999995, "0,99999999999999"},
    {"carry out of all nines", 999.999999999995, "1000"},
    {"carry out of all nines, negative", -999999.99999999499, "-1000000"},
    {"zero", 0.0, "0"},
    {"negative zero", -0.0, "0"},
    {"2^30, scientific", 1073741824, "1,073741824e9"},
    {"-2^30", -1073741824, "-1,073741824e9"},
    {"10^10", 1e10, "1e10"},
    {"12 digits, rounded", 123456789012.345, "1,2345678901235e11"},
    {"negative exponent keeps its zeros", 1.5e-7, "1,5e-007"},
    {"tiny", -2.5e-300, "-2,5e-300"},
    {"lowest place", 1e-307, "1e-307"},
    {"below the scaled range", 9e-308, "9e-308"},
    {"subnormal", 4.9e-324, "4,9406564584125e-324"},
    {"largest magnitude", 1e307, "1e307"},
    {"the largest double", 1.7976931348623157e308, "1,7976931348623e308"},
    {"the lowest double", -1.7976931348623157e308, "-1,7976931348623e308"},
    {"mantissa carry", std::bit_cast<double>(std::uint64_t{0xC2374876E7FFFFDF}), "-1e11"},
    {"mantissa carry, tiny", std::bit_cast<double>(std::uint64_t{0xA02AD0CC33744E25}), "-1e-153"},
    {"mantissa carry, huge", std::bit_cast<double>(std::uint64_t{0xF9720D4C2FA8A017}), "-1e277"},
};

TEST_F(NumberTextTest, FormatNumberFourteenDigits) {
  for (const char separator : {',', '.'}) {
    UseLocale(std::string(1, separator));
    for (const auto& c : kFourteenDigits) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(FormatNumber(c.value, 14), WithSeparator(c.expected, separator));
    }
  }
}

// The form follows DecimalExponent: fixed from the double nearest 10^-6 up to 2^30.
TEST_F(NumberTextTest, FormatNumberSwitchesFormAtTheLimits) {
  // Both neighbours of this double print as 10^-6 when rounded to 14 digits, so only the form
  // tells them apart: "0,000001" from the limit up, "1e-006" just below. The choice is therefore
  // made on the unrounded value, and on its magnitude, as the negated neighbour shows.
  const double micro = 1e-6;
  EXPECT_EQ(FormatNumber(micro, 14), "0,000001");
  EXPECT_EQ(FormatNumber(std::nextafter(micro, 1.0), 14), "0,000001");
  EXPECT_EQ(FormatNumber(std::nextafter(micro, 0.0), 14), "1e-006");
  EXPECT_EQ(FormatNumber(-std::nextafter(micro, 0.0), 14), "-1e-006");
  EXPECT_EQ(FormatNumber(9.87654321e-7, 14), "9,87654321e-007");
  EXPECT_EQ(FormatNumber(1e9, 14), "1000000000");
  EXPECT_EQ(FormatNumber(1073741823.5, 14), "1073741823,5");
  EXPECT_EQ(FormatNumber(1073741824, 14), "1,073741824e9");
  EXPECT_EQ(FormatNumber(1073741824.5, 14), "1,0737418245e9");
}

// Fixed form prints the digit count minus the order as decimals. 123456.7 with 6 digits has order
// 5 and keeps one decimal; 654321.7 has order 6, keeps none and rounds to 654322. Zero and
// negative counts still give the whole part.
TEST_F(NumberTextTest, FormatNumberOtherDigitCounts) {
  const struct {
    double value;
    int digits;
    const char* expected;
  } cases[] = {
      {1.0 / 3, 6, "0,333333"},
      {2.0 / 3, 6, "0,666667"},
      {123456.7, 6, "123456,7"},  // DecimalExponent lags for 100000 to 131071: one digit more
      {654321.7, 6, "654322"},
      {1e10 / 3, 6, "3,33333e9"},
      {-1e-10 / 3, 6, "-3,33333e-011"},
      {0.5, 1, "0,5"},
      {7.25, 1, "7"},
      {1.0 / 3, 0, "0"},
      {12345.678, -3, "12346"},
      {1e20 / 3, 1, "3e019"},  // no separator, so the exponent is not trimmed either
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.digits), c.expected) << c.value << " " << c.digits;
  }
}

// However many digits are asked for, a finite value never gives an empty text.
TEST_F(NumberTextTest, FormatNumberNeverEmpty) {
  // The counts run up to the largest 32-bit integer, so an oversized request must be cut down
  // before it reaches the formatter's buffer.
  for (const int digits : {1, 14, 17, 30, 299, 300, 301, 1000, 2147483647}) {
    for (const double value : {1.0 / 3, -1e300, 1e-300, 7.0, 1e9, 2e-308, -1e-6}) {
      const std::string text = FormatNumber(value, digits);
      EXPECT_FALSE(text.empty()) << value << " with " << digits;
      EXPECT_LT(text.size(), 400u);
    }
  }
  // Counts above kMaxSignificantDigits act exactly like that limit.
  EXPECT_EQ(FormatNumber(1.0 / 3, 1000), FormatNumber(1.0 / 3, kMaxSignificantDigits));
}

TEST_F(NumberTextTest, NumberToTextTrimsUnlessKeepingZeros) {
  // The last argument keeps padding zeros, in the mantissa as well as in the exponent: the same
  // value ends in e4 without it and in e004 with it.
  EXPECT_EQ(NumberToText(12345.678, 1, 4, true, false), "1,2346e4");
  EXPECT_EQ(NumberToText(12345.678, 1, 4, true, true), "1,2346e004");
  EXPECT_EQ(NumberToText(-1, 1, 2, true, true), "-1,00e000");
  EXPECT_EQ(NumberToText(-1, 1, 2, true, false), "-1");
  EXPECT_EQ(NumberToText(2.5, 1, 3, false, true), "2,500");
  EXPECT_EQ(NumberToText(2.5, 1, 3, false, false), "2,5");
  // Trimming removes only the zeros after the separator, and then the separator itself; the zeros
  // of 100 must survive.
  EXPECT_EQ(NumberToText(100, 1, 3, false, false), "100");
  // More than the 400-byte buffer holds: the formatter fails and the text is empty.
  EXPECT_EQ(NumberToText(1e300, 1, 200, false, false), "");
  // The longest text that fits: 301 integer digits, the separator and 97 decimals make 399
  // characters, leaving one byte for the terminator.
  EXPECT_EQ(NumberToText(1e300, 1, 97, false, true).size(), 399u);
}

// The examples of the header, exactly as written there.
TEST_F(NumberTextTest, VvodchiselHeaderExamples) {
  EXPECT_EQ(IntToText(0), "0");
  EXPECT_EQ(IntToText(-42), "-42");
  // Written as a subtraction because 2147483648 does not fit a 32-bit int, so negating it would
  // not give an int constant.
  EXPECT_EQ(IntToText(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(NumberToText(12345.678, 1, 4, true, false), "1,2346e4");
  EXPECT_EQ(NumberToText(-1, 1, 2, true, true), "-1,00e000");
  EXPECT_EQ(FormatNumber(1.0 / 3, 14), "0,33333333333333");
  EXPECT_EQ(FormatNumber(9.99999999999995, 14), "09,9999999999999");
  EXPECT_EQ(FormatNumber(1000.0000000001, 14), "1000,0000000001");
  EXPECT_EQ(FormatNumber(1073741824, 14), "1,073741824e9");
  EXPECT_EQ(FormatNumber(1.5e-7, 14), "1,5e-007");
  EXPECT_EQ(FormatNumber(-2.5e-300, 14), "-2,5e-300");
  EXPECT_EQ(FormatNumber(-99999999999.9995, 14), "-1e11");
  EXPECT_EQ(FormatNumber(0, 14), "0");
}

TEST_F(NumberTextTest, IntToTextTable) {
  // Pairs such as 131071 and 131072, or 1048575 and 1048576, straddle the powers of two where
  // DecimalExponent catches up with the true digit count.
  const std::int32_t cases[] = {
      0,         1,          -1,         9,          10,         99,         100,
      127,       128,        999,        1000,       1023,       1024,       99999,
      100000,    131071,     131072,     999999,     1000000,    1048575,    1048576,
      100000000, 134217727,  1000000000, 1073741823, 1073741824, 2147483647, -2147483647 - 1,
      -100,      -1000000000};
  for (const std::int32_t v : cases) EXPECT_EQ(IntToText(v), std::to_string(v));
}

// The plain decimal text, whatever the locale, near every power of ten (where DecimalExponent
// lags and the carry check must make up for it) and at random.
TEST_F(NumberTextTest, IntToTextMatchesTheDecimalText) {
  UseLocale(".");
  // The counter is 64-bit because the last multiplication gives 10^10, beyond 32 bits. The values
  // themselves stay within 1000000300 either way, so the casts lose nothing.
  for (std::int64_t p = 1; p <= 1000000000; p *= 10) {
    for (std::int64_t v = p - 300; v <= p + 300; ++v) {
      ASSERT_EQ(IntToText(static_cast<std::int32_t>(v)), std::to_string(v));
      ASSERT_EQ(IntToText(static_cast<std::int32_t>(-v)), std::to_string(-v));
    }
  }
  // A fixed seed repeats the same values on every run, and the cast below turns the upper half of
  // the generator's range into negative numbers.
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) {
    const auto v = static_cast<std::int32_t>(random());
    ASSERT_EQ(IntToText(v), std::to_string(v));
  }
}

}  // namespace
