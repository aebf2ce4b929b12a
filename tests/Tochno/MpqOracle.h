// The exact method's oracle: plain Gauss-Jordan elimination over GMP's rationals, apart from
// the library the method is built on.
#pragma once

#include <gmp.h>
#include <mpfr.h>

#include <cstdint>
#include <string>
#include <vector>

// A rational of any size, in lowest terms.
class Q {
 public:
  Q() { mpq_init(q_); }
  explicit Q(long n, unsigned long d = 1) : Q() {
    mpq_set_si(q_, n, d);
    mpq_canonicalize(q_);
  }
  Q(const Q& o) : Q() { mpq_set(q_, o.q_); }
  Q& operator=(const Q& o) {
    mpq_set(q_, o.q_);
    return *this;
  }
  ~Q() { mpq_clear(q_); }

  friend Q operator-(const Q& a, const Q& b) { return Apply(mpq_sub, a, b); }
  friend Q operator*(const Q& a, const Q& b) { return Apply(mpq_mul, a, b); }
  friend Q operator/(const Q& a, const Q& b) { return Apply(mpq_div, a, b); }
  bool IsZero() const { return mpq_sgn(q_) == 0; }
  mpq_srcptr Get() const { return q_; }
  mpq_ptr Get() { return q_; }
  // "p" or "p/q" when both have fewer than digits + 1 digits; "" for zero or a longer one.
  std::string ShortText(unsigned digits) const {
    if (IsZero()) return {};
    mpz_t limit;
    mpz_init(limit);
    mpz_ui_pow_ui(limit, 10, digits);
    const bool fits = mpz_cmpabs(mpq_numref(q_), limit) < 0 && mpz_cmp(mpq_denref(q_), limit) < 0;
    mpz_clear(limit);
    if (!fits) return {};
    std::string text = Digits(mpq_numref(q_));
    if (mpz_cmp_ui(mpq_denref(q_), 1) != 0) text += "/" + Digits(mpq_denref(q_));
    return text;
  }

 private:
  static std::string Digits(mpz_srcptr z) {
    std::string text(mpz_sizeinbase(z, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, z);
    text.resize(text.find('\0'));
    return text;
  }
  static Q Apply(void (*op)(mpq_ptr, mpq_srcptr, mpq_srcptr), const Q& a, const Q& b) {
    Q out;
    op(out.q_, a.q_, b.q_);
    return out;
  }
  mpq_t q_;
};

using QMatrix = std::vector<std::vector<Q>>;

// A number text of the grid ("-1,5e-3") as the rational it writes.
inline Q QOfText(const std::string& text) {
  std::string mantissa = text;
  long exponent = 0;
  const std::size_t letter = text.find_first_of("eE");
  if (letter != std::string::npos) {
    mantissa = text.substr(0, letter);
    exponent = std::stol(text.substr(letter + 1));
  }
  const std::size_t separator = mantissa.find_first_of(",.");
  if (separator != std::string::npos) {
    exponent -= static_cast<long>(mantissa.size() - separator - 1);
    mantissa.erase(separator, 1);
  }
  Q value;
  mpz_set_str(mpq_numref(value.Get()), mantissa.c_str(), 10);
  mpz_t power;
  mpz_init(power);
  mpz_ui_pow_ui(power, 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
  if (exponent < 0) mpz_set(mpq_denref(value.Get()), power);
  if (exponent > 0) mpz_mul(mpq_numref(value.Get()), mpq_numref(value.Get()), power);
  mpz_clear(power);
  mpq_canonicalize(value.Get());
  return value;
}

// The reduced row-echelon form of m, columns taken from the left.
inline QMatrix ReducedRowEchelon(QMatrix m) {
  std::size_t rank = 0;
  const std::size_t cols = m.empty() ? 0 : m[0].size();
  for (std::size_t j = 0; j < cols && rank < m.size(); ++j) {
    std::size_t pivot = rank;
    while (pivot < m.size() && m[pivot][j].IsZero()) ++pivot;
    if (pivot == m.size()) continue;
    std::swap(m[rank], m[pivot]);
    const Q scale = m[rank][j];
    for (Q& v : m[rank]) v = v / scale;
    for (std::size_t i = 0; i < m.size(); ++i) {
      if (i == rank || m[i][j].IsZero()) continue;
      const Q factor = m[i][j];
      for (std::size_t k = 0; k < cols; ++k) m[i][k] = m[i][k] - factor * m[rank][k];
    }
    ++rank;
  }
  return m;
}

// The equations whose coefficients reduce to zero against the independent ones before them
// while their right-hand side does not.
inline std::vector<std::uint32_t> Contradictions(const QMatrix& m) {
  QMatrix basis;
  std::vector<std::size_t> leads;
  std::vector<std::uint32_t> found;
  for (std::size_t i = 0; i < m.size(); ++i) {
    std::vector<Q> row = m[i];
    const std::size_t unknowns = row.size() - 1;
    for (std::size_t b = 0; b < basis.size(); ++b) {
      const Q factor = row[leads[b]] / basis[b][leads[b]];
      for (std::size_t k = 0; k < row.size(); ++k) row[k] = row[k] - factor * basis[b][k];
    }
    std::size_t lead = 0;
    while (lead < unknowns && row[lead].IsZero()) ++lead;
    if (lead < unknowns) {
      basis.push_back(row);
      leads.push_back(lead);
    } else if (!row[unknowns].IsZero()) {
      found.push_back(static_cast<std::uint32_t>(i));
    }
  }
  return found;
}

// The double nearest to q, by MPFR in the exponent range of the doubles, so that a subnormal is
// rounded once.
inline double NearestOf(const Q& q) {
  const mpfr_exp_t emin = mpfr_get_emin();
  const mpfr_exp_t emax = mpfr_get_emax();
  mpfr_set_emin(-1073);
  mpfr_set_emax(1024);
  mpfr_t r;
  mpfr_init2(r, 53);
  const int inexact = mpfr_set_q(r, q.Get(), MPFR_RNDN);
  mpfr_subnormalize(r, inexact, MPFR_RNDN);
  const double d = mpfr_get_d(r, MPFR_RNDN);
  mpfr_clear(r);
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  return d;
}
