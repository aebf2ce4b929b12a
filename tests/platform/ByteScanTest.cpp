// The block classification of the number scan: the vector way agrees with the byte-by-byte one,
// which is checked against the plain definition of each kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "platform/ByteScan.h"

namespace {

using platform::ByteKinds;
using platform::ByteKindsWanted;
using platform::kByteBlock;

// What a byte is, straight from the wanted bytes.
ByteKinds Expected(const char* p, const ByteKindsWanted& w) {
  ByteKinds k;
  for (unsigned i = 0; i < kByteBlock; ++i) {
    const auto x = static_cast<unsigned char>(p[i]);
    const auto zero = static_cast<unsigned char>(w.zero);
    const std::uint32_t bit = std::uint32_t{1} << i;
    if (x >= zero && x < zero + 10u) k.digit |= bit;
    if (p[i] == w.minus) k.minus |= bit;
    if (p[i] == w.separators[0] || p[i] == w.separators[1]) k.separator |= bit;
    if (p[i] == w.exponents[0] || p[i] == w.exponents[1]) k.exponent |= bit;
  }
  return k;
}

void ExpectBothWays(const char* block, const ByteKindsWanted& w) {
  const ByteKinds expected = Expected(block, w);
  EXPECT_EQ(platform::ClassifyBlockPortable(block, w), expected);
#ifdef TAVREL_BYTE_SCAN_SSE2
  EXPECT_EQ(platform::ClassifyBlockSse2(block, w), expected);
#endif
  EXPECT_EQ(platform::ClassifyBlock(block, w), expected);
  EXPECT_EQ(platform::BlockClassifier(w)(block), expected);
}

// The usual table, and one whose bytes lie where signed and unsigned order differ: digits
// from 0xF6 on (the last ten byte values) and from 0x7B across the sign boundary.
const ByteKindsWanted kWanted[] = {
    {'0', '-', {',', '.'}, {'e', 'E'}},
    {'\xF6', '\x80', {'\x7F', '\x00'}, {'\xFF', 'a'}},
    {'\x7B', '\xC0', {'\x01', '\x01'}, {'\x85', '\x85'}},
};

TEST(ByteScan, TextsOfNumbersAndSeparators) {
  const char* texts[] = {
      "-12,5e-3\t4.75E+12;0;-0,000001e9 x",
      "abcdefghijklmnopqrstuvwxyz012345",
      "9999999999999999999999999999999-",
      "\xF6\xF7\xFF\x80\x7F\x00\x7B\x84\x85\xC0\x01\xF5\x7A\xFE\x00\x00"
      "0123456789,.eE-+\r\n\t ;:/\\\"'\x90\xA0\xB0\xD0",
  };
  for (const auto& w : kWanted) {
    for (const char* text : texts) {
      char block[kByteBlock];
      std::memcpy(block, text, kByteBlock);
      ExpectBothWays(block, w);
    }
  }
}

TEST(ByteScan, RandomBytesAtEveryAlignment) {
  std::mt19937 random(5);
  char buffer[kByteBlock + 16];
  for (int round = 0; round < 2000; ++round) {
    for (char& b : buffer) {
      // Mostly the wanted bytes, so that every kind shows up often.
      const unsigned pick = random() % 4;
      const ByteKindsWanted& w = kWanted[round % 3];
      const char wanted[] = {w.zero, static_cast<char>(w.zero + 9), w.minus, w.separators[1],
                             w.exponents[0]};
      b = pick == 0 ? static_cast<char>(random()) : wanted[random() % 5];
    }
    ExpectBothWays(buffer + round % 16, kWanted[round % 3]);
  }
}

}  // namespace
