/*
 * Checks ParseNumber and the cell wrappers ParseCellNumber and ParseCellText by return code, by
 * the bits of the stored value and by the message box. Values are judged in three ways: by a table
 * of exact results, by ReferenceValue, which repeats the digit-by-digit sum and must agree to the
 * last bit, and by the standard library's nearest double, from which a few units of distance are
 * allowed. Most calls start with a marker in the value, so a test can tell a stored result from
 * one left alone. Message boxes are recorded by the fixture and checked after the call.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "Matematicheskieoperacii/Matematicheskieoperacii.h"
#include "Preobrazovaniechisel/ParseNumber.h"
#include "Unit1/ParseCellNumber.h"
#include "platform/FloatingPoint.h"
#include "tests/support/HeapCopy.h"
#include "tests/support/TestSupport.h"

namespace {

// The caption and the three texts the user sees, one text for each failure code. MessageOf pairs
// them with the codes.
const std::string kCaption = "Ошибка";
const std::string kNotANumber = "Строка не содержит цифр между разделителями.";
const std::string kTooManyDigits = "Число выходит за допустимый диапазон значений.";
const std::string kExponentRange =
    "Порядок числа.\n Должен быть больше или равен -307 и меньше или равен 307.";

// Left in the value by the caller; a failure with -1 or -2 must not overwrite it.
constexpr double kUntouched = 0x1.5555p+7;
// Table rows use kTenTo307 as their expected value, so a change of the constant could pass
// unnoticed there. Fixing its bits here stops that at compile time. The negative pattern differs
// in the sign bit only.
static_assert(std::bit_cast<std::uint64_t>(kTenTo307) == 0x7FAC7B1F3CAC7433u);
static_assert(std::bit_cast<std::uint64_t>(-kTenTo307) == 0xFFAC7B1F3CAC7433u);

// Comparing bits and not values tells the two zeros apart: "-0" must give +0.0, and == would
// accept -0.0 as well.
std::uint64_t Bits(double value) {
  return std::bit_cast<std::uint64_t>(value);
}

std::string Repeat(char c, int count) {
  return std::string(static_cast<std::size_t>(count), c);
}

// A failure with kParseExponentRange does store a value: kTenTo307 with the sign of the mantissa
// if the number is too large, and positive zero if it is too small. That is why value is compared
// for every code.
struct ParseCase {
  std::string name;
  std::string text;
  int code;
  double value;  // kUntouched for -1 and -2
};

// Values that are not exact decimals are the results of the digit-by-digit sum, which is not
// always the double nearest to the text.
const ParseCase kCases[] = {
    {"comma", "12,5", kParseOk, 12.5},
    {"point", "12.5", kParseOk, 12.5},
    {"negative", "-3", kParseOk, -3.0},
    {"negative zero is positive", "-0", kParseOk, 0.0},
    {"tenths tie to even", "0.3", kParseOk, 0x1.3333333333334p-2},
    {"thousandths", "2.5e-3", kParseOk, 0x1.47ae147ae147bp-9},
    {"six digits", "-0,123456", kParseOk, -0x1.f9acffa7eb6cp-4},
    {"fourteen digits", "12345,678901234", kParseOk, 0x1.81cd6e63c529fp+13},
    {"negative exponent", "-1,5e-07", kParseOk, -0x1.421f5f40d8376p-23},
    {"zero exponent", "7e-0", kParseOk, 7.0},
    {"negative mantissa, zero exponent", "-0,5e0", kParseOk, -0.5},
    {"plus exponent", "1e+5", kParseOk, 100000.0},
    {"spreadsheet exponent", "1,23E+05", kParseOk, 123000.0},
    {"upper letter, plus", "0,1E+1", kParseOk, 1.0},
    // Each of these comes out differently if the sum is kept in extended precision, if the
    // digits are summed in double arithmetic, or if the final product is a double product.
    {"sum stored after every digit", "7997.29471936", kParseOk, 0x1.f3d4b72ba5cb2p+12},
    {"each step in extended precision", "1.9291136409973", kParseOk, 0x1.edda643e59d3dp+0},
    {"product rounded from extended", "7183.670e-7", kParseOk, 0x1.78a1962c15a16p-11},
    {"large product rounded from extended", "10050.12e13", kParseOk, 0x1.650d4f15802p+56},
    {"sum below the nearest", "-" + Repeat('9', 30), kParseOk, -0x1.93e5939a08ce8p+99},

    {"15 digits and a fraction", Repeat('9', 15) + ",25", kParseOk, 0x1.c6bf52633fffap+49},
    {"16 digits and a fraction", Repeat('9', 16) + ",5", kParseOk, 0x1.1c37937e08p+53},
    {"leading zeros beyond 15 digits", Repeat('0', 20) + "12,5", kParseOk, 12.5},
    {"31 digits", Repeat('1', 31), kParseOk, 0x1.c0c632395f1e8p+99},
    {"32 digits", Repeat('1', 32), kParseTooManyDigits, kUntouched},
    {"minus and 30 digits", "-" + Repeat('1', 30), kParseOk, -0x1.6704f4fab27ecp+96},
    {"minus and 31 digits", "-" + Repeat('1', 31), kParseTooManyDigits, kUntouched},
    {"30 fraction digits", "0." + Repeat('1', 30), kParseOk, 0x1.c71c71c71c71dp-4},
    {"smallest fraction digit", "0," + Repeat('0', 29) + "1", kParseOk, 0x1.4484bfeebc2ap-100},
    {"31 fraction digits", "0." + Repeat('1', 31), kParseTooManyDigits, kUntouched},
    {"31 digits and a fraction", Repeat('1', 31) + ",5", kParseOk, 0x1.c0c632395f1e8p+99},
    {"32 digits and a fraction", Repeat('1', 32) + ",5", kParseTooManyDigits, kUntouched},
    {"32 fraction digits before a letter", "0." + Repeat('1', 31) + "e5", kParseTooManyDigits,
     kUntouched},
    {"32 mantissa digits before a letter", Repeat('1', 32) + "e-5", kParseTooManyDigits,
     kUntouched},
    {"31 exponent digits", "1e" + Repeat('0', 30) + "5", kParseOk, 100000.0},
    {"31 exponent digits after a plus", "1e+" + Repeat('0', 30) + "5", kParseOk, 100000.0},
    {"minus and 30 exponent digits", "1e-" + Repeat('0', 29) + "5", kParseOk,
     0x1.4f8b588e368f1p-17},
    {"32 exponent digits", "1e" + Repeat('1', 32), kParseTooManyDigits, kUntouched},
    {"32 exponent digits after a plus", "1e+" + Repeat('0', 31) + "1", kParseTooManyDigits,
     kUntouched},
    {"minus and 31 exponent digits", "1e-" + Repeat('0', 31), kParseTooManyDigits, kUntouched},
    {"a zero mantissa does not excuse a long exponent", "0e" + Repeat('0', 32), kParseTooManyDigits,
     kUntouched},

    {"four exponent digits", "1e0307", kParseOk, kTenTo307},
    {"five exponent digits", "1e00307", kParseOk, kTenTo307},
    {"four exponent digits after a minus", "-1,5E-0007", kParseOk, -0x1.421f5f40d8376p-23},
    {"four exponent digits far too large", "2e9999", kParseExponentRange, kTenTo307},
    {"four exponent digits far too small", "-2e-9999", kParseExponentRange, 0.0},
    {"largest exponent", "1e307", kParseOk, kTenTo307},
    {"largest exponent, larger mantissa", "1.9e307", kParseOk, 0x1.b0e90e00a3b31p+1020},
    {"two tens below the edge", "10e306", kParseOk, kTenTo307},
    {"estimate above 307", "2e307", kParseExponentRange, kTenTo307},
    {"exponent 308", "1e308", kParseExponentRange, kTenTo307},
    {"negative and far too large", "-5e400", kParseExponentRange, -kTenTo307},
    {"plus exponent far too large", "1e+400", kParseExponentRange, kTenTo307},
    {"smallest exponent", "1e-307", kParseOk, 0x1.1fa182c40c60dp-1020},
    {"smallest exponent, negative", "-1e-307", kParseOk, -0x1.1fa182c40c60dp-1020},
    {"smallest exponent, larger mantissa", "9.5e-307", kParseOk, 0x1.558fcb48ceb2fp-1017},
    {"estimate just below -307", "9e-308", kParseExponentRange, 0.0},
    {"half below the edge", "0.5e-307", kParseExponentRange, 0.0},
    {"negative below the edge gives positive zero", "-9e-308", kParseExponentRange, 0.0},
    {"tenth below the edge", "0.1e-306", kParseExponentRange, 0.0},
    {"zero with a huge exponent", "0e999", kParseOk, 0.0},
    {"negative zero with a huge negative exponent", "-0,0e-999", kParseOk, 0.0},
    {"power below the doubles", "1" + Repeat('0', 30) + "e-336", kParseOk, 0.0},

    {"empty", "", kParseNotANumber, kUntouched},
    {"plus before mantissa", "+1", kParseNotANumber, kUntouched},
    {"separator at the end", "1.", kParseNotANumber, kUntouched},
    {"separator first", ".5", kParseNotANumber, kUntouched},
    {"letter at the end", "1e", kParseNotANumber, kUntouched},
    {"space inside", "1 2", kParseNotANumber, kUntouched},
    {"plus and minus", "1e+-5", kParseNotANumber, kUntouched},
    {"two separators", "1,5.3", kParseNotANumber, kUntouched},
    {"long and malformed", Repeat('1', 40) + "x", kParseNotANumber, kUntouched},
};

const std::string& MessageOf(int code) {
  // The function returns a reference, so the empty text for the other codes must outlive the call.
  static const std::string none;
  switch (code) {
    case kParseNotANumber:
      return kNotANumber;
    case kParseTooManyDigits:
      return kTooManyDigits;
    case kParseExponentRange:
      return kExponentRange;
    default:
      return none;
  }
}

class ParseNumberTest : public NumberTextTest {};

TEST_F(ParseNumberTest, CasesInBothLocalesWithAndWithoutMessages) {
  for (const char* locale : {",", "."}) {
    UseLocale(locale);
    // Neighbouring rows mark the limits. Up to 31 characters may stand before the separator and a
    // minus is one of them, so a minus with 30 digits passes and with 31 fails. A fraction may
    // have 30 digits. An exponent follows the same count without its plus: "1e+" and 31 digits
    // pass, "1e-" and 31 digits do not.
    for (const auto& row : kCases) {
      // The flag may change the message box only; code and value must be the same with and without
      // it.
      for (const bool showErrors : {false, true}) {
        SCOPED_TRACE(row.name + ", locale " + locale + (showErrors ? ", messages" : ""));
        const auto copy = HeapCopy(row.text);
        // Set anew for each call, otherwise the result of the previous one could pass for an
        // untouched value.
        double value = kUntouched;
        const int code =
            ParseNumber(value, copy.get(), static_cast<std::uint32_t>(row.text.size()), showErrors);
        EXPECT_EQ(code, row.code);
        EXPECT_EQ(Bits(value), Bits(row.value)) << std::hexfloat << value << " " << row.value;
        if (showErrors && row.code != kParseOk) {
          ExpectOneBox(kCaption, MessageOf(row.code));
        } else {
          ExpectNoBoxes();
        }
      }
    }
  }
}

// Only the n bytes count: what follows in the buffer would change every one of these.
TEST_F(ParseNumberTest, ReadsOnlyTheRange) {
  // The first row is "12,5" to the parser and gives 12.5, where the whole buffer would give 12500.
  // In "7e+5" a length of 2 leaves "7e", whose exponent has no digits.
  const struct {
    const char* buffer;
    std::uint32_t n;
    int code;
    double value;
  } cases[] = {
      {"12,5e3", 4, kParseOk, 12.5},
      {"1.5", 1, kParseOk, 1.0},
      {"1.5", 2, kParseNotANumber, kUntouched},
      {"7e+5", 2, kParseNotANumber, kUntouched},
      {"-2 x", 2, kParseOk, -2.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buffer);
    double value = kUntouched;
    EXPECT_EQ(ParseNumber(value, c.buffer, c.n, false), c.code);
    EXPECT_EQ(Bits(value), Bits(c.value));
  }
}

// Null differs from an empty text: it is accepted as zero, while "" is kParseNotANumber. The
// length given with null does not matter, as the round with 5 shows.
TEST_F(ParseNumberTest, NullTextIsZeroWithoutMessage) {
  for (const std::uint32_t n : {0u, 5u}) {
    double value = kUntouched;
    EXPECT_EQ(ParseNumber(value, nullptr, n, true), kParseOk);
    EXPECT_EQ(Bits(value), Bits(0.0));
  }
}

TEST_F(ParseNumberTest, CellTextsNullAndEmpty) {
  double value = kUntouched;
  EXPECT_EQ(ParseCellNumber(value, nullptr, true), kParseOk);
  EXPECT_EQ(Bits(value), Bits(0.0));
  // The null text has just stored 0.0, so the marker must be put back before checking that the
  // empty text stores nothing.
  value = kUntouched;
  EXPECT_EQ(ParseCellNumber(value, "", true), kParseNotANumber);
  EXPECT_EQ(value, kUntouched);
  ExpectOneBox(kCaption, kNotANumber);
  EXPECT_EQ(ParseCellNumber(value, "-1,5", true), kParseOk);
  EXPECT_EQ(value, -1.5);
}

// A cell's text with its length reads as its zero-terminated form: up to a NUL, and an empty
// text, with or without a place in memory, is no number.
TEST_F(ParseNumberTest, CellTextsWithTheirLength) {
  using namespace std::string_literals;
  // The NUL cuts the text before the syntax is judged. "12\0x" is read as "12" and the x is not
  // seen, "\0 5" is left empty, and in "1 \0" the space stands before the NUL, so it still spoils
  // the number.
  const struct {
    std::string text;
    int code;
    double value;
  } cases[] = {
      {"", kParseNotANumber, kUntouched},
      {"-1,5", kParseOk, -1.5},
      {"12\0x"s, kParseOk, 12.0},
      {"1e3\0"s, kParseOk, 1000.0},
      {"\0 5"s, kParseNotANumber, kUntouched},
      {"1 \0"s, kParseNotANumber, kUntouched},
      {"2e400\0"s, kParseExponentRange, kTenTo307},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto copy = HeapCopy(c.text);
    double value = kUntouched;
    // The view gets its size explicitly; built from the pointer alone it would end at the first
    // NUL and the rows would lose their point.
    EXPECT_EQ(ParseCellText(value, std::string_view(copy.get(), c.text.size())), c.code);
    EXPECT_EQ(Bits(value), Bits(c.value));
  }
  double value = kUntouched;
  // A default view has a null data pointer, yet the answer is kParseNotANumber. This differs from
  // ParseNumber and ParseCellNumber, where a null text is zero.
  EXPECT_EQ(ParseCellText(value, std::string_view()), kParseNotANumber);
  // The pointer leads to a digit, but a size of 0 means it may not be read.
  EXPECT_EQ(ParseCellText(value, std::string_view("5", 0)), kParseNotANumber);
  EXPECT_EQ(value, kUntouched);
  ExpectNoBoxes();
}

// The range check passes, but the power of ten itself is beyond the doubles.
TEST_F(ParseNumberTest, PowerBeyondTheDoublesRaisesOverflow) {
  // 30 fraction digits let the exponent reach 337.
  for (const std::string& text : {std::string("0.01e309"), "0," + Repeat('0', 29) + "1e337"}) {
    for (const bool showErrors : {false, true}) {
      SCOPED_TRACE(text);
      double value = kUntouched;
      // The overflow reaches the caller as an exception and not as a return code. The checks after
      // it require that nothing was stored and that no box appeared, even with messages on.
      EXPECT_THROW(
          ParseNumber(value, text.data(), static_cast<std::uint32_t>(text.size()), showErrors),
          EOverflow);
      EXPECT_EQ(value, kUntouched);
      ExpectNoBoxes();
    }
  }
}

// The header's examples.
TEST_F(ParseNumberTest, ContractExamples) {
  const struct {
    const char* text;
    int code;
    double value;
  } examples[] = {
      {"12,5", kParseOk, 12.5},
      {"0.3", kParseOk, 0x1.3333333333334p-2},
      {"-0", kParseOk, 0.0},
      {"1,23E+05", kParseOk, 123000.0},
      {"2e307", kParseExponentRange, kTenTo307},
      {"0e999", kParseOk, 0.0},
  };
  // "2e307" fails although it is below the largest double, because the range check works on an
  // estimate: the binary exponent of 2 is 1, and 1 * 0.301 + 307 is above 307. "1.9e307" in the
  // table passes, since 1.9 has binary exponent 0.
  for (const auto& e : examples) {
    SCOPED_TRACE(e.text);
    double value = kUntouched;
    EXPECT_EQ(
        ParseNumber(value, e.text, static_cast<std::uint32_t>(std::string(e.text).size()), false),
        e.code);
    EXPECT_EQ(Bits(value), Bits(e.value));
  }
}

// The value of an accepted text within the limits and the exponent range, the plain way: the
// digits from the left, each times its power of ten added in extended precision and the sum
// stored as a double, then the product with the power of ten rounded from extended precision.
double ReferenceValue(const std::string& integer, const std::string& fraction, bool negative,
                      int exponent) {
  // The power passed in is the place of the first digit and drops by one per character, leading
  // zeros included.
  auto sum = [](const std::string& digits, int power) {
    double s = 0.0;
    for (const char c : digits) {
      // The cast to long double makes the product and the addition run in extended precision, and
      // the outer cast rounds once per digit. Moving either cast would change last bits, and the
      // tests compare all bits.
      s = static_cast<double>(static_cast<long double>(TabledPowerOfTen(power--)) * (c - '0') + s);
    }
    return s;
  };
  // Integer and fraction are summed as one row of digits, so no separator has to be skipped. For
  // "12" and "5" the first place is 1: 10 * 1, then 1 * 2, then 0.1 * 5 give 12.5.
  const double mantissa = sum(integer + fraction, static_cast<int>(integer.size()) - 1);
  // Returns before the sign is applied, so a negative zero comes out as +0.0, as the parser
  // requires.
  if (mantissa == 0.0) return 0.0;
  const double signedMantissa = negative ? -mantissa : mantissa;
  if (exponent == 0) return signedMantissa;
  return static_cast<double>(static_cast<long double>(TabledPowerOfTen(exponent)) * signedMantissa);
}

// Texts of every shape the limits allow, with digits now uniform, now mostly zeros, fives and
// nines, whose sums come closest to the ties where a quicker sum could go wrong.
TEST_F(ParseNumberTest, RandomTextsAgreeWithTheDigitByDigitSum) {
  std::mt19937 random(307);
  auto digits = [&random](int count, bool edgy) {
    std::string text;
    for (int d = 0; d < count; ++d) {
      // In edgy texts a zero and a nine are each twice as likely as a five.
      text += edgy ? "00599"[random() % 5] : static_cast<char>('0' + random() % 10);
    }
    return text;
  };
  // A third of the lengths are 1 to 3, so short numbers are not crowded out; the rest spread
  // evenly from 1 to most.
  auto length = [&random](int most) {
    return random() % 3 == 0 ? 1 + static_cast<int>(random() % 3)
                             : 1 + static_cast<int>(random() % static_cast<unsigned>(most));
  };
  for (int i = 0; i < 200000; ++i) {
    const bool edgy = random() % 4 == 0;
    const bool negative = random() % 2 == 0;
    std::string integer = random() % 8 == 0 ? std::string(random() % 5, '0') : "";
    // Leading zeros count towards the limit, so they are taken off the 30 digits. One more
    // character remains for a minus, which keeps the integer part within 31.
    integer += digits(length(30 - static_cast<int>(integer.size())), edgy);
    const std::string fraction = random() % 4 == 0 ? "" : digits(length(30), edgy);
    // With at most 30 digits on either side of the separator, a nonzero mantissa lies between
    // 1e-30 and 1e30. Exponents within 250 then keep the result inside 1e-280 to 1e280, so
    // kParseOk can be demanded for each text.
    const int exponent = random() % 4 == 0 ? static_cast<int>(random() % 501) - 250 : 0;
    std::string text = (negative ? "-" : "") + integer;
    if (!fraction.empty()) text += (random() % 2 ? ',' : '.') + fraction;
    // Now and then a zero exponent is written out, so that forms such as "e0" and "E+0" are tried
    // too.
    if (exponent != 0 || random() % 16 == 0) {
      text += random() % 2 ? 'e' : 'E';
      text += exponent < 0 ? "-" : (random() % 2 ? "+" : "");
      text += std::to_string(exponent < 0 ? -exponent : exponent);
    }
    const auto copy = HeapCopy(text);
    double value = kUntouched;
    ASSERT_EQ(ParseNumber(value, copy.get(), static_cast<std::uint32_t>(text.size()), false),
              kParseOk)
        << text;
    const double expected = ReferenceValue(integer, fraction, negative, exponent);
    ASSERT_EQ(Bits(value), Bits(expected))
        << text << " gives " << std::hexfloat << value << ", digit by digit " << expected;
  }
}

// Every start of a fraction below one, with tails of none, some and many digits.
TEST_F(ParseNumberTest, FractionsBelowOneAgreeWithTheDigitByDigitSum) {
  for (int start = 0; start < 1000; ++start) {
    // Adding 1000 and dropping the first character keeps the leading zeros: 7 becomes "1007" and
    // then "007".
    const std::string digits = std::to_string(1000 + start).substr(1);
    for (const char* tail : {"", "7", "99999999999", "00000000001", "50000000000000000000000000"}) {
      // "00" moves the first digit one place up, from power 0 to power 1, without changing the
      // value.
      for (const char* integer : {"0", "-0", "00"}) {
        // The parentheses make a std::string first; integer and "," are both char pointers and
        // cannot be added to each other.
        const std::string text = integer + ("," + digits) + tail;
        const auto copy = HeapCopy(text);
        double value = kUntouched;
        ASSERT_EQ(ParseNumber(value, copy.get(), static_cast<std::uint32_t>(text.size()), false),
                  kParseOk)
            << text;
        // ReferenceValue treats each character as a digit, so the minus of "-0" is passed as the
        // flag and not within the integer part.
        const double expected =
            ReferenceValue(integer[0] == '-' ? "0" : integer, digits + tail, integer[0] == '-', 0);
        ASSERT_EQ(Bits(value), Bits(expected))
            << text << " gives " << std::hexfloat << value << ", digit by digit " << expected;
      }
    }
  }
}

// Distance in units of the last place between two finite doubles of the same sign.
std::uint64_t UlpDistance(double a, double b) {
  // The bits of non-negative doubles, read as integers, rise with the value, and neighbouring
  // doubles differ by one, so the difference counts the steps between them. fabs clears the sign
  // bit, which keeps both integers non-negative. The sign itself is not compared here.
  const auto x = static_cast<std::int64_t>(Bits(std::fabs(a)));
  const auto y = static_cast<std::int64_t>(Bits(std::fabs(b)));
  return static_cast<std::uint64_t>(x > y ? x - y : y - x);
}

// Against the correctly rounded conversion: the sum rounds once per digit, and the power of
// ten and the product once each, so it may be off by at most about that many half units.
TEST_F(ParseNumberTest, RandomTextsLandNearTheNearestDouble) {
  std::mt19937 random(1251);
  for (int i = 0; i < 100000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 17);
    std::string mantissa;
    for (int d = 0; d < digits; ++d) mantissa += static_cast<char>('0' + random() % 10);
    // The position is below the digit count and 0 means no separator, so there is a digit on both
    // sides of it, as the syntax demands.
    const int point = static_cast<int>(random() % static_cast<unsigned>(digits));
    if (point > 0) mantissa.insert(static_cast<std::size_t>(point), 1, '.');
    // With up to 17 digits the mantissa adds at most 17 powers of ten upwards and 16 downwards, so
    // exponents within 280 stay clear of the limit of 307.
    const int exponent = static_cast<int>(random() % 561) - 280;
    const std::string text = (random() % 2 ? "-" : "") + mantissa + "e" + std::to_string(exponent);

    double expected = 0.0;
    // from_chars gives the nearest double and takes only a point, whatever the locale. The comma
    // is therefore put into a separate copy, which goes to the parser.
    std::from_chars(text.data(), text.data() + text.size(), expected);
    std::string local = text;
    if (random() % 2 && point > 0) local[local.find('.')] = ',';
    double value = kUntouched;
    ASSERT_EQ(ParseNumber(value, local.data(), static_cast<std::uint32_t>(local.size()), false),
              kParseOk)
        << text;
    // For a text such as "-0e5" from_chars gives -0.0 and the parser +0.0. Zeros are settled here,
    // before the sign comparison that would reject them.
    if (expected == 0.0) {
      ASSERT_EQ(Bits(value), Bits(0.0)) << text;
      continue;
    }
    ASSERT_EQ(std::signbit(value), std::signbit(expected)) << text;
    // The allowance grows with the digits because each one adds a rounding: 5 units for one digit,
    // 21 for seventeen.
    ASSERT_LE(UlpDistance(value, expected), static_cast<std::uint64_t>(digits + 4))
        << text << " gives " << std::hexfloat << value << ", nearest " << expected;
  }
}

}  // namespace
