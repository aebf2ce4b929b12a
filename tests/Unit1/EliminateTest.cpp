#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "Unit1/Eliminate.h"
#include "platform/FloatingPoint.h"

namespace {

using Rows = std::vector<std::vector<double>>;

// A matrix whose rows are separate heap arrays of exactly C doubles, so that AddressSanitizer
// catches any access past the end of a row. The index row 0, 1, 2, ... follows the equations.
class TestMatrix {
 public:
  TestMatrix(const Rows& equations, std::uint32_t cols)
      : equations_(static_cast<std::uint32_t>(equations.size())), cols_(cols) {
    for (const auto& values : equations) AddRow(values);
    std::vector<double> index(cols);
    std::iota(index.begin(), index.end(), 0.0);
    AddRow(index);
    matrix_.allocatedRows = equations_;
  }
  explicit TestMatrix(const Rows& equations)
      : TestMatrix(equations,
                   equations.empty() ? 0 : static_cast<std::uint32_t>(equations[0].size())) {}

  // Eliminate's result is true by its contract, so only what it did is checked.
  void Run() {
    std::uint32_t n = equations_;
    Eliminate(matrix_, n, cols_);
    EXPECT_EQ(n, equations_) << "the equation count is only read";
  }
  double At(std::uint32_t r, std::uint32_t c) const { return matrix_.rowArrays[r][c]; }
  double* Row(std::uint32_t r) { return matrix_.rowArrays[r]; }
  Rows Equations() const {
    Rows rows;
    for (std::uint32_t r = 0; r < equations_; ++r) rows.push_back(RowValues(r));
    return rows;
  }
  std::vector<double> IndexRow() const { return RowValues(equations_); }
  std::uint32_t equations() const { return equations_; }
  std::uint32_t cols() const { return cols_; }

 private:
  void AddRow(const std::vector<double>& values) {
    owned_.push_back(std::make_unique<double[]>(cols_));
    std::copy(values.begin(), values.end(), owned_.back().get());
    matrix_.rowArrays.push_back(owned_.back().get());
  }
  std::vector<double> RowValues(std::uint32_t r) const {
    return {matrix_.rowArrays[r], matrix_.rowArrays[r] + cols_};
  }

  std::uint32_t equations_;
  std::uint32_t cols_;
  std::vector<std::unique_ptr<double[]>> owned_;
  CoefficientMatrix matrix_;
};

std::string Describe(const Rows& rows) {
  std::string text;
  char buffer[40];
  for (const auto& row : rows) {
    text += "(";
    for (double v : row) {
      std::snprintf(buffer, sizeof buffer, "%s%.17g", text.back() == '(' ? "" : ", ", v);
      text += buffer;
    }
    text += ") ";
  }
  return text;
}

std::vector<double> Natural(std::uint32_t cols) {
  std::vector<double> index(cols);
  std::iota(index.begin(), index.end(), 0.0);
  return index;
}

// Leaves the x87 overflow flag set, as an earlier overflowing store of the thread would: the
// reduction reads the flag to find overflows, so one it did not cause must neither end it nor
// hide one that it does cause.
void RaiseOverflowFlag() {
  volatile long double big = 1e300L;
  volatile double stored = static_cast<double>(big * big);
  (void)stored;
}

class EliminateTest : public ::testing::Test {
 protected:
  void SetUp() override { SetExtendedPrecision(); }
};

struct ReductionCase {
  const char* name;
  Rows input;
  Rows expected;
  std::vector<double> index;  // empty: the natural order
};

// Results are exact: every value below is the double the reduction stores.
const ReductionCase kReductions[] = {
    {"regular 2x2", {{1, 1, 3}, {1, -1, 1}}, {{1, 0, 2}, {0, 1, 1}}, {}},
    {"regular 3x3",
     {{2, 1, -1, 8}, {-3, -1, 2, -11}, {-2, 1, 2, -3}},
     {{1, 0, 0, 2}, {0, 1, 0, 3}, {0, 0, 1, -1}},
     {}},
    {"zero diagonal, row exchange", {{0, 1, 2}, {1, 1, 3}}, {{1, 0, 1}, {0, 1, 2}}, {}},
    {"zero column, column exchange", {{0, 1, 2}, {0, 2, 4}}, {{1, 0, 2}, {0, 0, 0}}, {1, 0, 2}},
    {"row without pivot moved down, then a column exchange",
     {{1, 1, 1, 1}, {0, 0, 0, 5}, {0, 0, 1, 2}},
     {{1, 0, 1, -1}, {0, 1, 0, 2}, {0, 0, 0, 5}},
     {0, 2, 1, 3}},
    {"row exchange, then no pivot", {{0, 0, 1}, {1, 1, 2}}, {{1, 1, 2}, {0, 0, 1}}, {}},
    {"contradiction", {{1, 1, 1}, {1, 1, 2}}, {{1, 1, 1}, {0, 0, 1}}, {}},
    {"one equation, no pivot in column 0", {{0, 2, 0, 4}}, {{0, 2, 0, 4}}, {}},
    {"fewer equations than unknowns",
     {{1, 1, 1, 1}, {1, 1, 2, 3}},
     {{1, 1, 1, 1}, {0, 0, 1, 2}},
     {}},
    {"one equation more than unknowns",
     {{1, 1, 3}, {2, 2, 6}, {1, -1, 1}},
     {{1, 0, 2}, {0, 1, 1}, {0, 0, 0}},
     {}},
    {"x = 1, x = 2", {{1, 1}, {1, 2}}, {{1, 0}, {0, 1}}, {}},
    {"right-hand side takes a pivot position",
     {{1, 2, 3}, {2, 4, 6}, {3, 6, 10}},
     {{1, 0, 2}, {0, 1, 0}, {0, 0, 0}},
     {0, 2, 1}},
    // Already upper triangular, so that only the backward pass and the scaling store results;
    // -0 - (-0 * -2) is -0.
    {"upper triangular, a negative zero kept",
     {{1, -2, -0.0}, {0, 1, -0.0}},
     {{1, 0, -0.0}, {0, 1, -0.0}},
     {}},
    {"single cell 5", {{5}}, {{1}}, {}},
    {"single cell 0", {{0}}, {{0}}, {}},
    // Multiplied by the rounded 1/3, not divided by 3 (which gives 0x1.aaaaaaaaaaaabp+0).
    {"scaling by the rounded reciprocal", {{3, 5}}, {{1, 0x1.aaaaaaaaaaaaap+0}}, {}},
    {"underflow passes silently", {{1e300, 1e-300}}, {{1, 0}}, {}},
    // Singular, but the residue of about 3.3e-17 in the second pivot is used: the zero tests
    // have no tolerance, and the products and differences are extended.
    {"no tolerance",
     {{0.1, 0.2, 0.3}, {0.3, 0.6, 0.9}},
     {{1, 0, -8.342019543973942}, {0, 1, 5.671009771986971}},
     {}},
    // More equations than columns: reduced over min(N, C) positions; the rows beyond have no
    // pivot, and the contradiction shows as a pivot in the right-hand-side column.
    {"x = 1, x = 2, x = 3", {{1, 1}, {1, 2}, {1, 3}}, {{1, 0}, {0, 1}, {0, 0}}, {}},
    {"0x = 1, 0x = 2, 0x = 3", {{0, 1}, {0, 2}, {0, 3}}, {{1, 0}, {0, 0}, {0, 0}}, {1, 0}},
    {"one column, three equations", {{2}, {3}, {0}}, {{1}, {0}, {0}}, {}},
    {"more equations, a zero row first",
     {{0, 0}, {2, 4}, {1, 3}, {5, 5}},
     {{1, 0}, {0, 1}, {0, 0}, {0, 0}},
     {}},
};

TEST_F(EliminateTest, ReducesEveryExample) {
  for (const auto& c : kReductions) {
    for (const bool flagSet : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (flagSet ? ", overflow flag set before" : ""));
      TestMatrix m(c.input);
      if (flagSet) RaiseOverflowFlag();
      m.Run();
      const Rows result = m.Equations();
      ASSERT_EQ(result.size(), c.expected.size());
      for (std::size_t r = 0; r < result.size(); ++r) {
        for (std::size_t k = 0; k < result[r].size(); ++k) {
          // Bit for bit: +0 and -0 differ, and so do neighbouring doubles.
          EXPECT_EQ(std::signbit(result[r][k]), std::signbit(c.expected[r][k]))
              << "row " << r << " col " << k << ": " << Describe(result);
          EXPECT_EQ(result[r][k], c.expected[r][k])
              << "row " << r << " col " << k << ": " << Describe(result);
        }
      }
      EXPECT_EQ(m.IndexRow(), c.index.empty() ? Natural(m.cols()) : c.index);
    }
  }
}

TEST_F(EliminateTest, NoEquationsChangesNothing) {
  TestMatrix empty(Rows{}, 0);
  empty.Run();
  TestMatrix indexOnly(Rows{}, 3);
  indexOnly.Run();
  EXPECT_EQ(indexOnly.IndexRow(), Natural(3));
}

// 40 equations whose first step overflows only in the last row, long after the rows that are
// found clean.
Rows ManyRowsLastOverflows() {
  Rows rows(40, std::vector<double>(41, 1.0));
  for (std::uint32_t r = 0; r < 40; ++r) rows[r][r] = 50.0;
  rows[0][20] = 1e300;
  rows[39][0] = 1e10;
  return rows;
}

// Every way an entry can leave the range of a double ends the reduction with the overflow
// error.
TEST_F(EliminateTest, OverflowRaisesTheError) {
  const struct {
    const char* name;
    Rows input;
  } cases[] = {
      {"forward factor 1e600", {{1e-300, 1, 1}, {1e300, 1, 1}}},
      {"forward update", {{1, 1e300, 1}, {1e10, 1, 1}}},
      {"backward factor", {{1, 1e300, 0}, {0, 1e-10, 1}}},
      {"backward update", {{1, 1, 1e300}, {0, 1e-300, -1e10}}},
      {"reciprocal of a subnormal pivot", {{5e-324, 1}}},
      {"scaling", {{1e-10, 1e300}}},
      {"forward update of the last of many rows", ManyRowsLastOverflows()},
  };
  for (const auto& c : cases) {
    for (const bool flagSet : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (flagSet ? ", overflow flag set before" : ""));
      TestMatrix m(c.input);
      if (flagSet) RaiseOverflowFlag();
      EXPECT_THROW(m.Run(), EOverflow);
    }
  }
}

// Square, diagonally dominant, well conditioned: the solution must satisfy the original
// equations.
TEST_F(EliminateTest, RandomRegularSystemsAreSolved) {
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> entry(-1.0, 1.0);
  std::uniform_int_distribution<std::uint32_t> size(1, 60);
  for (int trial = 0; trial < 300; ++trial) {
    const std::uint32_t n = size(random);
    Rows a(n, std::vector<double>(n + 1));
    for (std::uint32_t r = 0; r < n; ++r) {
      double sum = 0.0;
      for (std::uint32_t c = 0; c < n; ++c) {
        if (c == r) continue;
        a[r][c] = entry(random);
        sum += std::fabs(a[r][c]);
      }
      a[r][r] = (sum + 0.5 + std::fabs(entry(random))) * (entry(random) < 0 ? -1 : 1);
      a[r][n] = 10 * entry(random);
    }
    TestMatrix m(a);
    m.Run();
    SCOPED_TRACE("trial " + std::to_string(trial) + ", n = " + std::to_string(n));
    ASSERT_EQ(m.IndexRow(), Natural(n + 1));
    for (std::uint32_t r = 0; r < n; ++r) {
      for (std::uint32_t c = 0; c < n; ++c) ASSERT_EQ(m.At(r, c), r == c ? 1.0 : 0.0);
    }
    for (std::uint32_t r = 0; r < n; ++r) {
      long double lhs = 0, scale = std::fabs(a[r][n]);
      for (std::uint32_t c = 0; c < n; ++c) {
        lhs += static_cast<long double>(a[r][c]) * m.At(c, n);
        scale += std::fabs(static_cast<long double>(a[r][c]) * m.At(c, n));
      }
      ASSERT_LE(std::fabs(lhs - a[r][n]), 1e-9 * scale) << "equation " << r;
    }
  }
}

// Checks the shape of a reduced matrix: leading pivot rows with an identity block, then rows
// that are zero over all pivot positions; the index row a permutation of 0 to C - 1.
void ExpectReducedForm(const TestMatrix& m) {
  const std::uint32_t positions = std::min(m.equations(), m.cols());
  std::uint32_t pivots = 0;
  while (pivots < positions && m.At(pivots, pivots) == 1.0) ++pivots;
  for (std::uint32_t r = 0; r < m.equations(); ++r) {
    for (std::uint32_t c = 0; c < positions; ++c) {
      const double expected = (r < pivots && c == r) ? 1.0 : 0.0;
      if (r < pivots && c >= pivots) continue;  // free columns hold the scaled coefficients
      ASSERT_EQ(m.At(r, c), expected) << "row " << r << " col " << c;
    }
  }
  std::vector<double> index = m.IndexRow();
  std::sort(index.begin(), index.end());
  EXPECT_EQ(index, Natural(m.cols()));
}

// Sparse systems whose coefficient columns hold at most one small entry per row, some rows
// repeated and some empty: exchanges of every kind happen, and the values stay exact. The
// rows are separate exact-size arrays, so an access past a row's end is caught under
// AddressSanitizer.
TEST_F(EliminateTest, TallAndWideShapesStayInsideTheirRows) {
  const struct {
    std::uint32_t equations;
    std::uint32_t cols;
  } shapes[] = {{512, 1}, {512, 2},   {512, 3},   {512, 513}, {511, 513}, {512, 100}, {1, 513},
                {2, 513}, {100, 513}, {300, 200}, {200, 300}, {513, 512}, {3, 2},     {60, 61}};
  std::mt19937 random(7);
  for (const auto& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.equations) + " x " + std::to_string(shape.cols));
    const std::uint32_t unknowns = shape.cols > 1 ? shape.cols - 1 : 1;
    Rows rows(shape.equations, std::vector<double>(shape.cols, 0.0));
    for (std::uint32_t r = 0; r < shape.equations; ++r) {
      const std::uint32_t kind = random() % 8;
      if (kind == 0) continue;  // all zero
      if (kind == 1 && r > 0)
        rows[r] = rows[random() % r];  // a repeated equation
      else
        rows[r][random() % unknowns] = 1.0 + random() % 3;           // one coefficient
      rows[r][shape.cols - 1] += static_cast<double>(random() % 5);  // right-hand side
    }
    TestMatrix m(rows, shape.cols);
    m.Run();
    ExpectReducedForm(m);
  }
}

TEST_F(EliminateTest, DenseFullSizeSystemIsReduced) {
  std::mt19937_64 random(512);
  std::uniform_real_distribution<double> entry(-1.0, 1.0);
  Rows rows(512, std::vector<double>(513));
  for (std::uint32_t r = 0; r < 512; ++r) {
    for (auto& v : rows[r]) v = entry(random);
    rows[r][r] = 600.0;
  }
  TestMatrix m(rows);
  m.Run();
  ExpectReducedForm(m);
  EXPECT_EQ(m.IndexRow(), Natural(513));
}

}  // namespace
