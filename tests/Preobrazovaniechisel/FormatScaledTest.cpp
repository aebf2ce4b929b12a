/*
 * Checks the exponent form of number texts and the trimming of their zeros against expected texts.
 * In the main table test a value goes through FormatScaled and the text it gives then goes through
 * TrimNumberText, so the trimming meets real output as well as the handwritten texts further down.
 * Marker bytes behind the permitted length show a write past it. The decimal separator is shared
 * state that UseLocale switches, so a test must set it before it formats or trims; tests that do
 * not call it expect a comma.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

#include "Preobrazovaniechisel/FormatFixed.h"
#include "Preobrazovaniechisel/FormatScaled.h"
#include "tests/support/TestSupport.h"

namespace {

// Occurs in none of the expected texts, so a marker that is still in place shows that its byte was
// not written.
constexpr char kMarker = '\x7f';
constexpr std::uint32_t kSlack = 16;

std::string Scientific(double value, int intDigits, int fracDigits) {
  // Far more than the longest text expected here, 21 characters, so the refusal of a short buffer
  // plays no part. The string is built from the returned length, not from a NUL.
  char buffer[800];
  const std::uint32_t n = FormatScaled(buffer, sizeof buffer, value, intDigits, fracDigits, true);
  return std::string(buffer, n);
}

std::string Trim(const std::string& text) {
  // The markers follow the text at once, without a NUL between, so the trimming has only the
  // length to tell it where the text ends.
  std::string buffer = text + std::string(kSlack, kMarker);
  const std::uint32_t n = TrimNumberText(buffer.data(), static_cast<std::uint32_t>(text.size()));
  // Shortened texts end in a NUL; nothing past the original length is touched.
  if (n < text.size()) {
    EXPECT_EQ(buffer[n], '\0') << text;
  }
  EXPECT_EQ(buffer.substr(text.size()), std::string(kSlack, kMarker)) << text;
  return buffer.substr(0, n);
}

std::string WithSeparator(std::string text, char separator) {
  std::replace(text.begin(), text.end(), ',', separator);
  return text;
}

// One row serves two checks: text is what FormatScaled must give, trimmed what TrimNumberText must
// make of that same text.
struct ScaledCase {
  const char* name;
  double value;
  int intDigits;
  int fracDigits;
  const char* text;  // untrimmed, ',' as the separator
  const char* trimmed;
};

// The lowest place written is 10^-307, which limits the fraction: 5e-300 with 13 digits asked for
// gets 7, since -300 - 7 = -307. Three integer digits turn 5e-305 into 500e-307 with no fraction
// left, while 5e-306 would need the exponent -308 and so falls back to one integer digit.
// Magnitudes above 1e307 are written as 1e307.
const ScaledCase kScaled[] = {
    {"positive exponent", 12345.678, 1, 4, "1,2346e004", "1,2346e4"},
    {"negative exponent keeps its zeros", -0.00012345, 1, 2, "-1,23e-004", "-1,23e-004"},
    {"carry into the exponent", 9.9999, 1, 2, "1,00e001", "1e1"},
    {"two integer digits", 123, 2, 1, "12,3e001", "12,3e1"},
    {"zero exponent disappears", -1, 1, 2, "-1,00e000", "-1"},
    {"three-digit exponent", 1e300, 1, 10, "1,0000000000e300", "1e300"},
    {"fraction cut to the lowest place", 5e-300, 1, 13, "5,0000000e-300", "5e-300"},
    {"no fraction left at 10^-307", 5e-305, 3, 2, "500e-307", "500e-307"},
    {"one integer digit when the exponent falls short", 5e-306, 3, 2, "5,0e-306", "5e-306"},
    {"below the range", 2e-308, 1, 13, "0,0000000000000", "0"},
    {"just below the range", 9e-308, 1, 13, "0,0000000000000", "0"},
    {"subnormal", 4.9e-324, 1, 13, "0,0000000000000", "0"},
    {"zero has no exponent", 0, 1, 3, "0,000", "0"},
    {"negative zero loses its sign", -0.0, 1, 3, "0,000", "0"},
    {"no separator, nothing trimmed", 12345, 3, 0, "123e002", "123e002"},
    {"zero exponent without separator stays", 1, 1, 0, "1e000", "1e000"},
    {"digit counts raised to 1 and 0", 12345.678, 0, -2, "1e004", "1e004"},
    {"largest magnitude", 1e307, 1, 13, "1,0000000000000e307", "1e307"},
    {"above the largest magnitude", 1.7976931348623157e308, 1, 2, "1,00e307", "1e307"},
    {"below the largest, negative", -1.7976931348623157e308, 1, 2, "-1,00e307", "-1e307"},
    {"rounded to one", 0.99999999999999999, 1, 13, "1,0000000000000e000", "1"},
    {"fixed-form limit as scientific", -1e-5, 1, 13, "-1,0000000000000e-005", "-1e-005"},
};

TEST_F(NumberTextTest, FormatScaledScientificTable) {
  for (const char separator : {',', '.'}) {
    UseLocale(std::string(1, separator));
    for (const auto& c : kScaled) {
      SCOPED_TRACE(c.name);
      const std::string text = Scientific(c.value, c.intDigits, c.fracDigits);
      EXPECT_EQ(text, WithSeparator(c.text, separator));
      EXPECT_EQ(Trim(text), WithSeparator(c.trimmed, separator));
    }
  }
}

// Just below a power of ten the value's carry test and the mantissa's disagree; the carry then
// moves into the exponent instead of giving an empty text.
TEST_F(NumberTextTest, FormatScaledTakesTheMantissaCarry) {
  // Given as bits so that each value is exactly the double meant. The last row is the first one
  // with the sign bit cleared.
  const struct {
    std::uint64_t bits;
    const char* text;
    const char* trimmed;
  } cases[] = {
      {0xC2374876E7FFFFDFu, "-1,0000000000000e011", "-1e11"},     // -99999999999.9995
      {0xA02AD0CC33744E25u, "-1,0000000000000e-153", "-1e-153"},  // -9.99999999999995e-154
      {0xF9720D4C2FA8A017u, "-1,0000000000000e277", "-1e277"},    // -9.999999999999949e276
      {0x42374876E7FFFFDFu, "1,0000000000000e011", "1e11"},
  };
  for (const auto& c : cases) {
    const double value = std::bit_cast<double>(c.bits);
    SCOPED_TRACE(c.text);
    const std::string text = Scientific(value, 1, 13);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(Trim(text), c.trimmed);
    // The length reported for a null buffer counts the 5 reserved exponent characters.
    EXPECT_EQ(FormatScaled(nullptr, 0, value, 1, 13, true), (c.bits >> 63) + 20u);
  }
}

TEST_F(NumberTextTest, FormatScaledFixedFormIsFormatFixed) {
  const struct {
    double value;
    int intDigits;
    int fracDigits;
  } cases[] = {{99.95, 1, 1}, {-7, 3, 0}, {12.5, 4, 2}, {1e-7, 1, 20}, {0, 1, 0}};
  // FormatFixed supplies the expected text and length, so this checks only that the two agree,
  // when writing and when measuring with a null buffer.
  for (const auto& c : cases) {
    char fixed[64], scaled[64];
    const std::uint32_t n = FormatFixed(fixed, sizeof fixed, c.value, c.intDigits, c.fracDigits);
    EXPECT_EQ(FormatScaled(scaled, sizeof scaled, c.value, c.intDigits, c.fracDigits, false), n);
    EXPECT_EQ(std::string(scaled, n), std::string(fixed, n));
    EXPECT_EQ(FormatScaled(nullptr, 0, c.value, c.intDigits, c.fracDigits, false),
              FormatFixed(nullptr, 0, c.value, c.intDigits, c.fracDigits));
  }
}

// The examples of the header, exactly as written there.
TEST_F(NumberTextTest, FormatScaledHeaderExamples) {
  EXPECT_EQ(Scientific(12345.678, 1, 4), "1,2346e004");
  EXPECT_EQ(Scientific(9.9999, 1, 2), "1,00e001");
  EXPECT_EQ(Scientific(5e-300, 1, 13), "5,0000000e-300");
  EXPECT_EQ(Scientific(2e-308, 1, 13), "0,0000000000000");
  EXPECT_EQ(Scientific(0, 1, 3), "0,000");
  // The mantissa 9,99999999999995 rounds at 13 places to 10, which is written as 1 with the
  // exponent raised from 10 to 11.
  EXPECT_EQ(Scientific(-99999999999.9995, 1, 13), "-1,0000000000000e011");
  EXPECT_EQ(Trim("1,500"), "1,5");
  EXPECT_EQ(Trim("10,0"), "10");
  EXPECT_EQ(Trim("100,000"), "100");
  EXPECT_EQ(Trim("1,00e010"), "1e10");
  EXPECT_EQ(Trim("1,50e000"), "1,5");
  EXPECT_EQ(Trim("-1,23e-004"), "-1,23e-004");
  EXPECT_EQ(Trim("123e002"), "123e002");
}

struct SizeCase {
  const char* name;
  double value;
  int intDigits;
  int fracDigits;
  std::uint32_t total;  // what a null buffer reports
  const char* text;
};

// For the first row, 6 mantissa characters and the reserve of 5 give 11, though the text has only
// 10. With a minus sign, 5 and 5 give 10, and the negative exponent uses them all.
const SizeCase kSizes[] = {
    // A positive exponent below 1000 takes 4 of the 5 reserved characters.
    {"positive exponent", 12345.678, 1, 4, 11, "1,2346e004"},
    {"negative exponent fills the reserve", -0.00012345, 1, 2, 10, "-1,23e-004"},
    {"zero, no exponent reserved", 0, 1, 3, 5, "0,000"},
    {"mantissa carry", -99999999999.9995, 1, 13, 21, "-1,0000000000000e011"},
};

// Below the reported length: an empty text and nothing else written. At it and above: the
// text, with a NUL wherever there is room. Never a byte past size.
TEST_F(NumberTextTest, FormatScaledBufferSizes) {
  for (const auto& c : kSizes) {
    SCOPED_TRACE(c.name);
    const std::string text = c.text;
    EXPECT_EQ(FormatScaled(nullptr, 0, c.value, c.intDigits, c.fracDigits, true), c.total);
    // The smallest total is 5, so neither this subtraction nor the size - 1 below can wrap.
    for (std::uint32_t size = c.total - 1; size <= c.total + 1; ++size) {
      std::string buffer(size + kSlack, kMarker);
      const std::uint32_t n =
          FormatScaled(buffer.data(), size, c.value, c.intDigits, c.fracDigits, true);
      // The reported length decides, not that of the text: the 10 characters of the first row
      // would fit a size of 10, yet the result is empty because 11 was reported.
      if (size < c.total) {
        EXPECT_EQ(n, 0u);
        EXPECT_EQ(buffer, std::string(1, '\0') + std::string(size - 1 + kSlack, kMarker));
        continue;
      }
      EXPECT_EQ(n, text.size());
      EXPECT_EQ(buffer.substr(0, n), text);
      // A text that fills the buffer exactly gets no NUL, as "-1,23e-004" does at size 10.
      if (n < size) {
        EXPECT_EQ(buffer[n], '\0');
      }
      EXPECT_EQ(buffer.substr(size), std::string(kSlack, kMarker)) << "size " << size;
    }
  }
}

struct TrimCase {
  const char* name;
  const char* text;
  const char* trimmed;
};

// Zeros go only from behind a separator, so "100,000" stops at "100" and "1000" stays whole. With
// a separator present, a positive exponent loses its leading zeros and a zero exponent goes
// entirely; a negative one keeps its zeros. Without a separator nothing changes, not even "1e000".
const TrimCase kTrims[] = {
    {"fraction zeros", "1,500", "1,5"},
    {"bare separator", "2,000", "2"},
    {"integer zeros stay", "100,000", "100"},
    {"zero", "0,000", "0"},
    {"positive exponent zeros", "1,00e010", "1e10"},
    {"zero exponent", "1,50e000", "1,5"},
    {"negative zero exponent", "-1,00e000", "-1"},
    {"mantissa kept", "12,3e001", "12,3e1"},
    {"three-digit exponent", "1,0000000000e300", "1e300"},
    {"negative exponent", "5,0000000e-300", "5e-300"},
    {"negative exponent zeros stay", "-1,23e-004", "-1,23e-004"},
    {"no separator", "123e002", "123e002"},
    {"no separator, zero exponent", "1e000", "1e000"},
    {"no separator, fixed", "1000", "1000"},
    {"nothing to trim", "1,5", "1,5"},
    {"separator at the end", "1,", "1"},
    {"upper exponent letter", "1,50E010", "1,5E10"},
    {"other separator", "1.500", "1.5"},
    {"other separator with exponent", "2.50e003", "2.5e3"},
    {"empty", "", ""},
};

TEST_F(NumberTextTest, TrimNumberTextTable) {
  for (const auto& c : kTrims) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Trim(c.text), c.trimmed);
  }
}

TEST_F(NumberTextTest, TrimNumberTextWithPointLocale) {
  UseLocale(".");
  EXPECT_EQ(Trim("1.500"), "1.5");
  EXPECT_EQ(Trim("1.00e010"), "1e10");
  EXPECT_EQ(Trim("1,500"), "1,5");  // the other separator is found when the locale's is absent
  EXPECT_EQ(Trim("100.000"), "100");
}

// Only the given length counts: zeros and letters after it stay where they are.
TEST_F(NumberTextTest, TrimNumberTextStaysWithinTheLength) {
  char text[] = "1,50e000,00";
  // Only "1,50" is in the length: its zero goes and the NUL takes that place, at index 3. The
  // exponent behind it is not read as part of the number.
  EXPECT_EQ(TrimNumberText(text, 4), 3u);
  EXPECT_EQ(std::string(text, 3), "1,5");
  EXPECT_EQ(text[3], '\0');
  EXPECT_EQ(std::string(text + 4, 7), "e000,00");
}

}  // namespace
