#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Matematicheskieoperacii/Matematicheskieoperacii.h"
#include "Preobrazovaniechisel/FormatFixed.h"
#include "Preobrazovaniechisel/FormatScaled.h"
#include "Preobrazovaniechisel/ParseNumber.h"
#include "Vvodchisel/Vvodchisel.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr int kDigits = 14;
constexpr double kTolerance = 1e-13;
constexpr char kMarker = '\x7f';
constexpr std::uint32_t kSlack = 8;

// Random magnitudes spread evenly over the decimal orders from 1e-290 to 1e307, both signs.
std::vector<double> RandomValues(std::uint64_t seed, int count) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> order(-290, 307);
  std::vector<double> values;
  values.reserve(count);
  while (static_cast<int>(values.size()) < count) {
    const double mag = std::pow(10.0, order(random));
    if (mag > kTenTo307 || mag < 1e-290) continue;  // larger ones are written as 10^307
    values.push_back(random() % 2 == 0 ? mag : -mag);
  }
  return values;
}

// Just below every power of ten and around the point where the 14th digit rounds up to it:
// where the carry tests of the value and of the scaled mantissa disagree.
std::vector<double> NearPowersOfTen() {
  std::vector<double> values;
  for (int k = -289; k <= 307; ++k) {
    const double p = PowerOf(10, k);
    double v = p;
    for (int i = 0; i < 4; ++i) values.push_back(v = std::nextafter(v, 0.0));
    v = p - 0.5 * PowerOf(10, k - kDigits);
    for (int i = 0; i < 4; ++i) {
      values.push_back(v);
      values.push_back(-v);
      v = std::nextafter(v, 0.0);
    }
  }
  return values;
}

// The text FormatNumber writes, formatted once more into a buffer of exactly the size a
// null buffer reports, framed by marker bytes: no byte outside may change.
void ExpectNoWritePastTheBuffer(double value) {
  const int d = DecimalExponent(std::fabs(value));
  const bool scientific = d > 9 || d < -5;
  const int intDigits = scientific ? 1 : d;
  const int fracDigits = scientific ? kDigits - 1 : kDigits - d;
  const std::uint32_t total = FormatScaled(nullptr, 0, value, intDigits, fracDigits, scientific);
  std::string frame(kSlack + total + kSlack, kMarker);
  char* const buffer = frame.data() + kSlack;
  const std::uint32_t n = FormatScaled(buffer, total, value, intDigits, fracDigits, scientific);
  ASSERT_GT(n, 0u) << value;
  ASSERT_LE(n, total) << value;
  ASSERT_EQ(frame.substr(0, kSlack), std::string(kSlack, kMarker)) << value;
  ASSERT_EQ(frame.substr(kSlack + total), std::string(kSlack, kMarker)) << value;
  // An exact-size buffer gives the same text as the 400 bytes of FormatNumber.
  ASSERT_EQ(std::string(buffer, TrimNumberText(buffer, n)), FormatNumber(value, kDigits));
}

void ExpectRoundTrip(double value) {
  const std::string text = FormatNumber(value, kDigits);
  double back = 0;
  ASSERT_EQ(ParseNumber(back, text.data(), static_cast<std::uint32_t>(text.size()), false), 0)
      << value << " -> " << text;
  ASSERT_LE(std::fabs(back - value), kTolerance * std::fabs(value))
      << value << " -> " << text << " -> " << back;
}

class RoundTripTest : public NumberTextTest {};

TEST_F(RoundTripTest, RandomValuesReadBack) {
  for (const double value : RandomValues(20240611, 150000)) {
    ExpectRoundTrip(value);
    ExpectNoWritePastTheBuffer(value);
    if (HasFatalFailure()) return;
  }
}

TEST_F(RoundTripTest, RandomValuesReadBackWithPoint) {
  UseLocale(".");
  for (const double value : RandomValues(97, 100000)) {
    ExpectRoundTrip(value);
    if (HasFatalFailure()) return;
  }
}

TEST_F(RoundTripTest, ValuesNearPowersOfTenReadBack) {
  for (const double value : NearPowersOfTen()) {
    ExpectRoundTrip(value);
    ExpectNoWritePastTheBuffer(value);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
