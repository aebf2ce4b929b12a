/*
 * Runs ReplaceChar and RemoveCharRun over tables of cases, twice for each row where the position
 * allows it. The first run works inside a Sentinel and compares the whole buffer, so a stray write
 * into the padding shows. The second works on a heap copy of the text alone and compares its n
 * bytes, stale ones included.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Operaciisostrokami/Operaciisostrokami.h"
#include "tests/support/HeapCopy.h"

namespace {

using namespace std::string_literals;

// Also leaves room for the row whose position lies past n: 5 in a text of 3 still points into the
// padding.
constexpr std::size_t kPad = 8;

// A buffer of marker bytes with the text in its interior; the marker is chosen so that a read
// or a write outside the text would change the outcome.
struct Sentinel {
  Sentinel(const std::string& text, char marker) : pad(kPad, marker), buffer(pad + text + pad) {}
  char* text() { return buffer.data() + kPad; }
  std::string Image(const std::string& text) const { return pad + text + pad; }
  // Must stay declared before buffer: members are initialised in this order, and buffer is built
  // from pad.
  std::string pad;
  std::string buffer;
};

// The size is passed because the text may hold NULs, where a plain C string would end.
std::string Contents(const std::unique_ptr<char[]>& copy, std::size_t size) {
  return std::string(copy.get(), size);
}

struct ReplaceCase {
  const char* name;
  std::string text;
  char newChar;
  char oldChar;
  std::uint32_t n;
  std::string expected;
};

const ReplaceCase kReplace[] = {
    {"NULs are passed over", "1.5\0.2"s, ',', '.', 6, "1,5\0,2"s},
    {"only the first n bytes", "1.5.2", ',', '.', 3, "1,5.2"},
    {"n = 0", "...", ',', '.', 0, "..."},
    {"every byte", "....", ',', '.', 4, ",,,,"},
    {"the same byte", "a.b", '.', '.', 3, "a.b"},
    {"NULs replaced", "a\0b\0"s, 'x', '\0', 4, "axbx"},
    {"absent", "abc", ',', '.', 3, "abc"},
    {"high bytes", "\xE0\xE1\xE0", '?', '\xE0', 3, "?\xE1?"},
};

TEST(ReplaceChar, SentinelBuffers) {
  for (const auto& row : kReplace) {
    SCOPED_TRACE(row.name);
    // The padding is made of oldChar, so a replacement outside the n bytes would change it.
    Sentinel sentinel(row.text, row.oldChar);
    ReplaceChar(sentinel.text(), row.newChar, row.oldChar, row.n);
    EXPECT_EQ(sentinel.buffer, sentinel.Image(row.expected));

    const auto copy = HeapCopy(row.text);
    ReplaceChar(copy.get(), row.newChar, row.oldChar, row.n);
    EXPECT_EQ(Contents(copy, row.text.size()), row.expected);
  }
}

// Any read or write through the null text would end the test with a crash.
TEST(ReplaceChar, NullTextDoesNothing) {
  ReplaceChar(nullptr, ',', '.', 5);
}

struct RemoveCase {
  const char* name;
  std::string text;  // n is its size
  std::uint32_t position;
  char ch;
  unsigned char forward;
  // The new length, or n when nothing is removed.
  std::uint32_t result;
  std::string expected;  // the n bytes afterwards, stale bytes after the NUL included
};

// In "1.5003" the backward run from position 4 covers 4 and 3, so the "3" moves down to 3, the
// result is 6 - 2 = 4, a NUL goes to 4 and the old "3" stays at 5. Some literals are split after
// \0 because a digit right behind it would be read as part of the octal escape.
const RemoveCase kRemove[] = {
    {"trailing zeros", "1.500", 4, '0', 0, 3,
     "1.5\0"s
     "0"},
    {"backward, bytes after move down", "1.5003", 4, '0', 0, 4,
     "1.53\0"s
     "3"},
    {"backward to the start", "0001", 2, '0', 0, 1,
     "1\0"s
     "01"},
    {"backward leaves equal bytes after alone", "100", 1, '0', 0, 2, "10\0"s},
    {"backward, one byte", "505", 1, '0', 0, 2, "55\0"s},
    {"exponent zeros", "1e007", 2, '0', 1, 3,
     "1e7\0"s
     "7"},
    {"forward to the end, nothing moves", "1e000", 2, '0', 1, 2,
     "1e\0"s
     "00"},
    {"forward leaves equal bytes before alone", "000", 1, '0', 1, 1,
     "0\0"s
     "0"},
    {"forward, bytes after move down", "1003", 1, '0', 1, 2,
     "13\0"s
     "3"},
    {"forward, whole text", "00", 0, '0', 1, 0,
     "\0"s
     "0"},
    {"any non-zero flag is forward", "1e007", 2, '0', 0x80, 3,
     "1e7\0"s
     "7"},
    {"a run of NULs", "a\0\0b"s, 1, '\0', 1, 2, "ab\0b"s},
    {"not ch: nothing written", "1.5", 1, '0', 0, 3, "1.5"},
    {"not ch forward: nothing written", "1.5", 2, '0', 1, 3, "1.5"},
    {"position at n, backward", "100", 3, '0', 0, 3, "100"},
    {"position at n, forward", "100", 3, '0', 1, 3, "100"},
    {"position past n", "100", 5, '0', 1, 3, "100"},
    {"n = 0", "", 0, '0', 1, 0, ""},
};

TEST(RemoveCharRun, SentinelBuffers) {
  for (const auto& row : kRemove) {
    SCOPED_TRACE(row.name);
    const auto n = static_cast<std::uint32_t>(row.text.size());
    // Markers equal to ch: a run that ran past either end of the range would take them in.
    Sentinel sentinel(row.text, row.ch);
    // A position past n must return n and write nothing, forward or not.
    EXPECT_EQ(
        RemoveCharRun(sentinel.text(), sentinel.text() + row.position, row.ch, row.forward, n),
        row.result);
    EXPECT_EQ(sentinel.buffer, sentinel.Image(row.expected));

    if (row.position > n) continue;  // a position outside an exact-size buffer is no pointer
    const auto copy = HeapCopy(row.text);
    EXPECT_EQ(RemoveCharRun(copy.get(), copy.get() + row.position, row.ch, row.forward, n),
              row.result);
    EXPECT_EQ(Contents(copy, row.text.size()), row.expected);
  }
}

TEST(RemoveCharRun, PositionBeforeTheTextOrNull) {
  for (const unsigned char forward : {0, 1}) {
    Sentinel sentinel("000", '0');
    // The text starts one byte into the buffer here, which puts position just before it while both
    // pointers stay inside the same array. The '0' found there must not start a run.
    EXPECT_EQ(RemoveCharRun(sentinel.text() + 1, sentinel.text(), '0', forward, 2), 2u);
    EXPECT_EQ(RemoveCharRun(nullptr, sentinel.text(), '0', forward, 3), 3u);
    EXPECT_EQ(RemoveCharRun(sentinel.text(), nullptr, '0', forward, 3), 3u);
    EXPECT_EQ(sentinel.buffer, sentinel.Image("000"));
  }
}

// The header's examples.
TEST(RemoveCharRun, ContractExamples) {
  std::string a = "1.500";
  EXPECT_EQ(RemoveCharRun(a.data(), a.data() + 4, '0', 0, 5), 3u);
  // Comparing as C strings stops at the NUL that RemoveCharRun writes, so the stale byte behind it
  // does not count; the std::string itself still has size 5.
  EXPECT_STREQ(a.c_str(), "1.5");
  std::string b = "1e007";
  EXPECT_EQ(RemoveCharRun(b.data(), b.data() + 2, '0', 1, 5), 3u);
  EXPECT_STREQ(b.c_str(), "1e7");
  std::string c = "0001";
  EXPECT_EQ(RemoveCharRun(c.data(), c.data() + 2, '0', 0, 4), 1u);
  EXPECT_STREQ(c.c_str(), "1");
  std::string d = "1.5\0.2"s;
  ReplaceChar(d.data(), ',', '.', 6);
  // Compared as std::string, so the text behind the NUL counts too.
  EXPECT_EQ(d, "1,5\0,2"s);
}

}  // namespace
