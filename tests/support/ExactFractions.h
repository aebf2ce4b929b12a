// Exact fractions of any size (GMP's mpq) for the oracles of the answers after a verdict: the
// reduced row-echelon form, the general solution and the least-norm least-squares solution of
// a system of doubles, each double taken at its exact value. Only in the tests.
#pragma once

#include <gmp.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Fraction {
 public:
  Fraction() { mpq_init(q_); }
  explicit Fraction(double v) : Fraction() { mpq_set_d(q_, v); }
  // n / d, d not 0. Through the decimal texts: GMP's own integer setters take a long, which
  // holds 32 bits only on Windows.
  Fraction(long long n, long long d) : Fraction() {
    mpq_set_str(q_, (std::to_string(n) + "/" + std::to_string(d)).c_str(), 10);
    mpq_canonicalize(q_);
  }
  Fraction(const Fraction& o) : Fraction() { mpq_set(q_, o.q_); }
  Fraction& operator=(const Fraction& o) {
    mpq_set(q_, o.q_);
    return *this;
  }
  ~Fraction() { mpq_clear(q_); }

  friend Fraction operator+(const Fraction& a, const Fraction& b) { return Apply(mpq_add, a, b); }
  friend Fraction operator-(const Fraction& a, const Fraction& b) { return Apply(mpq_sub, a, b); }
  friend Fraction operator*(const Fraction& a, const Fraction& b) { return Apply(mpq_mul, a, b); }
  friend Fraction operator/(const Fraction& a, const Fraction& b) { return Apply(mpq_div, a, b); }
  friend bool operator==(const Fraction& a, const Fraction& b) { return mpq_equal(a.q_, b.q_); }
  bool IsZero() const { return mpq_sgn(q_) == 0; }
  // The nearest double, for comparisons with a tolerance.
  double ToDouble() const { return mpq_get_d(q_); }

 private:
  static Fraction Apply(void (*op)(mpq_ptr, mpq_srcptr, mpq_srcptr), const Fraction& a,
                        const Fraction& b) {
    Fraction out;
    op(out.q_, a.q_, b.q_);
    return out;
  }
  mpq_t q_;
};

using FractionMatrix = std::vector<std::vector<Fraction>>;

// The matrix of doubles (rows of equal length) at their exact values.
inline FractionMatrix ExactOf(const std::vector<std::vector<double>>& rows) {
  FractionMatrix out;
  for (const auto& row : rows) {
    std::vector<Fraction> line;
    for (const double v : row) line.emplace_back(v);
    out.push_back(std::move(line));
  }
  return out;
}

// Reduces m in place to reduced row-echelon form over its first cols columns (the others are
// carried along) and returns the pivot columns.
inline std::vector<std::uint32_t> ReduceExactly(FractionMatrix& m, std::uint32_t cols) {
  std::vector<std::uint32_t> pivots;
  std::size_t rank = 0;
  for (std::uint32_t c = 0; c < cols && rank < m.size(); ++c) {
    std::size_t p = rank;
    while (p < m.size() && m[p][c].IsZero()) ++p;
    if (p == m.size()) continue;
    std::swap(m[p], m[rank]);
    const Fraction pivot = m[rank][c];
    for (auto& v : m[rank]) v = v / pivot;
    for (std::size_t i = 0; i < m.size(); ++i) {
      if (i == rank || m[i][c].IsZero()) continue;
      const Fraction factor = m[i][c];
      for (std::size_t k = 0; k < m[i].size(); ++k) m[i][k] = m[i][k] - factor * m[rank][k];
    }
    pivots.push_back(c);
    ++rank;
  }
  return pivots;
}

// The solution of the regular square system m z = rhs.
inline std::vector<Fraction> SolveRegular(FractionMatrix m, const std::vector<Fraction>& rhs) {
  const auto n = static_cast<std::uint32_t>(m.size());
  for (std::uint32_t i = 0; i < n; ++i) m[i].push_back(rhs[i]);
  ReduceExactly(m, n);
  std::vector<Fraction> z;
  for (std::uint32_t i = 0; i < n; ++i) z.push_back(m[i][n]);
  return z;
}

// The least-norm least-squares solution of A x = b (system: rows of A with b last). With A =
// C F, C the pivot columns of A and F the nonzero rows of its reduced form, the solution is
// F^T (F F^T)^-1 (C^T C)^-1 C^T b.
inline std::vector<Fraction> ExactLeastNorm(const FractionMatrix& system) {
  const auto n = static_cast<std::uint32_t>(system[0].size() - 1);
  FractionMatrix reduced = system;
  const std::vector<std::uint32_t> pivots = ReduceExactly(reduced, n);
  const std::size_t r = pivots.size();
  std::vector<Fraction> x(n);
  if (r == 0) return x;
  FractionMatrix gramC(r, std::vector<Fraction>(r));
  std::vector<Fraction> ctb(r);
  for (std::size_t k = 0; k < r; ++k) {
    for (std::size_t l = 0; l < r; ++l) {
      for (const auto& row : system) gramC[k][l] = gramC[k][l] + row[pivots[k]] * row[pivots[l]];
    }
    for (const auto& row : system) ctb[k] = ctb[k] + row[pivots[k]] * row[n];
  }
  const std::vector<Fraction> u = SolveRegular(gramC, ctb);
  FractionMatrix gramF(r, std::vector<Fraction>(r));
  for (std::size_t k = 0; k < r; ++k) {
    for (std::size_t l = 0; l < r; ++l) {
      for (std::uint32_t j = 0; j < n; ++j) {
        gramF[k][l] = gramF[k][l] + reduced[k][j] * reduced[l][j];
      }
    }
  }
  const std::vector<Fraction> w = SolveRegular(gramF, u);
  for (std::uint32_t j = 0; j < n; ++j) {
    for (std::size_t k = 0; k < r; ++k) x[j] = x[j] + reduced[k][j] * w[k];
  }
  return x;
}
