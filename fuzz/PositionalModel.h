// A model of the default method's reduction written apart from it, step by step from its rules:
// positional pivots (the diagonal when not exactly zero, else the first non-zero entry below,
// else the first to its right up to column N - 1), rows without a pivot moved to the end,
// quotients, products and differences in extended precision, each factor and stored entry
// rounded to a double, normalisation by the rounded reciprocal. Its stored values must equal
// Eliminate's bit for bit.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace oracle {

// N equation rows of C doubles and, after them, the index row.
using Rows = std::vector<std::vector<double>>;

inline double Rounded(long double value) {
  return static_cast<double>(value);
}

// row[k] - pivotRow[k] * factor for k from `from` on; false when a stored value overflowed.
inline bool Subtract(std::vector<double>& row, const std::vector<double>& pivotRow, double factor,
                     std::size_t from) {
  for (std::size_t k = from; k < row.size(); ++k) {
    const long double product = static_cast<long double>(pivotRow[k]) * factor;
    row[k] = Rounded(static_cast<long double>(row[k]) - product);
    if (std::isinf(row[k])) return false;
  }
  return true;
}

// Whether position i found a pivot, after the exchanges that bring it to (i, i).
inline bool FindPivot(Rows& m, std::uint32_t n, std::uint32_t i, std::uint32_t& active) {
  for (;;) {
    if (m[i][i] != 0) return true;
    for (std::uint32_t j = i + 1; j < n; ++j) {
      if (m[j][i] != 0) {
        std::swap(m[i], m[j]);
        return true;
      }
    }
    for (std::uint32_t k = i + 1; k < n; ++k) {
      if (m[i][k] != 0) {
        for (std::uint32_t r = 0; r <= n; ++r) std::swap(m[r][i], m[r][k]);
        return true;
      }
    }
    if (i >= active) return false;
    std::swap(m[i], m[active - 1]);
    --active;
  }
}

// Reduces m (N <= C); false when a stored value overflowed.
inline bool ReducePositionally(Rows& m, std::uint32_t n) {
  std::uint32_t active = n;
  for (std::uint32_t i = 0; i < n; ++i) {
    if (!FindPivot(m, n, i, active)) continue;
    for (std::uint32_t j = i + 1; j < n; ++j) {
      if (m[j][i] == 0) continue;
      const double factor = Rounded(static_cast<long double>(m[j][i]) / m[i][i]);
      m[j][i] = 0.0;
      if (!Subtract(m[j], m[i], factor, i + 1)) return false;
    }
  }
  for (std::uint32_t a = active; a-- > 0;) {
    if (m[a][a] == 0) continue;
    // Rows whose entry is already zero take a zero factor all the same.
    for (std::uint32_t j = a; j-- > 0;) {
      const double factor = Rounded(static_cast<long double>(m[j][a]) / m[a][a]);
      m[j][a] = 0.0;
      if (!Subtract(m[j], m[a], factor, a + 1)) return false;
    }
  }
  for (std::uint32_t j = 0; j < active; ++j) {
    if (m[j][j] == 0) continue;
    const double q = Rounded(1.0L / m[j][j]);
    for (std::size_t k = active; k < m[j].size(); ++k) {
      m[j][k] = Rounded(static_cast<long double>(q) * m[j][k]);
    }
    m[j][j] = 1.0;
  }
  return true;
}

}  // namespace oracle
