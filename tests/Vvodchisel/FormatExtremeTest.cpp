// The ends of the double range: FormatNumber keeps every value's significant digits there,
// checked against exact rationals, and writes every other value as the scaled form always did.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Matematicheskieoperacii/Matematicheskieoperacii.h"
#include "Preobrazovaniechisel/FormatExtreme.h"
#include "Preobrazovaniechisel/FormatFixed.h"
#include "Vvodchisel/Vvodchisel.h"
#include "tests/support/TestSupport.h"

#ifdef TAVREL_HAVE_GMP
#include <gmp.h>
#endif

namespace {

// FormatNumber as it was before the extreme values had a path of their own: the scaled
// scientific form for every exponent outside -5 to 9.
std::string ScaledFormatNumber(double value, std::int32_t significantDigits) {
  if (value == 0) return "0";
  const std::int32_t c = std::min(significantDigits, kMaxSignificantDigits);
  const std::int32_t d = DecimalExponent(std::fabs(value));
  if (d > 9 || d < -5) return NumberToText(value, 1, c - 1, true, false);
  return NumberToText(value, d, c - d, false, false);
}

// Values of every binary exponent, and the neighbours of the two ends and of the powers of ten.
double AnyValue(std::mt19937_64& random) {
  const auto pick = [&random](std::uint64_t n) { return random() % n; };
  const auto step = [&](double v) {
    for (std::uint64_t k = pick(4); k > 0; --k) {
      v = std::nextafter(v, pick(2) == 0 ? 0.0 : std::numeric_limits<double>::max());
    }
    return v;
  };
  const double sign = pick(2) == 0 ? 1.0 : -1.0;
  switch (pick(4)) {
    case 0: {
      const double v = std::bit_cast<double>(random());
      return std::isfinite(v) ? v : 1.0;
    }
    case 1: {
      const double ends[] = {kTenTo307, std::numeric_limits<double>::max(),
                             0x1p-1022, std::numeric_limits<double>::denorm_min(),
                             1e-293,    1e-294,
                             1e-307};
      return sign * step(ends[pick(std::size(ends))]);
    }
    case 2:
      return sign * step(PowerOf(10, static_cast<double>(pick(633)) - 324));
    default:  // the ends' binary exponents alone
      return sign * std::ldexp(1 + std::ldexp(static_cast<double>(random() >> 12), -52),
                               pick(2) == 0 ? -1074 + static_cast<int>(pick(100))
                                            : 1015 + static_cast<int>(pick(9)));
  }
}

constexpr std::int32_t kDigitCounts[] = {14, 14, 14, 2, 1, 6, 17};

class FormatExtremeTest : public NumberTextTest {
 protected:
  // Outside the ends every text is the scaled form's, byte for byte.
  void ExpectAsBefore(std::uint64_t seed, int values) {
    std::mt19937_64 random(seed);
    int extremes = 0;
    for (int i = 0; i < values; ++i) {
      const double value = AnyValue(random);
      const std::int32_t c = kDigitCounts[random() % std::size(kDigitCounts)];
      if (ScientificLosesDigits(std::fabs(value), DecimalExponent(std::fabs(value)), c)) {
        ++extremes;
        continue;
      }
      ASSERT_EQ(FormatNumber(value, c), ScaledFormatNumber(value, c))
          << std::hexfloat << value << " " << c;
    }
    EXPECT_GT(extremes, values / 20);  // the ends had their share, and were left to the oracle
  }
};

const struct {
  double value;
  std::int32_t digits;
  const char* expected;  // ',' as the separator
} kExtremes[] = {
    {1.5e307, 14, "1,5e307"},
    {-1.5e307, 14, "-1,5e307"},
    {std::numeric_limits<double>::max(), 14, "1,7976931348623e308"},
    {-std::numeric_limits<double>::max(), 2, "-1,8e308"},
    {1.2345678901234e-300, 14, "1,2345678901234e-300"},
    {-7.5e-308, 14, "-7,5e-308"},
    {0x1p-1022, 14, "2,2250738585072e-308"},
    {std::numeric_limits<double>::denorm_min(), 14, "4,9406564584125e-324"},
    {std::numeric_limits<double>::denorm_min(), 1, "5e-324"},  // no separator: left untrimmed
    {1e-307, 14, "1e-307"},
    {-2.5e-300, 14, "-2,5e-300"},
    {9.999999999999999e-310, 14, "1e-309"},  // rounds up into the next exponent
};

TEST_F(FormatExtremeTest, TheEndsKeepTheirDigits) {
  for (const char* separator : {",", "."}) {
    UseLocale(separator);
    for (const auto& c : kExtremes) {
      std::string expected = c.expected;
      for (char& ch : expected) ch = ch == ',' ? *separator : ch;
      EXPECT_EQ(FormatNumber(c.value, c.digits), expected) << c.value;
    }
  }
}

// The path is taken exactly where the scaled form would have changed the text's digits: just
// inside both ends the two agree, just outside the scaled form replaced or cut the value.
TEST_F(FormatExtremeTest, ThePathStartsWhereTheScaledFormLosesDigits) {
  EXPECT_FALSE(ScientificLosesDigits(kTenTo307, DecimalExponent(kTenTo307), 14));
  const double above = std::nextafter(kTenTo307, 1e308);
  EXPECT_TRUE(ScientificLosesDigits(above, DecimalExponent(above), 14));
  EXPECT_EQ(ScaledFormatNumber(above, 14), "1e307");
  EXPECT_EQ(FormatNumber(above, 14), "1e307");  // its own digits, rounded to 14
  // With 14 digits the last place reaches 10^-307 from an order of -293 up.
  for (int k = -296; k <= -290; ++k) {
    const double p = PowerOf(10, k);
    for (const double v : {std::nextafter(p, 0.0), p, 1.2345678901234 * p}) {
      const std::int32_t d = DecimalExponent(v);
      EXPECT_EQ(ScientificLosesDigits(v, d, 14), d - 14 < -307) << v;
      if (d - 14 >= -307) {
        EXPECT_EQ(FormatNumber(v, 14), ScaledFormatNumber(v, 14)) << v;
      }
    }
  }
  EXPECT_EQ(ScaledFormatNumber(1.2345678901234e-300, 14), "1,234568e-300");
  EXPECT_EQ(ScaledFormatNumber(7.5e-308, 14), "0");
}

TEST_F(FormatExtremeTest, EveryOtherValueAsBefore) {
  ExpectAsBefore(71, 400000);
}

#ifdef TAVREL_SLOW_TESTS
TEST_F(FormatExtremeTest, EveryOtherValueAsBeforeSlowSweep) {
  ExpectAsBefore(72, 20000000);
}
#endif

#ifdef TAVREL_HAVE_GMP
// The exact value of a text of the form [-]d[,ddd]e[-]xxx, with ',' as the separator.
void ExactValueOf(mpq_t out, const std::string& text, long& exponent, int& digits) {
  const std::size_t letter = text.find('e');
  ASSERT_NE(letter, std::string::npos) << text << " " << digits;
  std::string mantissa;
  for (std::size_t i = 0; i < letter; ++i) {
    if (text[i] != ',') mantissa += text[i];
  }
  exponent = std::stol(text.substr(letter + 1));
  const std::size_t sign = mantissa[0] == '-' ? 1 : 0;
  ASSERT_NE(mantissa[sign], '0') << text;
  digits = static_cast<int>(mantissa.size() - sign);
  mpz_t scale;
  mpz_init(scale);
  mpq_set_str(out, mantissa.c_str(), 10);
  const long shift = exponent - (digits - 1);
  mpz_ui_pow_ui(scale, 10, static_cast<unsigned long>(shift < 0 ? -shift : shift));
  mpq_t power;
  mpq_init(power);
  mpq_set_z(power, scale);
  if (shift < 0) mpq_inv(power, power);
  mpq_mul(out, out, power);
  mpq_clear(power);
  mpz_clear(scale);
}

// 10^k as an exact rational.
void PowerOfTenExactly(mpq_t out, long k) {
  mpz_t p;
  mpz_init(p);
  mpz_ui_pow_ui(p, 10, static_cast<unsigned long>(k < 0 ? -k : k));
  mpq_set_z(out, p);
  if (k < 0) mpq_inv(out, out);
  mpz_clear(p);
}

// The text is the value rounded to c significant digits: at most c digits, and nearer to the
// value than half a unit of the c-th digit, counted from the value's own leading digit.
void ExpectCorrectlyRounded(double value, std::int32_t c) {
  const std::string text = FormatNumber(value, c);
  SCOPED_TRACE(testing::Message() << std::hexfloat << value);
  mpq_t exact, written, unit, gap;
  mpq_inits(exact, written, unit, gap, nullptr);
  long exponent = 0;
  int digits = c;
  ExactValueOf(written, text, exponent, digits);
  if (!::testing::Test::HasFatalFailure()) {
    EXPECT_LE(digits, c) << text;
    mpq_set_d(exact, std::fabs(value));
    PowerOfTenExactly(unit, exponent);
    // Rounded up into the next power of ten: the value's leading digit is one place lower.
    const long lead = mpq_cmp(exact, unit) < 0 ? exponent - 1 : exponent;
    PowerOfTenExactly(unit, lead - c + 1);
    mpq_set_d(exact, value);
    mpq_sub(gap, exact, written);
    mpq_abs(gap, gap);
    mpq_add(gap, gap, gap);
    EXPECT_LT(mpq_cmp(gap, unit), 0) << std::hexfloat << value << " -> " << text;
  }
  mpq_clears(exact, written, unit, gap, nullptr);
}

TEST_F(FormatExtremeTest, TheEndsAreCorrectlyRounded) {
  std::mt19937_64 random(73);
  int checked = 0;
  for (int i = 0; i < 200000 && !HasFailure(); ++i) {
    const double value = AnyValue(random);
    const std::int32_t c = kDigitCounts[random() % std::size(kDigitCounts)];
    if (value == 0 ||
        !ScientificLosesDigits(std::fabs(value), DecimalExponent(std::fabs(value)), c)) {
      continue;
    }
    ExpectCorrectlyRounded(value, c);
    ++checked;
  }
  EXPECT_GT(checked, 5000);
  for (const auto& c : kExtremes) ExpectCorrectlyRounded(c.value, c.digits);
}
#endif

}  // namespace
