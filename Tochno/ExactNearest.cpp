#include <flint/fmpq.h>
#include <mpfr.h>

#include <cfloat>
#include <cmath>

#include "Tochno/ExactFlint.h"

namespace exact {

namespace {

constexpr long kSubnormalScale = 1074;        // 2^-1074 is the least subnormal
constexpr long kLeastNormalExponent = -1021;  // MPFR's exponent of 2^-1022 (mantissa in [1/2, 1))
constexpr long kOverflowExponent = 1024;      // MPFR's exponent of the numbers below 2^1024

// The nearest multiple of 2^-1074 to the tiny q, ties to even: rounding once, at the bits a
// subnormal keeps, instead of to 53 bits first.
double NearestSubnormal(const fmpq_t q) {
  Integer scaled;
  Integer quotient;
  Integer remainder;
  fmpz_abs(scaled.v, fmpq_numref(q));
  fmpz_mul_2exp(scaled.v, scaled.v, kSubnormalScale);
  fmpz_fdiv_qr(quotient.v, remainder.v, scaled.v, fmpq_denref(q));
  fmpz_mul_2exp(remainder.v, remainder.v, 1);
  const int half = fmpz_cmp(remainder.v, fmpq_denref(q));
  if (half > 0 || (half == 0 && fmpz_is_odd(quotient.v))) fmpz_add_ui(quotient.v, quotient.v, 1);
  const double magnitude =
      std::ldexp(static_cast<double>(fmpz_get_ui(quotient.v)), static_cast<int>(-kSubnormalScale));
  return fmpz_sgn(fmpq_numref(q)) < 0 ? -magnitude : magnitude;
}

}  // namespace

bool NearestDouble(double& value, const fmpq_t q) {
  if (fmpq_is_zero(q)) {
    value = 0.0;
    return true;
  }
  mpfr_t rounded;
  mpfr_init2(rounded, DBL_MANT_DIG);
  fmpq_get_mpfr(rounded, q, MPFR_RNDN);
  const long exponent = mpfr_get_exp(rounded);
  // Beyond 2^1024 once rounded to 53 bits is beyond the largest double.
  bool fits = exponent <= kOverflowExponent;
  if (fits) {
    value = exponent < kLeastNormalExponent ? NearestSubnormal(q) : mpfr_get_d(rounded, MPFR_RNDN);
    fits = std::isfinite(value);
  }
  mpfr_clear(rounded);
  return fits;
}

std::string ShortFraction(const fmpq_t q) {
  if (fmpq_is_zero(q)) return {};
  Integer limit;
  fmpz_set_ui(limit.v, 10);
  fmpz_pow_ui(limit.v, limit.v, kShortFractionDigits);
  if (fmpz_cmpabs(fmpq_numref(q), limit.v) >= 0 || fmpz_cmp(fmpq_denref(q), limit.v) >= 0) {
    return {};
  }
  std::string text = std::to_string(fmpz_get_si(fmpq_numref(q)));
  if (!fmpz_is_one(fmpq_denref(q))) text += "/" + std::to_string(fmpz_get_si(fmpq_denref(q)));
  return text;
}

}  // namespace exact
