// The digit step of the parser and the formatter in double arithmetic against the extended
// expression it stands for, on random operands and on sums built to fall on or next to the
// halfway points between doubles, where rounding to 64 bits and then to 53 differs from one
// rounding.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "Matematicheskieoperacii/Matematicheskieoperacii.h"
#include "platform/FloatingPoint.h"

namespace {

double Extended(double sum, int k, double digit) {
  return static_cast<double>(static_cast<long double>(PowerOf(10, k)) * digit + sum);
}

void ExpectStep(double sum, int k, int digit) {
  const double expected = Extended(sum, k, digit);
  const double actual = AddDigitTimesPowerOfTen(sum, k, digit);
  ASSERT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
      << std::hexfloat << "sum " << sum << " place 1e" << k << " digit " << digit;
}

class DigitSum : public ::testing::Test {
 protected:
  void SetUp() override { SetExtendedPrecision(); }
};

// Sums as the digit loops make them (at least the product, or zero), and others.
TEST_F(DigitSum, RandomStepsMatchTheExtendedExpression) {
  std::mt19937_64 random(64);
  for (int trial = 0; trial < 400000; ++trial) {
    const int k = static_cast<int>(random() % 120) - 60;
    const int digit = static_cast<int>(random() % 10);
    double sum = 0;
    switch (trial % 4) {
      case 0:
        sum = std::ldexp(static_cast<double>(random() >> 11),
                         static_cast<int>(random() % 80) - 40 + std::ilogb(PowerOf(10, k)));
        break;
      case 1:
        sum = static_cast<double>(random() % 1000000) * PowerOf(10, k + 1);
        break;
      case 2:
        sum = std::bit_cast<double>(random() >> 1);  // any sign-free double, tiny to huge
        break;
      default:
        sum = 0;
        break;
    }
    if (!std::isfinite(sum)) continue;
    ExpectStep(sum, k, digit);
    if (HasFatalFailure()) return;
  }
}

// Sums whose exact value lies within three steps of the 64-bit grid from a halfway point
// between two doubles: where rounding to 64 bits and then to 53 differs from one rounding, or
// nearly does. The product's bits below a double's last place are what put it there, so sums
// are chosen with that last place where the product's bits read 1 followed by zeros (or 0
// followed by ones) for the 64-bit grid's 11 bits.
TEST_F(DigitSum, SumsNextToHalfwayPointsMatch) {
  std::mt19937_64 random(65);
  int checked = 0;
  for (int trial = 0; trial < 20000; ++trial) {
    const int k = static_cast<int>(random() % 60) - 30;
    const int digit = 1 + static_cast<int>(random() % 9);
    const long double product = static_cast<long double>(PowerOf(10, k)) * digit;  // exact
    const int top = std::ilogb(product);
    for (int place = top - 51; place <= top; ++place) {
      const long double unit = std::ldexp(1.0L, place);
      const long double steps = std::fmod(product, unit) / unit * 2048;  // 64-bit grid steps
      if (std::fabs(steps - 1024) > 3) continue;
      // A double whose last place is unit, above the product.
      const double sum = std::ldexp(static_cast<double>((1ull << 52) | (random() >> 12)), place);
      ExpectStep(sum, k, digit);
      if (HasFatalFailure()) return;
      ++checked;
    }
  }
  EXPECT_GT(checked, 1000);
}

TEST_F(DigitSum, EdgeOperands) {
  const double inf = std::numeric_limits<double>::infinity();
  const double cases[] = {0.0,       -0.0,  1.0,  0x1p-1022,
                          0x1p-1074, 1e308, -1.0, 0x1.fffffffffffffp+1023};
  for (const double sum : cases) {
    for (const int k : {-400, -330, -308, -1, 0, 22, 23, 300, 308}) {
      for (const int digit : {0, 1, 9}) {
        ExpectStep(sum, k, digit);
        if (HasFatalFailure()) return;
      }
    }
  }
  EXPECT_TRUE(std::isinf(AddDigitTimesPowerOfTen(inf, 0, 1)));
  EXPECT_TRUE(std::isnan(AddDigitTimesPowerOfTen(std::nan(""), 0, 1)));
}

}  // namespace
