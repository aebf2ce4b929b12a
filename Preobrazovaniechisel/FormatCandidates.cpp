#include "Preobrazovaniechisel/FormatCandidates.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstring>

namespace {

// The most fraction digits whose candidates fit the integer arithmetic below.
constexpr std::int32_t kMaxCandidateFraction = 27;  // 5^27 < 2^63
constexpr int kSignificandBits = 52;
constexpr int kSignificandBias = 1075;  // of the significand taken as a whole number

constexpr auto kWholePowersOfTen = [] {
  std::array<unsigned __int128, kMaxCandidateDigits + 1> powers{};
  powers[0] = 1;
  for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 10;
  return powers;
}();

constexpr auto kPowersOfFive = [] {
  std::array<std::uint64_t, kMaxCandidateFraction + 1> powers{};
  powers[0] = 1;
  for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 5;
  return powers;
}();

// The four decimal digits of v < 10^4 into out[0, 4), two pairs apart.
void SplitFour(std::uint8_t* out, std::uint32_t v) {
  const std::uint32_t high = v / 100;
  const std::uint32_t low = v % 100;
  out[0] = static_cast<std::uint8_t>(high / 10);
  out[1] = static_cast<std::uint8_t>(high % 10);
  out[2] = static_cast<std::uint8_t>(low / 10);
  out[3] = static_cast<std::uint8_t>(low % 10);
}

// The decimal digits of n < 10^20 into out[0, count), the last digit at out[count - 1]: the
// number cut into groups of eight and four first, so that the divisions do not wait on each
// other digit by digit.
void SplitDigits(std::uint8_t* out, unsigned __int128 n, std::int32_t count) {
  assert(count >= 0 && count <= 20);
  constexpr std::uint64_t kTenTo8 = 100000000;
  constexpr std::uint64_t kTenTo16 = kTenTo8 * kTenTo8;
  std::uint8_t all[20];
  // Below 10^20, n / 10^16 fits four digits; one wide division only when there are twenty.
  const auto top = static_cast<std::uint32_t>(count > 16 ? n / kTenTo16 : 0);
  const auto rest = static_cast<std::uint64_t>(count > 16 ? n % kTenTo16 : n);
  const auto low = static_cast<std::uint32_t>(rest % kTenTo8);
  const auto middle = static_cast<std::uint32_t>(rest / kTenTo8);
  SplitFour(all, top);
  SplitFour(all + 4, middle / 10000);
  SplitFour(all + 8, middle % 10000);
  SplitFour(all + 12, low / 10000);
  SplitFour(all + 16, low % 10000);
  std::memcpy(out, all + 20 - count, static_cast<std::size_t>(count));
}

}  // namespace

// Candidates for the digits of mag in the places 10^(m - 1) down to 10^-e, with m = digits - e:
// the decimal digits of the largest whole N with N × 10^-e < mag, computed exactly. The digit
// loop mostly arrives at these; it checks each one before taking it. False when N does not fit,
// or mag is not a normal double.
bool CandidateDigits(std::uint8_t* out, double mag, std::int32_t digits, std::int32_t e) {
  if (digits > kMaxCandidateDigits || e > kMaxCandidateFraction) return false;
  const auto bits = std::bit_cast<std::uint64_t>(mag);
  const int field = static_cast<int>(bits >> kSignificandBits);
  if (field == 0 || mag <= 0) return false;
  // mag × 10^e = significand × 5^e × 2^shift, all of it whole numbers, below 2^116 before the
  // shift.
  const std::uint64_t significand =
      (bits & ((1ull << kSignificandBits) - 1)) | (1ull << kSignificandBits);
  const unsigned __int128 scaled =
      static_cast<unsigned __int128>(significand) * kPowersOfFive[static_cast<std::size_t>(e)];
  const int shift = field - kSignificandBias + e;
  unsigned __int128 below = 0;  // the largest whole number strictly below mag × 10^e
  if (shift >= 0) {
    if (shift > 10) return false;
    below = (scaled << shift) - 1;
  } else {
    below = -shift >= 128 ? 0 : (scaled - 1) >> -shift;
  }
  if (below >= kWholePowersOfTen[static_cast<std::size_t>(digits)]) return false;
  SplitDigits(out, below, digits);
  return true;
}

// The spacing of the doubles just above mag, for a normal mag; -1 otherwise.
double SpacingAbove(double mag) {
  const auto field =
      static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(mag) >> kSignificandBits);
  if (field <= kSignificandBits) return -1;
  return std::bit_cast<double>(static_cast<std::uint64_t>(field - kSignificandBits)
                               << kSignificandBits);
}
