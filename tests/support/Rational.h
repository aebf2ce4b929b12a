// Exact fractions for test oracles: a numerator and a positive denominator in 128 bits, kept
// in lowest terms. An operation whose result does not fit throws std::overflow_error, so that
// an oracle never answers wrongly: the test that meets it fails instead.
#pragma once

#include <stdexcept>
#include <vector>

class Rational {
 public:
  using Int = __int128;

  Rational(long long n = 0) : num_(n), den_(1) {}  // NOLINT: integers are fractions
  Rational(Int num, Int den) : num_(num), den_(den) {
    if (den_ == 0) throw std::domain_error("division by zero");
    Reduce();
  }

  Int Num() const { return num_; }
  Int Den() const { return den_; }
  bool IsZero() const { return num_ == 0; }
  double ToDouble() const { return static_cast<double>(num_) / static_cast<double>(den_); }

  friend Rational operator+(const Rational& a, const Rational& b) {
    const Int g = Gcd(a.den_, b.den_);
    return Rational(Add(Mul(a.num_, b.den_ / g), Mul(b.num_, a.den_ / g)), Mul(a.den_ / g, b.den_));
  }
  friend Rational operator-(const Rational& a) { return Rational(-a.num_, a.den_); }
  friend Rational operator-(const Rational& a, const Rational& b) { return a + (-b); }
  friend Rational operator*(const Rational& a, const Rational& b) {
    // Cross-cancelled first, so that the products stay as small as the result.
    const Int g1 = Gcd(a.num_, b.den_);
    const Int g2 = Gcd(b.num_, a.den_);
    return Rational(Mul(a.num_ / g1, b.num_ / g2), Mul(a.den_ / g2, b.den_ / g1));
  }
  friend Rational operator/(const Rational& a, const Rational& b) {
    if (b.num_ == 0) throw std::domain_error("division by zero");
    return a * Rational(b.den_, b.num_);
  }
  friend bool operator==(const Rational& a, const Rational& b) {
    return a.num_ == b.num_ && a.den_ == b.den_;
  }

 private:
  static Int Abs(Int v) { return v < 0 ? -v : v; }
  static Int Gcd(Int a, Int b) {
    a = Abs(a);
    b = Abs(b);
    while (b != 0) {
      const Int t = a % b;
      a = b;
      b = t;
    }
    return a == 0 ? 1 : a;
  }
  static Int Mul(Int a, Int b) {
    Int out;
    if (__builtin_mul_overflow(a, b, &out)) throw std::overflow_error("rational overflow");
    return out;
  }
  static Int Add(Int a, Int b) {
    Int out;
    if (__builtin_add_overflow(a, b, &out)) throw std::overflow_error("rational overflow");
    return out;
  }
  void Reduce() {
    if (den_ < 0) {
      num_ = -num_;
      den_ = -den_;
    }
    const Int g = Gcd(num_, den_);
    num_ /= g;
    den_ /= g;
  }

  Int num_;
  Int den_;
};

using RationalMatrix = std::vector<std::vector<Rational>>;

// The reduced row-echelon form of m over its first cols columns (pivot columns chosen from the
// left, rows without a pivot last), in place; returns the pivot columns.
inline std::vector<std::size_t> ReduceExactly(RationalMatrix& m, std::size_t cols) {
  std::vector<std::size_t> pivots;
  std::size_t r = 0;
  for (std::size_t c = 0; c < cols && r < m.size(); ++c) {
    std::size_t k = r;
    while (k < m.size() && m[k][c].IsZero()) ++k;
    if (k == m.size()) continue;
    std::swap(m[r], m[k]);
    const Rational p = m[r][c];
    for (Rational& v : m[r]) v = v / p;
    for (std::size_t i = 0; i < m.size(); ++i) {
      if (i == r || m[i][c].IsZero()) continue;
      const Rational f = m[i][c];
      for (std::size_t j = 0; j < m[i].size(); ++j) m[i][j] = m[i][j] - f * m[r][j];
    }
    pivots.push_back(c);
    ++r;
  }
  return pivots;
}
