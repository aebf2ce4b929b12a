#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "Operaciisostrokami/Operaciisostrokami.h"
#include "tests/support/HeapCopy.h"

namespace {

using namespace std::string_literals;

std::uint32_t Size(const std::string& text) {
  return static_cast<std::uint32_t>(text.size());
}

// The range placed between marker bytes chosen so that reading them would change the answer.
struct Framed {
  Framed(const std::string& range, char marker) : buffer(marker + range + marker) {}
  const char* text() const { return buffer.data() + 1; }
  std::string buffer;
};

int IndexOf(const char* found, const char* text) {
  return found == nullptr ? -1 : static_cast<int>(found - text);
}

TEST(TextLength, CountsBytesBeforeTheFirstNul) {
  EXPECT_EQ(TextLength(nullptr), 0u);
  EXPECT_EQ(TextLength(""), 0u);
  EXPECT_EQ(TextLength("abc"), 3u);
  EXPECT_EQ(TextLength("ab\0cd"), 2u);
  EXPECT_EQ(TextLength("\xCF\xF0\xE8"), 3u);  // bytes above 0x7F are ordinary bytes
}

struct FindCharCase {
  const char* name;
  std::string range;
  char ch;
  int expected;  // index, or -1 for null
};

const FindCharCase kFindChar[] = {
    {"first of several", "abab", 'b', 1},
    {"at the start", "abc", 'a', 0},
    {"last byte", "abc", 'c', 2},
    {"absent", "abc", 'x', -1},
    {"empty range", "", 'a', -1},
    {"NUL is searched for", "a\0b"s, '\0', 1},
    {"NUL is passed over", "a\0b"s, 'b', 2},
    {"high byte", "1\xFF"s, '\xFF', 1},
};

TEST(FindChar, Cases) {
  for (const auto& row : kFindChar) {
    SCOPED_TRACE(row.name);
    // The marker is the byte searched for: finding it outside the range would show.
    const Framed framed(row.range, row.ch);
    EXPECT_EQ(IndexOf(FindChar(framed.text(), row.ch, Size(row.range)), framed.text()),
              row.expected);
    const auto copy = HeapCopy(row.range);
    EXPECT_EQ(IndexOf(FindChar(copy.get(), row.ch, Size(row.range)), copy.get()), row.expected);
  }
}

TEST(FindChar, OccurrenceJustPastTheRangeIsNotFound) {
  EXPECT_EQ(FindChar("abc", 'c', 2), nullptr);
}

TEST(FindChar, NullText) {
  EXPECT_EQ(FindChar(nullptr, 'a', 3), nullptr);
}

struct SetCase {
  const char* name;
  std::string range;
  std::string set;
  int found;            // FindAnyOf: index, or -1
  std::uint32_t count;  // CountAnyOf
  std::uint32_t span;   // SpanAnyOf
};

const SetCase kSets[] = {
    {"digits of a number", "1.500", "0123456789", 0, 4, 1},
    {"first in text order, not set order", "xyz", "zy", 1, 2, 0},
    {"no member", "abc", "xyz", -1, 0, 0},
    {"all members", "0110", "01", 0, 4, 4},
    {"repetitions in the set", "aab", "aaa", 0, 2, 2},
    {"NUL in the set", "a\0\0b"s, "\0"s, 1, 2, 0},
    {"NUL in the text, not in the set",
     "1\0"s
     "2",
     "12", 0, 2, 1},
    {"empty set", "abc", "", -1, 0, 0},
    {"empty range", "", "abc", -1, 0, 0},
    {"one-byte range", "7", "789", 0, 1, 1},
    {"high bytes", "\xC0\xC1\xC2", "\xC1\xC0", 0, 2, 2},
};

TEST(ByteSets, FindCountAndSpan) {
  for (const auto& row : kSets) {
    SCOPED_TRACE(row.name);
    const auto set = HeapCopy(row.set);
    const auto n = Size(row.range);
    // A member of the set on both sides of the range.
    const char marker = row.set.empty() ? '#' : row.set[0];
    const Framed framed(row.range, marker);
    const auto copy = HeapCopy(row.range);
    for (const char* text : {framed.text(), static_cast<const char*>(copy.get())}) {
      EXPECT_EQ(IndexOf(FindAnyOf(text, set.get(), n, Size(row.set)), text), row.found);
      EXPECT_EQ(CountAnyOf(text, set.get(), n, Size(row.set)), row.count);
      EXPECT_EQ(SpanAnyOf(text, set.get(), n, Size(row.set)), row.span);
    }
  }
}

TEST(ByteSets, DegenerateArguments) {
  // A null text counts as n bytes for the count and the span, whatever the set.
  EXPECT_EQ(CountAnyOf(nullptr, "a", 5, 1), 5u);
  EXPECT_EQ(CountAnyOf(nullptr, nullptr, 5, 0), 5u);
  EXPECT_EQ(SpanAnyOf(nullptr, "a", 5, 1), 5u);
  EXPECT_EQ(SpanAnyOf(nullptr, nullptr, 5, 0), 5u);
  EXPECT_EQ(FindAnyOf(nullptr, "a", 5, 1), nullptr);
  // A null set is an empty set.
  EXPECT_EQ(FindAnyOf("abc", nullptr, 3, 2), nullptr);
  EXPECT_EQ(CountAnyOf("abc", nullptr, 3, 2), 0u);
  EXPECT_EQ(SpanAnyOf("abc", nullptr, 3, 2), 0u);
  // setSize 0 ignores the set's bytes.
  EXPECT_EQ(FindAnyOf("abc", "a", 3, 0), nullptr);
  EXPECT_EQ(CountAnyOf("abc", "a", 3, 0), 0u);
  EXPECT_EQ(SpanAnyOf("abc", "a", 3, 0), 0u);
  // A range cut short of a longer run.
  EXPECT_EQ(SpanAnyOf("1111", "1", 2, 1), 2u);
  EXPECT_EQ(CountAnyOf("1111", "1", 2, 1), 2u);
}

struct SubstringCase {
  const char* name;
  std::string buffer;
  std::uint32_t n;
  std::string pattern;
  int expected;
};

constexpr std::uint32_t kAll = UINT32_MAX;

const SubstringCase kSubstrings[] = {
    {"overlapping candidate", "aab", kAll, "ab", 1},
    {"longer overlap", "aaab", kAll, "aab", 1},
    {"repeated first byte", "abababc", kAll, "abc", 4},
    {"leftmost of two", "xabab", kAll, "ab", 1},
    {"ends at the end of the range", "xxab", kAll, "ab", 2},
    {"whole range", "ab", kAll, "ab", 0},
    {"same size, different", "ab", kAll, "ac", -1},
    {"straddles the end of the range", "xab", 2, "ab", -1},
    {"one byte longer than the range", "ab", 1, "ab", -1},
    {"one byte", "xyz", kAll, "z", 2},
    {"NUL inside the pattern", "a\0b\0c"s, kAll, "\0c"s, 3},
    {"row separator", "1\t2\r\n3\t4\r\n", kAll, "\r\n", 3},
    {"absent", "abc", kAll, "abd", -1},
    {"failed candidate, no other", "axyz", kAll, "ab", -1},
    {"empty range", "", kAll, "a", -1},
    // Candidates that fail late, until the two-way search takes over.
    {"after many failed candidates", std::string(64, 'a') + "b", kAll, "aaaaaaab", 57},
    {"periodic pattern", "ab" + std::string(40, 'a') + "abababc", kAll, "abababc", 42},
    {"failed candidates, then none", std::string(64, 'a'), kAll, "aaaaaaab", -1},
};

TEST(FindSubstring, Cases) {
  for (const auto& row : kSubstrings) {
    SCOPED_TRACE(row.name);
    const std::string range = row.buffer.substr(0, row.n == kAll ? row.buffer.size() : row.n);
    const auto pattern = HeapCopy(row.pattern);
    const auto copy = HeapCopy(range);
    for (const char* text : {row.buffer.data(), static_cast<const char*>(copy.get())}) {
      EXPECT_EQ(IndexOf(FindSubstring(text, pattern.get(), Size(range), Size(row.pattern)), text),
                row.expected);
    }
  }
}

// Texts of few letters and patterns cut from them, where candidates fail often and the search
// changes method midway: each answer against the standard library's search, on exact-size
// copies.
TEST(FindSubstring, AgreesWithTheStandardSearch) {
  std::mt19937 random(11);
  const std::string alphabets[] = {"aaab", "ab", "abc"};
  for (int trial = 0; trial < 20000; ++trial) {
    const std::string& alphabet = alphabets[trial % 3];
    std::string text;
    const auto length = random() % 200;
    for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    std::string pattern;
    if (trial % 2 == 0 && !text.empty()) {
      pattern = text.substr(random() % text.size(), 1 + random() % 40);
    } else {
      // A short unit repeated, with another letter after it now and then.
      std::string unit;
      for (auto i = 1 + random() % 3; i > 0; --i) unit += alphabet[random() % alphabet.size()];
      for (auto i = 1 + random() % 12; i > 0; --i) pattern += unit;
      if (random() % 2 == 0) pattern += alphabet[random() % alphabet.size()];
    }
    const auto textCopy = HeapCopy(text);
    const auto patternCopy = HeapCopy(pattern);
    const std::size_t expected = std::string_view(text).find(pattern);
    const char* found = FindSubstring(textCopy.get(), patternCopy.get(), Size(text), Size(pattern));
    ASSERT_EQ(IndexOf(found, textCopy.get()),
              expected == std::string_view::npos ? -1 : static_cast<int>(expected))
        << "\"" << pattern << "\" in \"" << text << "\"";
  }
}

TEST(FindSubstring, DegenerateArguments) {
  EXPECT_EQ(FindSubstring("abc", "", 3, 0), nullptr);  // not the start of the text
  EXPECT_EQ(FindSubstring("abc", "a", 3, 0), nullptr);
  EXPECT_EQ(FindSubstring("abc", nullptr, 3, 1), nullptr);
  EXPECT_EQ(FindSubstring(nullptr, "a", 3, 1), nullptr);
  EXPECT_EQ(FindSubstring("abc", "abc", 0, 3), nullptr);
}

}  // namespace
