#include "Unit1/Eliminate.h"

#include <algorithm>

#include "platform/FloatingPoint.h"

namespace {

using Rows = double* const*;

void ExchangeRows(double* a, double* b, std::uint32_t cols) {
  std::swap_ranges(a, a + cols, b);
}

// Rows 0 to equations, the index row included, so that it follows the exchange.
void ExchangeColumns(Rows rows, std::uint32_t equations, std::uint32_t a, std::uint32_t b) {
  for (std::uint32_t r = 0; r <= equations; ++r) std::swap(rows[r][a], rows[r][b]);
}

// target[k] -= source[k] * factor for k in [from, to): extended product and difference, each
// result stored as a double: the inner loop of the reduction.
void SubtractMultiple(double* target, const double* source, double factor, std::uint32_t from,
                      std::uint32_t to) {
  const long double f = factor;
  for (std::uint32_t k = from; k < to; ++k) target[k] = StoreDouble(target[k] - source[k] * f);
}

struct Shape {
  std::uint32_t equations;  // N
  std::uint32_t cols;       // C
  std::uint32_t positions;  // min(N, C): the pivot positions and the bound of the column search
};

// Brings a non-zero entry to (i, i): the diagonal, else the first below, else the first to the
// right. A row with none is moved down past the active rows and the next one is tried. False
// when position i has no pivot.
bool BringPivot(Rows rows, const Shape& shape, std::uint32_t i, std::uint32_t& activeRows) {
  for (;;) {
    if (rows[i][i] != 0.0) return true;
    for (std::uint32_t j = i + 1; j < shape.equations; ++j) {
      if (rows[j][i] != 0.0) {
        ExchangeRows(rows[i], rows[j], shape.cols);
        return true;
      }
    }
    for (std::uint32_t k = i + 1; k < shape.positions; ++k) {
      if (rows[i][k] != 0.0) {
        ExchangeColumns(rows, shape.equations, i, k);
        return true;
      }
    }
    if (i >= activeRows) return false;
    ExchangeRows(rows[i], rows[activeRows - 1], shape.cols);
    --activeRows;
  }
}

// Zeros every column below its pivot; returns the number of rows that got a pivot.
std::uint32_t ForwardPass(Rows rows, const Shape& shape) {
  std::uint32_t activeRows = shape.equations;
  for (std::uint32_t i = 0; i < shape.positions; ++i) {
    if (!BringPivot(rows, shape, i, activeRows)) continue;
    const double* pivotRow = rows[i];
    const long double pivot = pivotRow[i];
    for (std::uint32_t j = i + 1; j < shape.equations; ++j) {
      double* row = rows[j];
      if (row[i] == 0.0) continue;
      const double factor = StoreDouble(row[i] / pivot);
      row[i] = 0.0;
      SubtractMultiple(row, pivotRow, factor, i + 1, shape.cols);
    }
  }
  // Rows beyond the last position (more equations than columns) were never pivot rows.
  return std::min(activeRows, shape.positions);
}

// Zeros the pivot columns above the pivots, every row processed, even with a zero factor.
void BackwardPass(Rows rows, std::uint32_t activeRows, std::uint32_t cols) {
  // Once the step of pivot column a has run, that column is exactly +0 in rows 0 to a, and an
  // update there would leave +0 again; so later steps start at the first column not cleared.
  std::uint32_t updateFrom = activeRows;
  for (std::uint32_t a = activeRows; a-- > 0;) {
    const double* pivotRow = rows[a];
    if (pivotRow[a] == 0.0) {
      updateFrom = a;
      continue;
    }
    const long double pivot = pivotRow[a];
    for (std::uint32_t j = a; j-- > 0;) {
      double* row = rows[j];
      const double factor = StoreDouble(row[a] / pivot);
      row[a] = 0.0;
      SubtractMultiple(row, pivotRow, factor, updateFrom, cols);
    }
  }
}

// Scales each pivot row by the rounded reciprocal of its pivot, which becomes exactly 1.
void Normalise(Rows rows, std::uint32_t activeRows, std::uint32_t cols) {
  for (std::uint32_t j = 0; j < activeRows; ++j) {
    double* row = rows[j];
    if (row[j] == 0.0) continue;
    const long double q = StoreDouble(1.0L / row[j]);
    for (std::uint32_t k = activeRows; k < cols; ++k) row[k] = StoreDouble(q * row[k]);
    row[j] = 1.0;
  }
}

}  // namespace

bool Eliminate(CoefficientMatrix& matrix, std::uint32_t& equationCount, std::uint32_t columnCount) {
  const Shape shape{equationCount, columnCount, std::min(equationCount, columnCount)};
  Rows rows = matrix.rowArrays.data();
  const std::uint32_t activeRows = ForwardPass(rows, shape);
  BackwardPass(rows, activeRows, shape.cols);
  Normalise(rows, activeRows, shape.cols);
  return true;
}
