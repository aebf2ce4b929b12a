// A number too wide for its cell keeps its size in sight: the integer part and the decimal
// character whole, the exponent with its 'e', an ellipsis for the digits between; or nothing
// but the ellipsis when no digit can go. Widths here are counted in characters.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/NumberElision.h"

namespace {

using platform::KeptParts;
using platform::PartsOfNumber;

TEST(NumberElisionTest, WhatReadsAsANumber) {
  for (const char* text : {"0", "-1", "+25", "0,5", "-0,00066711140760507", "1.25", ".5", "5,",
                           "3.3333333333333e-021", "1,5E+10", "5e-300", "00"}) {
    EXPECT_TRUE(PartsOfNumber(std::string_view(text)).number) << text;
  }
  for (const char* text : {"", "-", ",", "e", "e5", "1e", "1e-", "1,2,3", "1 2", "0x1F", "X1",
                           "1.5e-7x", "--1", "\xcf\xf0\xe8"}) {
    EXPECT_FALSE(PartsOfNumber(std::string_view(text)).number) << text;
  }
  // UTF-16, as the backends hold their texts, reads the same.
  EXPECT_TRUE(PartsOfNumber(std::u16string_view(u"-2,5e-7")).number);
  EXPECT_FALSE(PartsOfNumber(std::u16string_view(u"2\u20265")).number);
}

std::string Shortened(const std::string& text, std::size_t room) {
  const auto shown = [&](KeptParts kept) {
    return text.substr(0, kept.head) + "~" + text.substr(kept.tail);
  };
  return shown(ShortenNumber(PartsOfNumber(std::string_view(text)), text.size(),
                             [&](KeptParts kept) { return shown(kept).size() <= room; }));
}

TEST(NumberElisionTest, TheSizeStaysInSight) {
  const struct {
    const char* text;
    std::size_t room;
    const char* shown;
  } cases[] = {
      {"3.3333333333333e-021", 9, "3.3~e-021"},
      {"3.3333333333333e-021", 19, "3.33333333333~e-021"},
      {"3.3333333333333e-021", 8, "3.~e-021"},
      {"3.3333333333333e-021", 7, "~"},  // "3.~021" would lose the 'e'
      {"-0,00066711140760507", 10, "-0,000667~"},
      {"-0,00066711140760507", 4, "-0,~"},
      {"-0,00066711140760507", 3, "~"},  // "-0~" would read as a whole number
      {"-1,8014398509482e16", 8, "-1,8~e16"},
      {"600,59123456789", 8, "600,591~"},
      {"123456789", 5, "~"},  // every digit of a whole number counts
      {"5e-300", 5, "~"},
      {"1,5E+10", 6, "~"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Shortened(c.text, c.room), c.shown) << c.text << " in " << c.room;
  }
}

// The widths need not be one per character: a wide ellipsis and wide digits are measured as
// they are, and the most that fits is kept.
TEST(NumberElisionTest, MeasuredAsTheCallerMeasures) {
  const std::string text = "0,123456789";
  const auto width = [&](KeptParts kept) { return kept.head * 2 + 5 + (text.size() - kept.tail); };
  const auto parts = PartsOfNumber(std::string_view(text));
  EXPECT_EQ(ShortenNumber(parts, text.size(), [&](KeptParts k) { return width(k) <= 15; }),
            (KeptParts{5, text.size()}));
  EXPECT_EQ(ShortenNumber(parts, text.size(), [&](KeptParts k) { return width(k) <= 8; }),
            (KeptParts{0, text.size()}));
}

}  // namespace
