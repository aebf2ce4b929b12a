/*
 * Checks the syntax verdict of IsNumberText and the token search of FindNumberToken, without
 * converting any text to a value. Hand-written tables give the expected answer for each rule and
 * edge, and random texts are judged by a regular expression that states the same grammar a second
 * way. The two functions are also tied together: a text that the grammar table accepts must be
 * found whole by the search. The decimal separator is shared state chosen through UseLocale, so a
 * test that compares locales sets it before its calls.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <regex>
#include <string>

#include "Preobrazovaniechisel/NumberSyntax.h"
#include "tests/support/HeapCopy.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace std::string_literals;

// Takes the length from the string object and not from a terminator, so a NUL inside the text
// counts as a byte: "1\0"s has size 2.
std::uint32_t Size(const std::string& text) {
  return static_cast<std::uint32_t>(text.size());
}

// The text is a std::string and not a char pointer because two rows contain a NUL, which a pointer
// would cut off.
struct GrammarCase {
  const char* name;
  std::string text;
  bool expected;
};

// One table serves three tests, so a new row is also run between foreign bytes and, if accepted,
// through the token search. In the row with a NUL inside, the literal is split before the 2, since
// "\02" would be read as one octal escape and the text would lose a byte.
const GrammarCase kGrammar[] = {
    {"one digit", "1", true},
    {"negative", "-1", true},
    {"leading zeros", "007", true},
    {"negative zero", "-0", true},
    {"point", "1.5", true},
    {"comma", "1,5", true},
    {"comma, negative exponent", "-1,5e-07", true},
    {"upper letter", "1.5E-3", true},
    {"exponent with zeros", "1e05", true},
    {"zero with a huge exponent", "0e999", true},
    {"32 digits", std::string(32, '7'), true},
    {"plus exponent", "1e+5", true},
    {"spreadsheet exponent", "1,23E+05", true},
    {"negative with plus exponent", "-1.5e+07", true},
    {"zero exponent", "1E-0", true},
    {"all zeros", "-0,0e+0", true},

    {"empty", "", false},
    {"minus alone", "-", false},
    {"separator without fraction", "1.", false},
    {"separator without integer", ".5", false},
    {"minus and separator", "-.5", false},
    {"separator before letter", "1.e5", false},
    {"letter at the end", "1e", false},
    {"exponent minus only", "1e-", false},
    {"fraction then letter", "1.5e", false},
    {"letter first", "e5", false},
    {"minus then letter", "-e5", false},
    {"plus before mantissa", "+1", false},
    {"exponent plus only", "1e+", false},
    {"plus and minus", "1e+-5", false},
    {"minus and plus", "1e-+5", false},
    {"two plus", "1e++5", false},
    {"plus without letter", "1+5", false},
    {"plus after fraction", "1.5+", false},
    {"plus after exponent digits", "1e5+", false},
    {"plus after upper letter then minus", "1E+-0", false},
    {"two minus", "--1", false},
    {"minus plus mantissa", "-+1", false},
    {"trailing minus", "1-", false},
    {"minus before letter", "1-e5", false},
    {"trailing exponent minus", "1e5-", false},
    {"comma then point", "1,2.3", false},
    {"point then comma", "1.2,3", false},
    {"two points", "1.2.3", false},
    {"separator in exponent", "1e5.3", false},
    {"separator right after letter", "1e.5", false},
    {"separator in exponent after fraction", "1,5e3.2", false},
    {"two letters", "1e5E3", false},
    {"two letters, upper first", "1E5e3", false},
    {"trailing space", "1 ", false},
    {"leading space", " 1", false},
    {"letter before", "a1", false},
    {"NUL inside",
     "1\0"s
     "2",
     false},
    {"NUL after", "1\0"s, false},
};

class NumberSyntaxTest : public NumberTextTest {};

TEST_F(NumberSyntaxTest, GrammarInBothLocales) {
  // Comma and point are both accepted whichever of them is the locale's separator, so a row has
  // one expected verdict and not one per locale.
  for (const char* locale : {",", "."}) {
    UseLocale(locale);
    for (const auto& row : kGrammar) {
      SCOPED_TRACE(std::string(row.name) + ", locale " + locale);
      const auto copy = HeapCopy(row.text);
      EXPECT_EQ(IsNumberText(copy.get(), Size(row.text)), row.expected);
    }
  }
}

// The verdict depends on the range only: bytes around it that would change it are ignored.
TEST_F(NumberSyntaxTest, GrammarOnRangesCutFromLongerText) {
  // With "1" in front, ".5" would read as "1.5", and with "5" behind, "1e" would read as "1e5".
  // Both rows still expect false here.
  for (const std::string& before : {"-"s, "1"s, "e"s}) {
    for (const std::string& after : {"5"s, "e5"s, ",5"s, "+"s, " "s}) {
      for (const auto& row : kGrammar) {
        SCOPED_TRACE(std::string(row.name) + " between '" + before + "' and '" + after + "'");
        const std::string buffer = before + row.text + after;
        EXPECT_EQ(IsNumberText(buffer.data() + before.size(), Size(row.text)), row.expected);
      }
    }
  }
}

TEST_F(NumberSyntaxTest, NullTextIsNoNumber) {
  EXPECT_FALSE(IsNumberText(nullptr, 0));
  // A null text is rejected whatever length comes with it; with 5 there would be no bytes to look
  // at.
  EXPECT_FALSE(IsNumberText(nullptr, 5));
}

// The grammar written as a regular expression; it lives only here, as the oracle.
TEST_F(NumberSyntaxTest, RandomTextsAgreeWithTheGrammar) {
  // Used with regex_match, which has to consume the whole text, so no anchors are needed.
  const std::regex grammar("-?[0-9]+([.,][0-9]+)?([eE][-+]?[0-9]+)?");
  const std::string alphabet = "0123456789-.,eE+ x";
  std::mt19937 random(20240611);
  for (int i = 0; i < 100000; ++i) {
    // Lengths run from 0 to 9, so the empty text takes part. The space and the x in the alphabet
    // belong to no number and give texts that fail on a stray byte.
    std::string text(random() % 10, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    const auto copy = HeapCopy(text);
    ASSERT_EQ(IsNumberText(copy.get(), Size(text)), std::regex_match(text, grammar))
        << "text '" << text << "'";
  }
}

struct TokenCase {
  const char* name;
  std::string buffer;
  std::uint32_t n;  // the range: the first n bytes of the buffer
  int offset;       // -1: no token
  std::uint32_t length;
};

// Stands for the whole buffer in TokenCase::n. The test replaces it with the real size before the
// call, so it does not reach FindNumberToken.
constexpr std::uint32_t kAll = UINT32_MAX;

// The rows rest on how far a run reaches. A plus joins a run just after an exponent letter:
// "1e+5e+3" is one run, rejected whole, and the 9 at offset 8 is found. In "1.+5" the plus follows
// a separator, so the run "1." ends there and is rejected, and the 5 at offset 3 is the token. A
// rejected run is not searched for a shorter number inside it, so "1,2,3" does not yield "1,2".
const TokenCase kTokens[] = {
    {"first of several", "abc 1.5 -2 x", kAll, 4, 3},
    {"minus alone is rejected", "x-y 12", kAll, 4, 2},
    {"a run with two separators is rejected whole", "1,2,3 4", kAll, 6, 1},
    {"plus is no number character", "+7", kAll, 1, 1},
    {"tab and line ends", "12\t34\r\n", kAll, 0, 2},
    {"whole range", "-0,5e-3", kAll, 0, 7},
    {"range cut inside a number", "12345", 3, 0, 3},
    {"range ends after the separator", "1.5", 2, -1, 0},
    {"range ends after the separator, text before", "ab 1.5", 5, -1, 0},
    {"range ends after the letter", "7e5", 2, -1, 0},
    {"range ends before the plus", "1e+5", 2, -1, 0},
    {"range ends after the plus", "1e+5", 3, -1, 0},
    {"range ends inside the exponent", "1e+55 x", 4, 0, 4},
    {"empty range", "12", 0, -1, 0},
    {"spaces", "   ", kAll, -1, 0},
    {"minus only", "-", kAll, -1, 0},
    {"a later rejected run does not matter", "1 2.", kAll, 0, 1},
    {"rejected run at the end", "x 2.", kAll, -1, 0},
    {"spreadsheet exponent", "a 1,23E+05 b", kAll, 2, 8},
    {"plus exponent at the end", "1e+5", kAll, 0, 4},
    {"plus exponent, then more", "1E+05;2", kAll, 0, 5},
    {"plus without digits, then a number", "1e+ x 7", kAll, 6, 1},
    {"plus without digits at the end", "x 1e+", kAll, -1, 0},
    {"plus before mantissa and exponent", "+1e+5", kAll, 1, 4},
    {"plus after a digit ends the run", "1+5", kAll, 0, 1},
    {"plus after exponent digits ends the run", "1e5+3", kAll, 0, 3},
    {"plus after a separator ends the run", "1.+5", kAll, 3, 1},
    {"two plus exponents are one rejected run", "1e+5e+3 9", kAll, 8, 1},
    {"letter and plus without mantissa", "e+5 6", kAll, 4, 1},
    {"a second plus ends the run", "1e++5 6", kAll, 4, 1},
    {"NUL is an ordinary byte",
     "\0"s
     "42",
     kAll, 1, 2},
    {"letters are number characters", "see 3", kAll, 4, 1},
};

TEST_F(NumberSyntaxTest, FindNumberTokenCases) {
  for (const char* locale : {",", "."}) {
    UseLocale(locale);
    for (const auto& row : kTokens) {
      SCOPED_TRACE(std::string(row.name) + ", locale " + locale);
      const std::string range = row.buffer.substr(0, row.n == kAll ? row.buffer.size() : row.n);
      // Once on an exact-size copy of the range, once inside the longer buffer.
      const auto copy = HeapCopy(range);
      // In the longer buffer the bytes after the range are really there: "12345" with n of 3 must
      // still give length 3.
      for (const char* text : {static_cast<const char*>(copy.get()), row.buffer.data()}) {
        // No row expects 99, so a call that leaves the length unset fails the check below, also
        // when there is no token and 0 is due.
        std::uint32_t length = 99;
        const char* token = FindNumberToken(length, text, Size(range));
        if (row.offset < 0) {
          EXPECT_EQ(token, nullptr);
        } else {
          // The token points into the text that was passed, so the offset is added to that pointer
          // and not to the row's buffer.
          EXPECT_EQ(token, text + row.offset);
        }
        EXPECT_EQ(length, row.length);
      }
    }
  }
}

TEST_F(NumberSyntaxTest, FindNumberTokenOnNullText) {
  std::uint32_t length = 99;
  EXPECT_EQ(FindNumberToken(length, nullptr, 10), nullptr);
  EXPECT_EQ(length, 0u);
}

// Every accepted text is found whole between separators.
TEST_F(NumberSyntaxTest, AcceptedTextsAreFoundWhole) {
  for (const auto& row : kGrammar) {
    if (!row.expected) continue;
    SCOPED_TRACE(row.name);
    // The x and the tab take two bytes, hence the + 2 below. The tab and the carriage return are
    // no number characters, so they bound the run on both sides.
    const std::string buffer = "x\t" + row.text + "\r\n";
    std::uint32_t length = 0;
    EXPECT_EQ(FindNumberToken(length, buffer.data(), Size(buffer)), buffer.data() + 2);
    EXPECT_EQ(length, Size(row.text));
  }
}

// Leaves out the plus, which extends a run only after an exponent letter. The test below checks
// that case by looking one byte further back.
bool IsNumberChar(char c) {
  return std::string("0123456789-,.eE").find(c) != std::string::npos;
}

// What any token must be: a number, a whole run (nothing that could extend it on either side),
// inside the range.
TEST_F(NumberSyntaxTest, RandomTextsGiveWholeRunsOnly) {
  const std::regex grammar("-?[0-9]+([.,][0-9]+)?([eE][-+]?[0-9]+)?");
  const std::string alphabet = "0123456789-.,eE+ x";
  std::mt19937 random(7);
  for (int i = 0; i < 50000; ++i) {
    std::string text(random() % 16, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    SCOPED_TRACE("text '" + text + "'");
    const auto copy = HeapCopy(text);
    std::uint32_t length = 99;
    const char* token = FindNumberToken(length, copy.get(), Size(text));
    if (token == nullptr) {
      ASSERT_EQ(length, 0u);
      continue;
    }
    const auto start = static_cast<std::size_t>(token - copy.get());
    // Must come before the match: substr shortens a count that goes past the end, which would hide
    // a token that is too long.
    ASSERT_LE(start + length, text.size());
    ASSERT_TRUE(std::regex_match(text.substr(start, length), grammar));
    if (start > 0) {
      const char before = text[start - 1];
      ASSERT_FALSE(IsNumberChar(before));
      // In "e+5" the 5 belongs to the run that starts at the letter, so it may not be returned
      // alone. In "+7" the plus has no letter before it and the 7 is a token; start > 1 keeps the
      // index from going below zero.
      ASSERT_FALSE(before == '+' && start > 1 &&
                   (text[start - 2] == 'e' || text[start - 2] == 'E'));
    }
    // A plus may follow the token, as in "1+5". The grammar makes a token end in a digit, and
    // after a digit a plus ends the run.
    if (start + length < text.size()) {
      ASSERT_FALSE(IsNumberChar(text[start + length]));
    }
  }
}

// The header's examples.
TEST_F(NumberSyntaxTest, ContractExamples) {
  for (const char* text : {"-1,5e-07", "1e+5", "007"}) {
    EXPECT_TRUE(IsNumberText(text, Size(text))) << text;
  }
  for (const char* text : {"+1", "1.", ".5", "1e", "1e+-5", "1 "}) {
    EXPECT_FALSE(IsNumberText(text, Size(text))) << text;
  }
}

}  // namespace
