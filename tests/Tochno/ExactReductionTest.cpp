/*
 * Checks the reading of decimal texts and the exact reduction of linear systems, mostly against an
 * oracle that works in rationals. One table of texts feeds both sides: InputOf turns it into
 * entries for ReduceExactly, while ExpectAsOracle builds a rational matrix from the same texts and
 * compares the two results. The last column of a table is the right-hand side, so a pivot can only
 * stand before it. The closing tests cover the other outcomes: overflow, refusal by size and
 * cancelling through the progress callback.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "Tochno/ExactDecimal.h"
#include "Tochno/ExactReduction.h"
#include "tests/Tochno/MpqOracle.h"
#include "tests/support/TestSupport.h"

namespace {

using Texts = std::vector<std::vector<std::string>>;

// Adds nothing to its base; it only gives these tests a suite name of their own.
class ExactTest : public NumberTextTest {};

// The value is digits, read as a whole number, times ten to the exponent. Digits carry no zeros at
// either end, and zero is the empty string with exponent 0 and no sign. So "-0,030" is 30
// thousandths, which becomes "3" with exponent -2.
struct DecimalCase {
  const char* text;
  bool negative;
  const char* digits;
  int exponent;
};

TEST_F(ExactTest, ReadsTheDecimalATextWrites) {
  const DecimalCase cases[] = {
      {"12,5", false, "125", -1},
      {"12.5", false, "125", -1},
      {"-0,030", true, "3", -2},
      {"1,5E+3", false, "15", 2},
      {"1,5e-3", false, "15", -4},
      {"0e999", false, "", 0},
      {"-0", false, "", 0},
      {"007", false, "7", 0},
      {"1000", false, "1", 3},
      {"-1e-0000000000000000000000000005", true, "1", -5},
      {"123456789012345678901234567890,123456789012345678901234567890", false,
       "12345678901234567890123456789012345678901234567890123456789", -29},
  };
  for (const DecimalCase& c : cases) {
    SCOPED_TRACE(c.text);
    const ExactDecimal d = ReadExactDecimal(c.text);
    EXPECT_EQ(d.negative, c.negative);
    EXPECT_EQ(d.digits, c.digits);
    EXPECT_EQ(d.exponent, c.exponent);
  }
}

// Entries go in row by row and the width comes from the first row alone, so rows of unequal length
// would shift every later entry.
ExactInput InputOf(const Texts& rows) {
  ExactInput input;
  input.equations = static_cast<std::uint32_t>(rows.size());
  input.cols = rows.empty() ? 0 : static_cast<std::uint32_t>(rows[0].size());
  for (const auto& row : rows) {
    for (const auto& text : row) input.entries.push_back(ReadExactDecimal(text));
  }
  return input;
}

// The outcome against the oracle's reduced form, value by value, and its contradictions.
void ExpectAsOracle(const Texts& rows) {
  QMatrix m;
  for (const auto& row : rows) {
    m.emplace_back();
    for (const auto& text : row) m.back().push_back(QOfText(text));
  }
  const QMatrix reduced = ReducedRowEchelon(m);
  const ExactOutcome out = ReduceExactly(InputOf(rows), nullptr);
  // The values are indexed below, so any other status must end the comparison here. The assertion
  // leaves only this helper, and a calling loop goes on to its next case.
  ASSERT_EQ(out.status, ExactStatus::kDone);
  const std::size_t cols = rows[0].size();
  std::vector<std::uint32_t> pivots;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t j = 0; j < cols; ++j) {
      SCOPED_TRACE("entry " + std::to_string(i) + ", " + std::to_string(j));
      EXPECT_EQ(out.values[i * cols + j], NearestOf(reduced[i][j]));
      EXPECT_EQ(out.fractions[i * cols + j], reduced[i][j].ShortText(kShortFractionDigits));
    }
    std::size_t lead = 0;
    while (lead < cols - 1 && reduced[i][lead].IsZero()) ++lead;
    // The scan stops at the right-hand side, so a zero row or a contradiction such as 0 0 1 adds
    // no pivot. For the reduced row 0 0 1 2 the lead is 2, below 3, and column 2 is recorded.
    if (lead < cols - 1) pivots.push_back(static_cast<std::uint32_t>(lead));
  }
  EXPECT_EQ(out.pivotCols, pivots);
  EXPECT_EQ(out.contradictions, Contradictions(m));
}

struct SystemCase {
  const char* name;
  Texts rows;
};

TEST_F(ExactTest, ReducesAsTheRationalOracle) {
  const SystemCase cases[] = {
      {"unique with fractions", {{"2", "1", "1"}, {"1", "3", "2"}}},
      {"singular, consistent", {{"1", "1", "2"}, {"2", "2", "4"}}},
      {"inconsistent", {{"1", "1", "1"}, {"1", "1", "2"}}},
      {"decimals that doubles miss", {{"0,1", "0,2", "0,3"}, {"0,3", "0,6", "0,9"}}},
      {"three contradictions", {{"1", "1"}, {"1", "2"}, {"1", "3"}, {"2", "2"}}},
      {"zero coefficients", {{"0", "0", "0"}, {"0", "0", "5"}}},
      {"all zero", {{"0", "0", "0"}, {"0", "0", "0"}}},
      {"rows swapped into place",
       {{"0", "1", "1", "6"}, {"0", "1", "2", "5"}, {"1", "0", "0", "1"}}},
      {"scaled rows", {{"1e300", "2e300", "3e300"}, {"4e-300", "-5e-300", "6e-300"}}},
      {"exponents and signs", {{"-1,25E+2", "3,5e-1", "-7"}, {"0,001", "-2e3", "1,5"}}},
      {"tall, consistent", {{"1", "2", "3"}, {"2", "1", "3"}, {"1", "1", "2"}, {"3", "3", "6"}}},
      {"tall, inconsistent", {{"1", "2", "3"}, {"2", "1", "3"}, {"1", "1", "3"}}},
      {"wide", {{"1", "2", "3", "4", "5"}, {"2", "4", "7", "8", "9"}}},
      {"pivot late", {{"0", "0", "1", "2"}, {"0", "0", "2", "4"}}},
  };
  for (const SystemCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectAsOracle(c.rows);
  }
}

TEST_F(ExactTest, SolvesHilbertSystemsUpTo12) {
  for (int n = 2; n <= 12; ++n) {
    SCOPED_TRACE(n);
    Texts rows;
    for (int i = 1; i <= n; ++i) {
      rows.emplace_back();
      // 1 / (i + j - 1) is no decimal: the system is its multiple by the least common multiple
      // of the denominators, whose rows are whole numbers; the right-hand side is e1.
      unsigned long long lcm = 1;
      // The largest denominator is 2n - 1, hence the bound. Dividing before multiplying keeps the
      // product no larger than the new multiple.
      for (unsigned long long k = 2; k < 2ull * n; ++k) lcm = lcm / std::gcd(lcm, k) * k;
      for (int j = 1; j <= n; ++j) rows.back().push_back(std::to_string(lcm / (i + j - 1)));
      // The right-hand side is not scaled, so the solution shrinks by the multiple. For n = 2 the
      // rows are 6 3 1 and 3 2 0, solved by 2/3 and -1.
      rows.back().push_back(i == 1 ? "1" : "0");
    }
    ExpectAsOracle(rows);
  }
}

TEST_F(ExactTest, AgreesOnRandomFourteenDigitSystems) {
  // The fixed seed repeats the same systems on each run with the same standard library; the
  // distribution's results may differ between libraries.
  std::mt19937_64 random(25);
  std::uniform_int_distribution<long long> digits(-99999999999999, 99999999999999);
  const std::pair<int, int> shapes[] = {{12, 13}, {9, 13}, {14, 9}};
  for (const auto& [equations, cols] : shapes) {
    SCOPED_TRACE(std::to_string(equations) + " x " + std::to_string(cols));
    Texts rows;
    for (int i = 0; i < equations; ++i) {
      rows.emplace_back();
      for (int j = 0; j < cols; ++j) rows.back().push_back("0," + std::to_string(digits(random)));
    }
    for (auto& row : rows) {
      for (auto& text : row) {
        // A negative draw lands behind the separator: -42 gives "0,-42", which becomes "-0,42".
        // This must happen before the texts are read as numbers.
        if (text[2] == '-') text = "-0," + text.substr(3);
      }
    }
    ExpectAsOracle(rows);
  }
}

// Both inputs of the second row fit a double, but their quotient, 1e600, does not. The reported
// row and column count from zero.
TEST_F(ExactTest, RefusesAValueBeyondTheDoubles) {
  const ExactOutcome out =
      ReduceExactly(InputOf({{"1", "0", "0"}, {"0", "1e-300", "1e300"}}), nullptr);
  EXPECT_EQ(out.status, ExactStatus::kOverflow);
  EXPECT_EQ(out.overflowRow, 1u);
  EXPECT_EQ(out.overflowCol, 2u);
}

TEST_F(ExactTest, RoundsTinyValuesOnceToSubnormals) {
  // 3e-320 / 1 and 1 / (3 * 10^310): below the least normal double.
  const ExactOutcome out = ReduceExactly(InputOf({{"3e10", "1e-300"}}), nullptr);
  ASSERT_EQ(out.status, ExactStatus::kDone);
  // The quotient is 1e-300 / 3e10, about 3.3e-311. Rounding it more than once could miss the
  // nearest subnormal.
  EXPECT_EQ(out.values[1], NearestOf(Q(1, 3) / QOfText("1e310")));
}

TEST_F(ExactTest, RefusesBySizeBeforeBuilding) {
  Texts rows(200, std::vector<std::string>(209));
  for (int i = 0; i < 200; ++i) {
    for (int j = 0; j < 209; ++j) {
      // Neighbouring entries alternate between e300 and e-300, so exact arithmetic has to span
      // some 600 decimal places on top of the 30 fraction digits.
      rows[i][j] = std::to_string(1 + (i * 7 + j * 13) % 97) + ",123456789012345678901234567890e" +
                   std::to_string((i + j) % 2 == 0 ? 300 : -300);
    }
  }
  const ExactOutcome out = ReduceExactly(InputOf(rows), nullptr);
  EXPECT_EQ(out.status, ExactStatus::kTooLarge);
  EXPECT_GT(out.neededBytes, kExactMemoryLimit);
}

TEST_F(ExactTest, ReportsProgressAndStopsWhenAsked) {
  Texts rows;
  for (int i = 0; i < 40; ++i) {
    rows.emplace_back();
    for (int j = 0; j <= 40; ++j)
      rows.back().push_back(std::to_string((i * 31 + j * 17) % 101 + (i == j) * 1000));
  }
  std::vector<double> seen;
  const ExactOutcome done = ReduceExactly(InputOf(rows), [&](double f) {
    seen.push_back(f);
    return true;
  });
  ASSERT_EQ(done.status, ExactStatus::kDone);
  // More than three reports also make the stopping points below, 0, 1 and half the count,
  // distinct.
  ASSERT_GT(seen.size(), 3u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GE(seen.front(), 0.0);
  EXPECT_LE(seen.back(), 1.0);
  for (const std::size_t stopAt : {std::size_t{0}, std::size_t{1}, seen.size() / 2}) {
    SCOPED_TRACE(stopAt);
    std::size_t calls = 0;
    // The callback agrees stopAt times and then returns false. The count must end at stopAt + 1,
    // which shows that nothing is reported after the refusal.
    const ExactOutcome stopped =
        ReduceExactly(InputOf(rows), [&](double) { return calls++ < stopAt; });
    EXPECT_EQ(stopped.status, ExactStatus::kCancelled);
    EXPECT_EQ(calls, stopAt + 1);
  }
}

}  // namespace
