// The general solution and the least-squares solution against exact fractions: x0 and every
// direction entry by entry, each within a unit in its last place, the least-norm
// least-squares x within 1e-9 of its value, on a table of shapes (rank-deficient square, wide,
// tall, zero columns, a scaled equation), then the same under scaled and reordered equations,
// and for least squares reordered unknowns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Unit1/GeneralSolution.h"
#include "Unit1/LeastSquares.h"
#include "Unit1/Verdict.h"
#include "tests/support/ExactFractions.h"

namespace {

using Rows = std::vector<std::vector<double>>;

SystemValues ValuesOf(const Rows& rows) {
  SystemValues system;
  system.equations = static_cast<std::uint32_t>(rows.size());
  system.cols = static_cast<std::uint32_t>(rows[0].size());
  for (const auto& row : rows) system.values.insert(system.values.end(), row.begin(), row.end());
  return system;
}

double NormInf(const std::vector<Fraction>& v) {
  double largest = 0;
  for (const Fraction& f : v) largest = std::max(largest, std::fabs(f.ToDouble()));
  return largest;
}

// Every entry of computed within tolerance times the largest exact entry of its vector.
void ExpectNear(const double* computed, const std::vector<Fraction>& exact, double tolerance,
                const std::string& what) {
  const double scale = std::max(NormInf(exact), 1e-300);
  for (std::size_t j = 0; j < exact.size(); ++j) {
    EXPECT_LE(std::fabs(computed[j] - exact[j].ToDouble()), tolerance * scale)
        << what << " entry " << j << ": " << computed[j] << " against " << exact[j].ToDouble();
  }
}

// Every entry of computed within one unit in its last place of the exact value: the nearest
// double or its neighbour (the exact fraction's own double is cut towards 0, so it is no
// reference); an exact 0 exactly.
void ExpectWithinAnUlp(const double* computed, const std::vector<Fraction>& exact,
                       const std::string& what) {
  for (std::size_t j = 0; j < exact.size(); ++j) {
    const double c = computed[j];
    const Fraction miss = Fraction(c) - exact[j];
    const double ulp = std::nextafter(std::fabs(c), INFINITY) - std::fabs(c);
    const bool within = exact[j].IsZero() ? c == 0 : std::fabs(miss.ToDouble()) <= ulp;
    EXPECT_TRUE(within) << what << " entry " << j << ": " << c << " against "
                        << exact[j].ToDouble();
  }
}

// |A x - b|_inf <= c n 2^-53 (|A|_inf |x|_inf + |b|_inf), the residual taken exactly; b is
// left out (0) for a direction.
void ExpectSmallResidual(const FractionMatrix& system, const double* x, bool withRightSide,
                         const std::string& what) {
  constexpr double kC = 16;
  const std::size_t n = system[0].size() - 1;
  double largestMiss = 0, normA = 0, normB = 0, normX = 0;
  for (std::size_t j = 0; j < n; ++j) normX = std::max(normX, std::fabs(x[j]));
  for (const auto& row : system) {
    Fraction sum;
    double rowSum = 0;
    for (std::size_t j = 0; j < n; ++j) {
      sum = sum + row[j] * Fraction(x[j]);
      rowSum += std::fabs(row[j].ToDouble());
    }
    if (withRightSide) sum = sum - row[n];
    largestMiss = std::max(largestMiss, std::fabs(sum.ToDouble()));
    normA = std::max(normA, rowSum);
    if (withRightSide) normB = std::max(normB, std::fabs(row[n].ToDouble()));
  }
  EXPECT_LE(largestMiss, kC * static_cast<double>(n) * 0x1p-53 * (normA * normX + normB)) << what;
}

struct Case {
  const char* name;
  Rows rows;  // each equation's coefficients, then its right-hand side
};

// Consistent systems, unique or not.
const std::vector<Case> kConsistent = {
    {"rank-deficient square", {{1, 2, 3, 6}, {2, 4, 6, 12}, {1, 0, 1, 2}}},
    {"free middle column", {{2, 4, 1, 5}, {1, 2, 3, 5}, {3, 6, 4, 10}}},
    {"wide", {{1, 1, 1, 3}, {1, -1, 2, 2}}},
    {"one equation", {{3, -1, 0, 2, 7}}},
    {"tall consistent", {{1, 1, 2}, {1, -1, 0}, {2, 1, 3}}},
    {"zero columns", {{0, 1, 0, 0, 2}, {0, 2, 1, 0, 3}}},
    {"all coefficients zero", {{0, 0, 0}, {0, 0, 0}}},
    {"scaled equation", {{1e-8, 2e-8, 1e-8, 4e-8}, {3e8, 1e8, 2e8, 6e8}}},
    {"scaled unknown", {{1, 1e-16, 1, 2}, {2, -1e-16, 3, 1}}},
    {"decimals", {{0.1, 0.2, 0.3, 0.6}, {0.3, 0.1, 0.2, 0.9}}},
    {"unique square", {{2, 1, -1, 8}, {-3, -1, 2, -11}, {-2, 1, 2, -3}}},
};

// The free unknowns and x0, v1, ... of the exact reduced form.
struct ExactGeneral {
  std::vector<std::uint32_t> freeUnknowns;
  std::vector<Fraction> particular;
  std::vector<std::vector<Fraction>> directions;
};

ExactGeneral GeneralOf(const FractionMatrix& system) {
  const auto n = static_cast<std::uint32_t>(system[0].size() - 1);
  FractionMatrix reduced = system;
  const std::vector<std::uint32_t> pivots = ReduceExactly(reduced, n);
  ExactGeneral exact;
  exact.particular.resize(n);
  for (std::size_t k = 0; k < pivots.size(); ++k) exact.particular[pivots[k]] = reduced[k][n];
  for (std::uint32_t f = 0; f < n; ++f) {
    if (std::find(pivots.begin(), pivots.end(), f) != pivots.end()) continue;
    exact.freeUnknowns.push_back(f);
    std::vector<Fraction> v(n);
    v[f] = Fraction(1, 1);
    for (std::size_t k = 0; k < pivots.size(); ++k) v[pivots[k]] = Fraction(0, 1) - reduced[k][f];
    exact.directions.push_back(v);
  }
  return exact;
}

void ExpectGeneralAgrees(const Rows& rows, const std::string& name) {
  const FractionMatrix system = ExactOf(rows);
  const ExactGeneral exact = GeneralOf(system);
  const GeneralSolution answer = SolveGeneral(ValuesOf(rows), exact.freeUnknowns);
  ASSERT_EQ(answer.particular.size(), exact.particular.size()) << name;
  EXPECT_EQ(answer.freeUnknowns, exact.freeUnknowns) << name;
  ExpectWithinAnUlp(answer.particular.data(), exact.particular, name + " x0");
  ExpectSmallResidual(system, answer.particular.data(), true, name + " x0");
  for (std::size_t j = 0; j < exact.directions.size(); ++j) {
    const std::string what = name + " v" + std::to_string(j + 1);
    ExpectWithinAnUlp(answer.Direction(static_cast<std::uint32_t>(j)), exact.directions[j], what);
    ExpectSmallResidual(system, answer.Direction(static_cast<std::uint32_t>(j)), false, what);
  }
}

TEST(GeneralSolution, AgreesWithTheExactReducedForm) {
  for (const Case& c : kConsistent) ExpectGeneralAgrees(c.rows, c.name);
}

// Equations multiplied by powers of ten and of two, and the equations in reverse order: the
// answer is the exact one of each system as typed.
TEST(GeneralSolution, ScaledAndReorderedEquationsKeepTheAnswer) {
  for (const Case& c : kConsistent) {
    Rows scaled = c.rows;
    for (std::size_t i = 0; i < scaled.size(); ++i) {
      const double factor = i % 2 == 0 ? 1e8 : 0x1p-40;
      for (double& v : scaled[i]) v *= factor;
    }
    ExpectGeneralAgrees(scaled, std::string(c.name) + ", scaled");
    std::reverse(scaled.begin(), scaled.end());
    ExpectGeneralAgrees(scaled, std::string(c.name) + ", scaled, reversed");
  }
}

TEST(GeneralSolution, DirectionsHaveOneAtTheirFreeUnknown) {
  const GeneralSolution answer = SolveGeneral(ValuesOf({{1, 1, 1, 3}}), {1, 2});
  EXPECT_EQ(answer.particular, (std::vector<double>{3, 0, 0}));
  EXPECT_EQ(std::vector<double>(answer.Direction(0), answer.Direction(0) + 3),
            (std::vector<double>{-1, 1, 0}));
  EXPECT_EQ(std::vector<double>(answer.Direction(1), answer.Direction(1) + 3),
            (std::vector<double>{-1, 0, 1}));
}

// Systems for least squares, each with its rank (all of them have κ2 at most 1e3).
struct LeastSquaresCase {
  const char* name;
  Rows rows;
  std::uint32_t rank;
};

const std::vector<LeastSquaresCase> kLeastSquares = {
    {"two readings of one unknown", {{1, 1}, {1, 3}}, 1},
    {"tall inconsistent", {{1, 1, 2}, {1, -1, 0}, {1, 0, 3}, {2, 1, 1}}, 2},
    {"tall consistent", {{1, 1, 2}, {1, -1, 0}, {2, 1, 3}}, 2},
    {"square with dependent columns", {{1, 1, 1}, {1, 1, 2}}, 1},
    {"tall with dependent columns", {{1, 2, 1}, {2, 4, 1}, {3, 6, 0}}, 1},
    {"wide inconsistent", {{1, 2, 3, 1}, {2, 4, 6, 3}}, 1},
    {"wide consistent", {{1, 1, 1, 3}, {1, -1, 2, 2}}, 2},
    {"zero column", {{0, 1, 1}, {0, 1, 3}, {0, 2, 1}}, 1},
    {"all coefficients zero", {{0, 0, 1}, {0, 0, -2}}, 0},
    {"decimals", {{0.1, 0.2, 0.3}, {0.3, 0.7, 0.1}, {0.5, 1.1, 0.2}, {0.2, 0.5, 0.9}}, 2},
    {"rank 2 of 3, inconsistent", {{1, 2, 3, 1}, {4, 5, 6, 2}, {7, 8, 9, 4}, {1, 1, 1, 0}}, 2},
};

void ExpectLeastSquaresAgrees(const Rows& rows, std::uint32_t rank, const std::string& name) {
  const FractionMatrix system = ExactOf(rows);
  const std::vector<Fraction> exact = ExactLeastNorm(system);
  const LeastSquaresSolution answer = SolveLeastSquares(ValuesOf(rows), rank);
  ASSERT_EQ(answer.x.size(), exact.size()) << name;
  ExpectNear(answer.x.data(), exact, 1e-9, name);
  EXPECT_FALSE(answer.RankUncertain()) << name;
  // The residuals are those of the x computed, each to a rounding of its sum.
  const std::size_t n = exact.size();
  long double squares = 0, rightSquares = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Fraction sum;
    for (std::size_t j = 0; j < n; ++j) sum = sum + system[i][j] * Fraction(answer.x[j]);
    const long double miss = (sum - system[i][n]).ToDouble();
    EXPECT_NEAR(answer.residuals[i], miss, 1e-15 * (std::fabs(miss) + 1)) << name << " row " << i;
    squares += miss * miss;
    rightSquares += static_cast<long double>(rows[i][n]) * rows[i][n];
  }
  EXPECT_NEAR(answer.relativeResidual, static_cast<double>(std::sqrt(squares / rightSquares)),
              1e-12)
      << name;
}

TEST(LeastSquares, AgreesWithTheExactLeastNormSolution) {
  for (const LeastSquaresCase& c : kLeastSquares) ExpectLeastSquaresAgrees(c.rows, c.rank, c.name);
}

// Scaling A and b together by a power of two, and exchanging equations, changes nothing.
TEST(LeastSquares, ScalingEverythingAndReorderingKeepTheAnswer) {
  for (const LeastSquaresCase& c : kLeastSquares) {
    Rows scaled = c.rows;
    for (auto& row : scaled) {
      for (double& v : row) v *= 0x1p600;
    }
    std::reverse(scaled.begin(), scaled.end());
    ExpectLeastSquaresAgrees(scaled, c.rank, std::string(c.name) + ", scaled, reversed");
  }
}

// The unknowns in reverse order give the same x in reverse order.
TEST(LeastSquares, ReorderedUnknownsReorderTheAnswer) {
  for (const LeastSquaresCase& c : kLeastSquares) {
    SCOPED_TRACE(c.name);
    Rows reversed = c.rows;
    for (auto& row : reversed) std::reverse(row.begin(), row.end() - 1);
    const std::vector<double> x = SolveLeastSquares(ValuesOf(c.rows), c.rank).x;
    const std::vector<double> y = SolveLeastSquares(ValuesOf(reversed), c.rank).x;
    double largest = 0;
    for (const double v : x) largest = std::max(largest, std::fabs(v));
    for (std::size_t j = 0; j < x.size(); ++j) {
      EXPECT_NEAR(y[x.size() - 1 - j], x[j], 1e-12 * std::max(largest, 1e-300)) << j;
    }
  }
}

TEST(LeastSquares, TwoReadingsGiveTheirMeanAndTheirMisses) {
  const LeastSquaresSolution answer = SolveLeastSquares(ValuesOf({{1, 1}, {1, 3}}), 1);
  EXPECT_DOUBLE_EQ(answer.x[0], 2);
  EXPECT_NEAR(answer.residuals[0], 1, 1e-15);
  EXPECT_NEAR(answer.residuals[1], -1, 1e-15);
  EXPECT_DOUBLE_EQ(answer.relativeResidual, std::sqrt(0.2));
}

// A rank below the decomposition's own takes the pivots beyond it as 0, and says the rank is
// in doubt; so does one above it.
TEST(LeastSquares, ARankTheDecompositionDoesNotFindIsUncertain) {
  const SystemValues system = ValuesOf({{1, 0, 1}, {0, 1e-13, 1}});
  const LeastSquaresSolution lower = SolveLeastSquares(system, 1);
  EXPECT_TRUE(lower.RankUncertain());
  EXPECT_EQ(lower.ownRank, 2u);
  EXPECT_EQ(lower.x, (std::vector<double>{1, 0}));
  const LeastSquaresSolution full = SolveLeastSquares(system, 2);
  EXPECT_FALSE(full.RankUncertain());
  EXPECT_NEAR(full.x[1], 1e13, 1e-2);
  const LeastSquaresSolution higher = SolveLeastSquares(ValuesOf({{1, 1, 1}, {1, 1, 2}}), 2);
  EXPECT_TRUE(higher.RankUncertain());
  EXPECT_EQ(higher.ownRank, 1u);
}

}  // namespace
