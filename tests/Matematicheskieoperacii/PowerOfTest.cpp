/*
 * Checks PowerOf bit for bit against the standard library's decimal conversion, then its overflow
 * and its other bases, and FloorToInt on both sides of zero.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <string>

#include "Matematicheskieoperacii/Matematicheskieoperacii.h"
#include "platform/FloatingPoint.h"

namespace {

// Comparing bits tells -0.0 from 0.0, which == takes as equal.
std::uint64_t Bits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The correctly rounded decimal conversion is the oracle for the whole table.
TEST(PowerOf, EveryWholeExponentGivesTheNearestDouble) {
  for (int k = -400; k <= 308; ++k) {
    const std::string text = "1e" + std::to_string(k);
    double expected = 0.0;
    // from_chars reports an error for a value too small for a double, such as 1e-400; the expected
    // result is then plain zero.
    if (std::from_chars(text.data(), text.data() + text.size(), expected).ec != std::errc()) {
      expected = 0.0;
    }
    EXPECT_EQ(Bits(PowerOf(10, k)), Bits(expected)) << "k = " << k;
  }
}

TEST(PowerOf, Examples) {
  EXPECT_EQ(PowerOf(10, 3), 1000.0);
  EXPECT_EQ(PowerOf(10, -1), 0x1.999999999999ap-4);
  EXPECT_EQ(Bits(PowerOf(10, 23)), 0x44B52D02C7E14AF6u);  // the one exact tie, to even
  EXPECT_EQ(PowerOf(10, 307), 0x1.c7b1f3cac7433p+1019);
  EXPECT_EQ(kTenTo307, 0x1.c7b1f3cac7433p+1019);
  EXPECT_EQ(Bits(PowerOf(10, -400)), 0u);
  EXPECT_EQ(Bits(PowerOf(10, -5000)), 0u);
  EXPECT_EQ(PowerOf(0, -5), 0.0);
  EXPECT_EQ(PowerOf(0, 7), 0.0);
}

// The largest double is about 1.8e308, so 309 is the first whole exponent out of range.
TEST(PowerOf, ExponentsAbove308Overflow) {
  EXPECT_THROW(PowerOf(10, 309), EOverflow);
  EXPECT_THROW(PowerOf(10, 5000), EOverflow);
}

TEST(PowerOf, OtherBasesGoThroughTheLogarithm) {
  EXPECT_EQ(PowerOf(2, 10), 1024.0);
  EXPECT_EQ(PowerOf(2, -3), 0.125);
  EXPECT_NEAR(PowerOf(10, 0.5), 3.1622776601683795, 1e-15);
}

TEST(FloorToInt, RoundsTowardMinusInfinity) {
  // Cutting off the fraction would give 0 for -0.5 and -399 for -399.1.
  const struct {
    double x;
    int expected;
  } cases[] = {{-0.5, -1}, {2.999, 2}, {0.0, 0}, {-3.0, -3}, {399.9, 399}, {-399.1, -400}};
  for (const auto& c : cases) EXPECT_EQ(FloorToInt(c.x), c.expected) << c.x;
}

}  // namespace
