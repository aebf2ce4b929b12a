// The verdict against exact fractions of the decimals as typed (GMP), through the Solve
// command: seeded families of systems, both methods, checked for the result, the rank, the free
// unknowns and the contradictions (a decision the verdict calls uncertain may go either way),
// and for the digits it claims, which must never be more than the digits right. Then the
// metamorphic relations: scaling by powers of two changes no verdict and the stable values only
// by rounding; scaling by powers of ten changes no verdict outside the uncertain band; permuting
// equations and unknowns keeps the result, the rank and the counts, with lists that stay valid.
// TAVREL_SLOW_TESTS adds more seeds and full-size systems.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "Unit1/Solve.h"
#include "Unit1/Verdict.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "platform/FloatingPoint.h"
#include "tests/support/ExactFractions.h"
#include "tests/support/TestSupport.h"

namespace {

#ifdef TAVREL_SLOW_TESTS
constexpr int kSeeds = 40;
#else
constexpr int kSeeds = 6;
#endif

// A decimal as typed: mantissa * 10^exponent.
struct Decimal {
  long long mantissa = 0;
  int exponent = 0;
  std::string Text() const {
    if (mantissa == 0) return "0";
    return std::to_string(mantissa) + (exponent != 0 ? "e" + std::to_string(exponent) : "");
  }
  Fraction Exact() const {
    // In two halves that doubles hold exactly: long has 32 bits on some systems.
    constexpr long long kHalf = 100000000;
    Fraction value =
        Fraction(static_cast<double>(mantissa / kHalf)) * Fraction(static_cast<double>(kHalf)) +
        Fraction(static_cast<double>(mantissa % kHalf));
    const Fraction ten(exponent < 0 ? 1 : 10, exponent < 0 ? 10 : 1);
    for (int k = 0; k < std::abs(exponent); ++k) value = value * ten;
    return value;
  }
};

using System = std::vector<std::vector<Decimal>>;  // rows, the right-hand side last

// A double's shortest exact text is long; its value to 16 digits as a decimal is what a user
// would type for it.
Decimal Typed(double v) {
  if (v == 0) return {};
  char text[40];
  std::snprintf(text, sizeof text, "%.15e", v);  // d.ddddddddddddddde[+-]x
  std::string digits;
  const char* p = text;
  const bool negative = *p == '-';
  if (negative) ++p;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  const int exponent = std::atoi(p + 1) - 15;
  const long long mantissa = std::stoll(digits);
  return {negative ? -mantissa : mantissa, exponent};
}

struct Exact {
  SolutionKind kind = SolutionKind::kEmpty;
  std::uint32_t rank = 0;
  std::vector<std::uint32_t> free;
  std::vector<Fraction> x;  // the solution when it is unique
};

FractionMatrix ExactMatrix(const System& system) {
  FractionMatrix m;
  for (const auto& row : system) {
    std::vector<Fraction> line;
    for (const Decimal& d : row) line.push_back(d.Exact());
    m.push_back(std::move(line));
  }
  return m;
}

bool ExactlyConsistent(FractionMatrix m, std::uint32_t unknowns) {
  const std::size_t rank = ReduceExactly(m, unknowns).size();
  for (std::size_t i = rank; i < m.size(); ++i) {
    if (!m[i][unknowns].IsZero()) return false;
  }
  return true;
}

Exact Solve(const System& system) {
  const auto unknowns = static_cast<std::uint32_t>(system[0].size() - 1);
  FractionMatrix m = ExactMatrix(system);
  const std::vector<std::uint32_t> pivots = ReduceExactly(m, unknowns);
  Exact exact;
  exact.rank = static_cast<std::uint32_t>(pivots.size());
  bool consistent = true;
  for (std::size_t i = exact.rank; i < m.size(); ++i)
    consistent = consistent && m[i][unknowns].IsZero();
  for (std::uint32_t j = 0; j < unknowns; ++j) {
    if (std::find(pivots.begin(), pivots.end(), j) == pivots.end()) exact.free.push_back(j);
  }
  if (!consistent) {
    exact.kind = SolutionKind::kNone;
  } else if (exact.rank < unknowns) {
    exact.kind = SolutionKind::kInfinite;
  } else {
    exact.kind = SolutionKind::kUnique;
    exact.x.resize(unknowns);
    for (std::uint32_t k = 0; k < exact.rank; ++k) exact.x[pivots[k]] = m[k][unknowns];
  }
  return exact;
}

bool Uncertain(const Verdict& verdict) {
  return std::find(verdict.warnings.begin(), verdict.warnings.end(),
                   VerdictWarning::kUncertainRank) != verdict.warnings.end();
}

// Digits right of values against exact: floor(-log10(max |v - x| / max |x|)), at least 0 and
// 17 for exact values.
int DigitsRight(const std::vector<Fraction>& values, const std::vector<Fraction>& exact) {
  Fraction worst;
  Fraction largest;
  const auto magnitude = [](const Fraction& f) { return f.ToDouble() < 0 ? Fraction() - f : f; };
  for (std::size_t j = 0; j < exact.size(); ++j) {
    const Fraction miss = magnitude(values[j] - exact[j]);
    if (miss.ToDouble() > worst.ToDouble()) worst = miss;
    const Fraction size = magnitude(exact[j]);
    if (size.ToDouble() > largest.ToDouble()) largest = size;
  }
  if (worst.IsZero()) return 17;
  if (largest.IsZero()) return 0;
  return std::max(0, static_cast<int>(std::floor(-std::log10((worst / largest).ToDouble()))));
}

// The exact value of a cell's text as the grid writes it: [-]digits[,digits][e[-]digits].
Fraction ExactText(const std::string& text) {
  std::string digits;
  int exponent = 0;
  bool negative = false;
  bool fraction = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '-') {
      negative = true;
    } else if (c == ',' || c == '.') {
      fraction = true;
    } else if (c == 'e' || c == 'E') {
      exponent += std::stoi(text.substr(i + 1));
      break;
    } else {
      digits += c;
      if (fraction) --exponent;
    }
  }
  const long long mantissa = std::stoll(digits);
  return Decimal{negative ? -mantissa : mantissa, exponent}.Exact();
}

class VerdictOracle : public WorksheetTest {
 protected:
  void SetSystem(const System& system) {
    ClearWorksheet(grid);
    for (std::size_t r = 0; r < system.size(); ++r) {
      for (std::size_t c = 0; c < system[r].size(); ++c) {
        grid.At(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = system[r][c].Text();
      }
    }
  }
  // The verdict of a sorted solve, and whether the grid has values; an overflow leaves the
  // verdict on the system all the same.
  Verdict Judge(const System& system, bool stable, bool& presented) {
    SetSystem(system);
    SolveOptions options{stable ? SolveMethod::kStable : SolveMethod::kPositional, true, true,
                         nullptr};
    presented = false;
    try {
      SolveOutcome outcome = RunSolve(grid, options);
      presented = outcome.presented;
      EXPECT_TRUE(outcome.verdict != nullptr);
      return outcome.verdict ? *outcome.verdict : Verdict{};
    } catch (const EMathError&) {
      EXPECT_NE(WorksheetState.verdict, nullptr);
      return WorksheetState.verdict ? *WorksheetState.verdict : Verdict{};
    }
  }
  // The solution the sorted grid shows, one per unknown: each row's right-hand side for the
  // unknown whose column reads 1 while the row's other coefficients read 0.
  std::vector<Fraction> ShownValues(std::uint32_t equations, std::uint32_t unknowns) const {
    std::vector<Fraction> x(unknowns);
    for (std::uint32_t r = 1; r <= equations; ++r) {
      int one = -1;
      int others = 0;
      for (std::uint32_t c = 1; c <= unknowns; ++c) {
        const std::string& text = grid.At(static_cast<int>(r), static_cast<int>(c));
        if (text == "1" && one < 0) {
          one = static_cast<int>(c) - 1;
        } else if (text != "0") {
          ++others;
        }
      }
      if (one >= 0 && others == 0) {
        x[one] = ExactText(grid.At(static_cast<int>(r), static_cast<int>(unknowns) + 1));
      }
    }
    return x;
  }
  // Every check of one system by one method, against the exact answer.
  void Check(const System& system, bool stable) {
    SCOPED_TRACE(stable ? "stable" : "default");
    const Exact exact = Solve(system);
    bool presented = false;
    const Verdict verdict = Judge(system, stable, presented);
    const auto equations = static_cast<std::uint32_t>(system.size());
    const auto unknowns = static_cast<std::uint32_t>(system[0].size() - 1);
    if (!Uncertain(verdict)) {
      EXPECT_EQ(verdict.kind, exact.kind);
      EXPECT_EQ(verdict.rank, exact.rank);
      if (exact.kind == SolutionKind::kInfinite) {
        EXPECT_EQ(verdict.freeUnknowns, exact.free);
      }
      if (verdict.kind == SolutionKind::kNone) {
        System rest;
        for (std::uint32_t i = 0; i < equations; ++i) {
          if (std::find(verdict.contradictions.begin(), verdict.contradictions.end(), i) ==
              verdict.contradictions.end()) {
            rest.push_back(system[i]);
          }
        }
        EXPECT_TRUE(rest.empty() || ExactlyConsistent(ExactMatrix(rest), unknowns));
      }
    }
    if (verdict.kind == SolutionKind::kUnique && exact.kind == SolutionKind::kUnique && presented) {
      ASSERT_GE(verdict.digits, 0);
      const int right = DigitsRight(ShownValues(equations, unknowns), exact.x);
      EXPECT_LE(verdict.digits, right) << "bound " << verdict.forwardError;
    } else if (verdict.kind != SolutionKind::kUnique) {
      EXPECT_EQ(verdict.digits, -1);
    }
  }
  void CheckBoth(const System& system, const std::string& name) {
    SCOPED_TRACE(name);
    for (const bool stable : {false, true}) Check(system, stable);
  }
};

long long Uniform(std::mt19937& random, long long low, long long high) {
  return std::uniform_int_distribution<long long>(low, high)(random);
}

// A x = b with A = B C of rank r (small integers), b = A x0, or moved off by 1 in one equation.
System IntegerOfRank(std::mt19937& random, std::uint32_t n, std::uint32_t m, std::uint32_t r,
                     bool moved) {
  std::vector<std::vector<long long>> b(n, std::vector<long long>(r));
  std::vector<std::vector<long long>> c(r, std::vector<long long>(m));
  for (auto& row : b) {
    for (auto& v : row) v = Uniform(random, -4, 4);
  }
  for (auto& row : c) {
    for (auto& v : row) v = Uniform(random, -4, 4);
  }
  std::vector<long long> x0(m);
  for (auto& v : x0) v = Uniform(random, -5, 5);
  System system(n, std::vector<Decimal>(m + 1));
  for (std::uint32_t i = 0; i < n; ++i) {
    long long rhs = 0;
    for (std::uint32_t j = 0; j < m; ++j) {
      long long a = 0;
      for (std::uint32_t k = 0; k < r; ++k) a += b[i][k] * c[k][j];
      system[i][j] = {a, 0};
      rhs += a * x0[j];
    }
    system[i][m] = {rhs + (moved && i == n - 1 ? 1 : 0), 0};
  }
  return system;
}

System Scaled(System system, const std::vector<int>& rows, const std::vector<int>& cols) {
  for (std::size_t i = 0; i < system.size(); ++i) {
    for (std::size_t j = 0; j < system[i].size(); ++j) {
      if (system[i][j].mantissa == 0) continue;
      system[i][j].exponent += rows[i] + (j < cols.size() ? cols[j] : 0);
    }
  }
  return system;
}

TEST_F(VerdictOracle, IntegerSystemsOfChosenRank) {
  for (int seed = 0; seed < kSeeds; ++seed) {
    std::mt19937 random(seed);
    for (const auto [n, m, r] : {std::array<std::uint32_t, 3>{3, 3, 3},
                                 {4, 4, 3},
                                 {4, 5, 3},
                                 {6, 4, 4},
                                 {5, 7, 2},
                                 {8, 8, 6},
                                 {10, 10, 10}}) {
      for (const bool moved : {false, true}) {
        const System system = IntegerOfRank(random, n, m, r, moved);
        const std::string name = std::to_string(n) + "x" + std::to_string(m) + " rank " +
                                 std::to_string(r) + (moved ? " moved" : "") + " seed " +
                                 std::to_string(seed);
        CheckBoth(system, name);
        // Whole numbers exactly rank-deficient leave residues far below the band.
        for (const bool stable : {false, true}) {
          bool presented = false;
          EXPECT_FALSE(Uncertain(Judge(system, stable, presented))) << name;
        }
      }
    }
  }
}

TEST_F(VerdictOracle, DecimalsAndScaledRowsAndColumns) {
  for (int seed = 0; seed < kSeeds; ++seed) {
    std::mt19937 random(100 + seed);
    for (const std::uint32_t n : {2u, 3u, 5u, 7u}) {
      System decimals(n, std::vector<Decimal>(n + 1));
      for (auto& row : decimals) {
        for (auto& d : row)
          d = {Uniform(random, -999, 999), static_cast<int>(Uniform(random, -3, 0))};
      }
      CheckBoth(decimals, "decimals " + std::to_string(n));
      std::vector<int> rows(n);
      std::vector<int> cols(n);
      for (auto& e : rows) e = static_cast<int>(Uniform(random, -8, 8));
      for (auto& e : cols) e = static_cast<int>(Uniform(random, -8, 8));
      CheckBoth(Scaled(decimals, rows, cols), "scaled decimals " + std::to_string(n));
      CheckBoth(Scaled(IntegerOfRank(random, n, n, n - 1, seed % 2 == 1), rows, cols),
                "scaled rank-deficient " + std::to_string(n));
    }
  }
}

TEST_F(VerdictOracle, NearSingularZerosAndDuplicates) {
  for (int seed = 0; seed < kSeeds; ++seed) {
    std::mt19937 random(200 + seed);
    // Rank-deficient, then one entry moved by 10^-k: regular in exact arithmetic. A move much
    // below the doubles' resolution of its row is beyond any verdict in doubles.
    for (const int k : {4, 8, 11}) {
      System system = IntegerOfRank(random, 4, 4, 3, false);
      long long shifted = system[1][2].mantissa;
      for (int e = 0; e < k; ++e) shifted *= 10;
      system[1][2] = {shifted + 1, -k};
      CheckBoth(system, "near-singular 1e-" + std::to_string(k));
    }
    System zeros = IntegerOfRank(random, 5, 5, 5, false);
    for (auto& d : zeros[2]) d = {};
    for (auto& row : zeros) row[1] = {};
    CheckBoth(zeros, "a zero row and a zero column");
    System twice = IntegerOfRank(random, 4, 4, 4, false);
    twice.push_back(twice[0]);
    CheckBoth(twice, "a duplicate equation");
    twice.back().back().mantissa += 1;
    CheckBoth(twice, "a duplicate with another right-hand side");
  }
}

TEST_F(VerdictOracle, HilbertAndVandermonde) {
  for (std::uint32_t n = 2; n <= 14; ++n) {
    System hilbert(n, std::vector<Decimal>(n + 1));
    System vandermonde(n, std::vector<Decimal>(n + 1));
    for (std::uint32_t i = 0; i < n; ++i) {
      long long power = 1;
      for (std::uint32_t j = 0; j < n; ++j) {
        hilbert[i][j] = Typed(1.0 / (i + j + 1));
        vandermonde[i][j] = {power, 0};
        power *= static_cast<long long>(i + 1);
      }
      hilbert[i][n] = {1, 0};
      vandermonde[i][n] = {static_cast<long long>(i % 3) - 1, 0};
    }
    CheckBoth(hilbert, "Hilbert " + std::to_string(n));
    CheckBoth(vandermonde, "Vandermonde " + std::to_string(n));
  }
}

TEST_F(VerdictOracle, RangeLimitsAndSmallPivots) {
  for (const int k : {5, 8, 12, 16, 17, 20, 100, 300}) {
    CheckBoth({{{1, -k}, {1, 0}, {2, 0}}, {{1, 0}, {1, 0}, {3, 0}}},
              "a small leading pivot 1e-" + std::to_string(k));
    CheckBoth({{{1, -k}, {2, -k}, {3, -k}}, {{1, k}, {-1, k}, {0, 0}}},
              "an equation scaled by 1e-" + std::to_string(k));
    CheckBoth({{{1, 0}, {1, -k}, {1, 0}}, {{1, 0}, {-1, -k}, {0, 0}}},
              "an unknown scaled by 1e-" + std::to_string(k));
    CheckBoth({{{1, -k}, {0, 0}, {1, 0}}, {{0, 0}, {1, -k}, {1, 0}}},
              "a right-hand side that outweighs A, 1e-" + std::to_string(k));
  }
  CheckBoth({{{1, -300}, {1, 0}, {1, 0}}, {{1, 300}, {1, 0}, {1, 0}}}, "the range's ends");
}

// Beyond the sizes fractions can check quickly, and where the reduction's steps are shared
// among the threads: the stable values satisfy the system, and the digits claimed are those
// the error bound allows.
TEST_F(VerdictOracle, StableValuesHoldAtSize) {
  std::mt19937 random(600);
  for (const std::uint32_t n : {150u, 220u}) {
    System system(n, std::vector<Decimal>(n + 1));
    for (auto& row : system) {
      for (auto& d : row)
        d = {Uniform(random, -999999, 999999), static_cast<int>(Uniform(random, -6, 3))};
    }
    SCOPED_TRACE(n);
    bool presented = false;
    const Verdict verdict = Judge(system, true, presented);
    ASSERT_TRUE(presented);
    EXPECT_EQ(verdict.kind, SolutionKind::kUnique);
    EXPECT_LT(verdict.residual, 1e-13);
    EXPECT_GE(verdict.digits, 5);
  }
}

#ifdef TAVREL_SLOW_TESTS
// The full size, where fractions would take hours: the answers known from the construction,
// b = A x0 with whole x0 for the regular system, and the digits claimed against x0.
TEST_F(VerdictOracle, FullSize) {
  std::mt19937 random(7);
  for (const bool stable : {false, true}) {
    SCOPED_TRACE(stable ? "stable" : "default");
    std::mt19937 same(7);
    const System regular = IntegerOfRank(same, 512, 512, 512, false);
    bool presented = false;
    const Verdict verdict = Judge(regular, stable, presented);
    ASSERT_TRUE(presented);
    EXPECT_EQ(verdict.kind, SolutionKind::kUnique);
    EXPECT_EQ(verdict.rank, 512u);
    // x0 again from the same seed: the generator draws B, C, then x0.
    std::mt19937 again(7);
    for (int k = 0; k < 512 * 512 * 2; ++k) Uniform(again, -4, 4);
    std::vector<Fraction> x0;
    for (int j = 0; j < 512; ++j) x0.emplace_back(static_cast<double>(Uniform(again, -5, 5)));
    EXPECT_LE(verdict.digits, DigitsRight(ShownValues(512, 512), x0));
    const System deficient = IntegerOfRank(random, 512, 512, 500, true);
    const Verdict many = Judge(deficient, stable, presented);
    if (!Uncertain(many)) {
      EXPECT_EQ(many.kind, SolutionKind::kNone);
      EXPECT_EQ(many.rank, 500u);
    }
  }
}
#endif

// Powers of two change no decision and the stable values only by their rounding to 14 digits.
TEST_F(VerdictOracle, PowersOfTwoChangeNoVerdict) {
  std::mt19937 random(300);
  for (int round = 0; round < 4 * kSeeds; ++round) {
    const std::uint32_t n = 2 + round % 5;
    const System system = IntegerOfRank(random, n, n, n - round % 2, round % 3 == 0);
    System twice = system;
    std::vector<int> rows(n);
    std::vector<int> cols(n);
    // Whole numbers, which are read exactly: a decimal fraction such as 93750e-5 may be read
    // one unit in the last place off, which is no longer the same system scaled.
    for (auto& e : rows) e = static_cast<int>(Uniform(random, 0, 20));
    for (auto& e : cols) e = static_cast<int>(Uniform(random, 0, 20));
    for (std::uint32_t i = 0; i < n; ++i) {
      for (std::uint32_t j = 0; j <= n; ++j) {
        const int e = rows[i] + (j < n ? cols[j] : 0);
        Decimal& d = twice[i][j];
        d.mantissa *= 1LL << e;
      }
    }
    for (const bool stable : {false, true}) {
      SCOPED_TRACE(round);
      bool presented = false;
      const Verdict before = Judge(system, stable, presented);
      const std::vector<Fraction> values = ShownValues(n, n);
      const Verdict after = Judge(twice, stable, presented);
      EXPECT_EQ(after.kind, before.kind);
      EXPECT_EQ(after.rank, before.rank);
      EXPECT_EQ(after.freeUnknowns, before.freeUnknowns);
      // The equations named follow the pivots' rows, which the scaled magnitudes may change.
      EXPECT_EQ(after.contradictions.size(), before.contradictions.size());
      EXPECT_EQ(Uncertain(after), Uncertain(before));
      if (!stable || before.kind != SolutionKind::kUnique) continue;
      const std::vector<Fraction> scaled = ShownValues(n, n);
      for (std::uint32_t j = 0; j < n; ++j) {
        const double back = std::ldexp(scaled[j].ToDouble(), cols[j]);
        const double value = values[j].ToDouble();
        EXPECT_NEAR(back, value, 1e-13 * std::fabs(value)) << "X" << j + 1;
      }
    }
  }
}

// Powers of ten from 1e-8 to 1e8: outside the uncertain band no decision changes; where one
// does, the verdict inside the band says that the rank is uncertain.
TEST_F(VerdictOracle, PowersOfTenChangeNoVerdictOutsideTheBand) {
  std::mt19937 random(400);
  for (int round = 0; round < 4 * kSeeds; ++round) {
    const std::uint32_t n = 2 + round % 5;
    const System system = IntegerOfRank(random, n, n + round % 2, n - round % 2, round % 3 == 0);
    std::vector<int> rows(n);
    std::vector<int> cols(system[0].size() - 1);
    for (auto& e : rows) e = static_cast<int>(Uniform(random, -8, 8));
    for (auto& e : cols) e = static_cast<int>(Uniform(random, -8, 8));
    for (const bool stable : {false, true}) {
      SCOPED_TRACE(round);
      bool presented = false;
      const Verdict before = Judge(system, stable, presented);
      const Verdict after = Judge(Scaled(system, rows, cols), stable, presented);
      const bool same = after.kind == before.kind && after.rank == before.rank &&
                        after.freeUnknowns == before.freeUnknowns;
      // A power of ten below 1 is read to the nearest double, a system a rounding away from
      // the one scaled: its verdict may then sit in the band, where the other need not.
      EXPECT_TRUE(same || Uncertain(before) || Uncertain(after));
    }
  }
}

// Permuted equations and unknowns keep the result, the rank and the count of free unknowns; the
// unknowns named are still a basis and the equations named still the ones to leave out.
TEST_F(VerdictOracle, PermutationsKeepResultAndValidLists) {
  std::mt19937 random(500);
  for (int round = 0; round < 4 * kSeeds; ++round) {
    const std::uint32_t n = 3 + round % 4;
    const std::uint32_t m = n + round % 3 - 1;
    const System system = IntegerOfRank(random, n, m, std::min(n, m) - round % 2, round % 2 == 1);
    std::vector<std::uint32_t> rowOrder(n);
    std::vector<std::uint32_t> colOrder(m);
    std::iota(rowOrder.begin(), rowOrder.end(), 0u);
    std::iota(colOrder.begin(), colOrder.end(), 0u);
    std::shuffle(rowOrder.begin(), rowOrder.end(), random);
    std::shuffle(colOrder.begin(), colOrder.end(), random);
    System permuted;
    for (const std::uint32_t i : rowOrder) {
      std::vector<Decimal> row;
      for (const std::uint32_t j : colOrder) row.push_back(system[i][j]);
      row.push_back(system[i][m]);
      permuted.push_back(row);
    }
    for (const bool stable : {false, true}) {
      SCOPED_TRACE(round);
      bool presented = false;
      const Verdict before = Judge(system, stable, presented);
      const Verdict after = Judge(permuted, stable, presented);
      EXPECT_EQ(after.kind, before.kind);
      EXPECT_EQ(after.rank, before.rank);
      EXPECT_EQ(after.freeUnknowns.size(), before.freeUnknowns.size());
      // Which equations are named depends on which ones took the pivots (x = 1, x = 1, x = 2
      // names the last or the first two), so only their presence is kept; the list stays valid.
      EXPECT_EQ(after.contradictions.empty(), before.contradictions.empty());
      // The pivots' columns of the permuted system span its coefficients.
      FractionMatrix basis;
      for (const auto& row : permuted) {
        std::vector<Fraction> line;
        for (const std::uint32_t j : after.pivotUnknowns) line.push_back(row[j].Exact());
        basis.push_back(line);
      }
      EXPECT_EQ(ReduceExactly(basis, static_cast<std::uint32_t>(after.pivotUnknowns.size())).size(),
                after.rank);
      System rest;
      for (std::uint32_t i = 0; i < n; ++i) {
        if (std::find(after.contradictions.begin(), after.contradictions.end(), i) ==
            after.contradictions.end()) {
          rest.push_back(permuted[i]);
        }
      }
      EXPECT_TRUE(ExactlyConsistent(ExactMatrix(rest), m));
    }
  }
}

}  // namespace
