// The token scan, the syntax check and the parser against plain versions of the same rules,
// written here with the text primitives and the power of ten as the rules are stated: the
// first separator and the first exponent letter cut the text into three segments whose digits
// are counted, runs are measured set member by set member, and each digit is multiplied by
// PowerOf of its place. Every short text over the bytes that matter, and many long ones.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Matematicheskieoperacii/Matematicheskieoperacii.h"
#include "Operaciisostrokami/Operaciisostrokami.h"
#include "Preobrazovaniechisel/NumberChars.h"
#include "Preobrazovaniechisel/NumberSyntax.h"
#include "Preobrazovaniechisel/ParseNumber.h"
#include "platform/FloatingPoint.h"
#include "tests/support/HeapCopy.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr char kPlus = '+';

const char* FirstOf(const char* text, char preferred, char other, std::uint32_t n) {
  const char* found = FindChar(text, preferred, n);
  return found != nullptr ? found : FindChar(text, other, n);
}

std::uint32_t Digits(const char* text, std::uint32_t n) {
  return CountAnyOf(text, NumberChars.digitSet, n, kDigitSetSize);
}

bool PlainIsNumberText(const char* text, std::uint32_t n) {
  if (text == nullptr || n == 0) return false;
  const NumberCharTable& c = NumberChars;
  const char* separator = FirstOf(text, c.decimalSeparator, c.altSeparator, n);
  const char* exponent = FirstOf(text, c.exponentChar, c.exponentCharUpper, n);
  if (separator != nullptr && exponent != nullptr && separator > exponent) return false;
  const char* end = text + n;
  const char* fraction = separator != nullptr ? separator : (exponent != nullptr ? exponent : end);
  const char* power = exponent != nullptr ? exponent : end;
  const auto integerLength = static_cast<std::uint32_t>(fraction - text);
  const auto fractionLength = static_cast<std::uint32_t>(power - fraction);
  const auto exponentLength = static_cast<std::uint32_t>(end - power);
  const std::uint32_t integerDigits = Digits(text, integerLength);
  const std::uint32_t fractionDigits = Digits(fraction, fractionLength);
  const std::uint32_t exponentDigits = Digits(power, exponentLength);
  if (integerDigits == 0) return false;
  if (fractionLength != 0 && fractionDigits == 0) return false;
  if (exponentLength != 0 && exponentDigits == 0) return false;
  if (integerLength != integerDigits + (text[0] == c.minusChar ? 1 : 0)) return false;
  if (fractionLength != 0 && fractionLength != fractionDigits + 1) return false;
  if (exponentLength != 0) {
    const char sign = power[1];
    const std::uint32_t signs = (sign == c.minusChar || sign == kPlus) ? 1 : 0;
    if (exponentLength != exponentDigits + 1 + signs) return false;
  }
  return true;
}

bool IsLetter(char byte) {
  return byte == NumberChars.exponentChar || byte == NumberChars.exponentCharUpper;
}

std::uint32_t PlainRun(const char* text, std::uint32_t n) {
  std::uint32_t run = SpanAnyOf(text, NumberChars.numberCharSet, n, kNumberCharSetSize);
  while (run > 0 && run < n && IsLetter(text[run - 1]) && text[run] == kPlus) {
    ++run;
    run += SpanAnyOf(text + run, NumberChars.numberCharSet, n - run, kNumberCharSetSize);
  }
  return run;
}

const char* PlainFindNumberToken(std::uint32_t& length, const char* text, std::uint32_t n) {
  length = 0;
  const char* end = text != nullptr ? text + n : nullptr;
  const char* start = FindAnyOf(text, NumberChars.numberCharSet, n, kNumberCharSetSize);
  while (start != nullptr) {
    const auto rest = static_cast<std::uint32_t>(end - start);
    const std::uint32_t run = PlainRun(start, rest);
    if (PlainIsNumberText(start, run)) {
      length = run;
      return start;
    }
    if (run + 1 >= rest) return nullptr;
    start =
        FindAnyOf(start + run + 1, NumberChars.numberCharSet, rest - run - 1, kNumberCharSetSize);
  }
  return nullptr;
}

// The parse's value is defined by this sequence of extended-precision steps, each rounded to a
// double, not by the exact decimal value, so the plain loop of those steps is the oracle.
bool PlainSumDigits(double& mantissa, const char* text, std::uint32_t n) {
  const char* separator = FirstOf(text, NumberChars.decimalSeparator, NumberChars.altSeparator, n);
  std::int64_t power = separator != nullptr ? (separator - text) - 1 : std::int64_t{n} - 1;
  if (power > kMaxIntegerChars - 1) return false;
  const std::int64_t length = separator != nullptr ? std::int64_t{n} - 1 : std::int64_t{n};
  if (power - length + 1 < -kMaxFractionDigits) return false;
  const bool negative = text[0] == NumberChars.minusChar;
  std::uint32_t i = negative ? 1 : 0;
  if (negative) --power;
  double sum = 0.0;
  for (; i < n; ++i) {
    if (text + i == separator) continue;
    const int digit = text[i] - NumberChars.zeroChar;
    sum = static_cast<double>(
        static_cast<long double>(PowerOf(10, static_cast<double>(power))) * digit + sum);
    --power;
  }
  mantissa = negative ? -sum : sum;
  return true;
}

int PlainParseNumber(double& value, const char* text, std::uint32_t n) {
  if (text == nullptr) {
    value = 0.0;
    return kParseOk;
  }
  if (!PlainIsNumberText(text, n)) return kParseNotANumber;
  double mantissa = 0.0;
  double exponent = 0.0;
  bool tooMany = false;
  const char* letter = FirstOf(text, NumberChars.exponentChar, NumberChars.exponentCharUpper, n);
  if (letter != nullptr) {
    const auto mantissaLength = static_cast<std::uint32_t>(letter - text);
    const char* exponentText = letter + 1;
    std::uint32_t exponentLength = n - mantissaLength - 1;
    if (exponentText[0] == kPlus) {
      ++exponentText;
      --exponentLength;
    }
    const bool a = PlainParseNumber(mantissa, text, mantissaLength) == kParseOk;
    const bool b = PlainParseNumber(exponent, exponentText, exponentLength) == kParseOk;
    tooMany = !a || !b;
  } else {
    tooMany = !PlainSumDigits(mantissa, text, n);
  }
  if (tooMany) return kParseTooManyDigits;
  if (mantissa == 0.0) {
    value = 0.0;
    return kParseOk;
  }
  const auto bits = std::bit_cast<std::uint64_t>(mantissa);
  const int binary = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
  const auto estimate =
      static_cast<double>(binary * kLog10Of2 + static_cast<long double>(exponent));
  if (estimate >= -307 && estimate <= 307) {
    value = StoreDouble(static_cast<long double>(PowerOf(10, exponent)) * mantissa);
    return kParseOk;
  }
  value = estimate > 0 ? (mantissa > 0 ? kTenTo307 : -kTenTo307) : 0.0;
  return kParseExponentRange;
}

// The tokens of a text as start and length, one after the other.
using Tokens = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

Tokens PlainTokens(const char* text, std::uint32_t n) {
  Tokens tokens;
  for (std::uint32_t from = 0; from < n;) {
    std::uint32_t length = 0;
    const char* token = PlainFindNumberToken(length, text + from, n - from);
    if (token == nullptr) break;
    tokens.emplace_back(static_cast<std::uint32_t>(token - text), length);
    from = tokens.back().first + length;
  }
  return tokens;
}

// FindNumberTokens with room for one, a few and many at a time, each call going on from where
// the one before stopped.
void ExpectSameTokens(const char* text, std::uint32_t n, const std::string& shown) {
  const Tokens plain = PlainTokens(text, n);
  for (const std::uint32_t room : {1u, 3u, 256u}) {
    std::vector<NumberToken> got(room);
    Tokens tokens;
    for (std::uint32_t from = 0; from < n;) {
      std::uint32_t next = 0;
      const std::uint32_t count = FindNumberTokens(got.data(), room, text + from, n - from, next);
      for (std::uint32_t i = 0; i < count; ++i) {
        tokens.emplace_back(from + got[i].start, got[i].length);
      }
      if (count < room) {
        ASSERT_EQ(next, n - from) << '"' << shown << '"';
      }
      ASSERT_GT(next, 0u) << '"' << shown << '"';
      from += next;
    }
    ASSERT_EQ(tokens, plain) << "room " << room << ", \"" << shown << '"';
  }
}

// Every check on one text, as an exact-size heap copy.
void ExpectAgreement(const std::string& text) {
  const auto copy = HeapCopy(text);
  const auto n = static_cast<std::uint32_t>(text.size());
  ExpectSameTokens(copy.get(), n, text);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_EQ(IsNumberText(copy.get(), n), PlainIsNumberText(copy.get(), n)) << '"' << text << '"';
  std::uint32_t length = 99;
  std::uint32_t plainLength = 99;
  const char* token = FindNumberToken(length, copy.get(), n);
  const char* plainToken = PlainFindNumberToken(plainLength, copy.get(), n);
  ASSERT_EQ(token, plainToken) << '"' << text << '"';
  ASSERT_EQ(length, plainLength) << '"' << text << '"';
  double value = 7.0;
  double plainValue = 7.0;
  const int code = ParseNumber(value, copy.get(), n, false);
  const int plainCode = PlainParseNumber(plainValue, copy.get(), n);
  ASSERT_EQ(code, plainCode) << '"' << text << '"';
  ASSERT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(plainValue))
      << '"' << text << '"';
}

// Every text up to five bytes over these twelve, in both locales.
TEST_F(NumberTextTest, ShortTextsAgreeWithThePlainRules) {
  const std::string alphabet("019-,.eE+x \0", 12);
  for (const char* locale : {",", "."}) {
    SCOPED_TRACE(locale);
    UseLocale(locale);
    std::vector<int> digits;
    for (std::size_t length = 0; length <= 5; ++length) {
      digits.assign(length, 0);
      for (;;) {
        std::string text;
        for (int d : digits) text += alphabet[static_cast<std::size_t>(d)];
        ExpectAgreement(text);
        if (HasFatalFailure()) return;
        std::size_t k = 0;
        while (k < length && ++digits[k] == static_cast<int>(alphabet.size())) digits[k++] = 0;
        if (k == length) break;
      }
    }
  }
}

// A number of a given shape, sometimes broken by one stray byte.
std::string RandomNumber(std::mt19937_64& random) {
  const auto pick = [&random](std::uint64_t n) { return random() % n; };
  std::string text;
  if (pick(3) == 0) text += '-';
  const std::uint64_t integer = 1 + pick(pick(4) == 0 ? 34 : 16);
  for (std::uint64_t i = 0; i < integer; ++i) text += static_cast<char>('0' + pick(10));
  if (pick(2) == 0) {
    text += pick(2) == 0 ? ',' : '.';
    const std::uint64_t fraction = 1 + pick(pick(4) == 0 ? 34 : 18);
    for (std::uint64_t i = 0; i < fraction; ++i) text += static_cast<char>('0' + pick(10));
  }
  if (pick(3) == 0) {
    text += pick(2) == 0 ? 'e' : 'E';
    if (const std::uint64_t sign = pick(3); sign != 0) text += sign == 1 ? '-' : '+';
    const std::uint64_t power = 1 + pick(pick(5) == 0 ? 33 : 3);
    for (std::uint64_t i = 0; i < power; ++i) text += static_cast<char>('0' + pick(10));
  }
  if (pick(20) == 0) text.insert(pick(text.size() + 1), 1, "-,.eE+x"[pick(7)]);
  return text;
}

// Long texts of numbers and separators, so that runs start and end at every place of a
// 32-byte block and of a 64-byte window, and single numbers of every shape and length.
TEST_F(NumberTextTest, LongTextsAgreeWithThePlainRules) {
  std::mt19937_64 random(1251);
  const char* separators[] = {"\t", "\r\n", " ", ";", "+", "x", "e+", "--"};
  for (const char* locale : {",", "."}) {
    SCOPED_TRACE(locale);
    UseLocale(locale);
    for (int trial = 0; trial < 5000; ++trial) {
      const std::string number = RandomNumber(random);
      ExpectAgreement(number);
      std::string text(random() % 40, ' ');
      while (text.size() < 100 + random() % 60) {
        text += RandomNumber(random);
        text += separators[random() % std::size(separators)];
      }
      // The token search from every start within the first block and a half.
      for (std::size_t from = 0; from < 48 && from < text.size(); from += 1 + random() % 5) {
        ExpectAgreement(text.substr(from));
        if (HasFatalFailure()) return;
      }
    }
  }
}

}  // namespace
