#include <gtest/gtest.h>

#include <string>

#include "platform/Cp1251.h"

namespace {

// Text from outside keeps every character inside: each code point's inner bytes, and the way
// back, which gives a lone or broken mark back as the byte's own character.
TEST(ForeignText, InnerBytesAndBack) {
  const struct {
    const char* name;
    char32_t code;
    std::string inner;
  } cases[] = {
      {"ASCII", U'7', "7"},
      {"Cyrillic", 0x0416, "\xC6"},
      {"minus sign", 0x2212, "-"},
      {"small minus sign", 0xFE63, "-"},
      {"full-width minus sign", 0xFF0D, "-"},
      {"arrow", 0x2192, "\x98\xC0\xC2\xC6\xD2"},
      {"the code point of the mark's byte", 0x0098, "\x98\xC0\xC0\xC2\xD8"},
      {"beyond the Basic Multilingual Plane", 0x1F600, "\x98\xC0\xDF\xD8\xC0"},
      {"the last code point", 0x10FFFF, "\x98\xC4\xCF\xFF\xFF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string inner;
    cp1251::AppendInner(inner, c.code);
    EXPECT_EQ(inner, c.inner);
    std::size_t i = 0;
    const char32_t back = cp1251::DecodeInner(inner, i);
    EXPECT_EQ(i, inner.size());
    if (inner != "-") {
      EXPECT_EQ(back, c.code);
    }
  }
  for (const std::string broken : {"\x98", "\x98\xC0\xC0", "\x98\xC0\xC0\x41\xC0",
                                   "\x98\xC0\xC0\xC0\xC1" /* 'A' has a byte */}) {
    std::size_t i = 0;
    EXPECT_EQ(cp1251::DecodeInner(broken, i), char32_t{0x98});
    EXPECT_EQ(i, 1u);
  }
  EXPECT_EQ(cp1251::InnerToUtf8(cp1251::InnerFromUtf8("1 → 2 — 😀 №")), "1 → 2 — 😀 №");
}

}  // namespace
