/*
 * Runs EqualBytes over a table of byte pairs in both argument orders, then over null pointers with
 * a zero count and over a difference in the first byte. The table's inputs are cut to n bytes
 * before copying, so the copies hold nothing past the compared range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Operaciispamyatyu/Operaciispamyatyu.h"
#include "tests/support/HeapCopy.h"

namespace {

using namespace std::string_literals;

struct EqualCase {
  const char* name;
  // A std::string keeps its length, so the s-suffixed rows carry their NULs; a plain "\x00" would
  // arrive empty.
  std::string a;
  std::string b;
  std::uint32_t n;
  bool expected;
};

const EqualCase kCases[] = {
    {"equal", "abc", "abc", 3, true},
    {"first byte differs", "xbc", "abc", 3, false},
    {"last byte differs", "abx", "abc", 3, false},
    {"difference past n", "abx", "aby", 2, true},
    {"NULs compared like any byte", "a\0b"s, "a\0c"s, 3, false},
    {"NULs equal", "a\0b"s, "a\0b"s, 3, true},
    {"NUL against a byte", "a\0"s, "ab", 2, false},
    {"high bit", "\x80", "\x00"s, 1, false},
    {"n = 0", "a", "b", 0, true},
};

TEST(EqualBytes, ExactSizeCopies) {
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.name);
    // n must not exceed either text's length, since substr would silently give fewer bytes. With n
    // = 2, "abx" becomes "ab".
    const auto a = HeapCopy(row.a.substr(0, row.n));
    const auto b = HeapCopy(row.b.substr(0, row.n));
    EXPECT_EQ(EqualBytes(a.get(), b.get(), row.n), row.expected);
    EXPECT_EQ(EqualBytes(b.get(), a.get(), row.n), row.expected);
  }
}

TEST(EqualBytes, NothingToCompareNeedsNoPointers) {
  EXPECT_TRUE(EqualBytes(nullptr, nullptr, 0));
  EXPECT_TRUE(EqualBytes("a", nullptr, 0));
}

// The comparison ends at the first difference: the byte after it is never read (an exact-size
// one-byte copy, so AddressSanitizer would report a second read).
TEST(EqualBytes, StopsAtTheFirstDifference) {
  const auto a = HeapCopy("x");
  EXPECT_FALSE(EqualBytes(a.get(), "yz", 2));
}

}  // namespace
