#include <flint/ulong_extras.h>

#include <algorithm>
#include <cmath>

#include "Tochno/ExactFlint.h"

namespace exact {

namespace {

constexpr double kBitsPerDigit = 3.3219280948873623;  // log2(10)
// What a big entry costs beyond its digits: the library's number and its limb array.
constexpr std::uint64_t kEntryBytes = 32;

std::uint32_t DigitBits(std::int64_t digits) {
  return static_cast<std::uint32_t>(std::ceil(static_cast<double>(digits) * kBitsPerDigit)) + 1;
}

mp_limb_t DecimalModulo(const ExactDecimal& decimal, std::int32_t scale, nmod_t mod) {
  mp_limb_t value = 0;
  for (const char digit : decimal.digits) {
    value = nmod_add(nmod_mul(value, 10, mod), static_cast<mp_limb_t>(digit - '0'), mod);
  }
  const auto power = static_cast<mp_limb_t>(decimal.exponent + scale);
  value = nmod_mul(value, n_powmod2_preinv(10, power, mod.n, mod.ninv), mod);
  return decimal.negative ? nmod_neg(value, mod) : value;
}

// The columns where the pivots of the reduced form of m stand (m is reduced in place).
std::vector<std::uint32_t> PivotColumns(nmod_mat_t m) {
  const slong rank = nmod_mat_rref(m);
  std::vector<std::uint32_t> cols;
  slong j = 0;
  for (slong i = 0; i < rank; ++i) {
    while (nmod_mat_entry(m, i, j) == 0) ++j;
    cols.push_back(static_cast<std::uint32_t>(j));
  }
  return cols;
}

}  // namespace

RowScales ScaleRows(const ExactInput& input) {
  RowScales scales;
  scales.scale.assign(input.equations, 0);
  scales.bits.assign(input.equations, 0);
  for (std::uint32_t i = 0; i < input.equations; ++i) {
    const ExactDecimal* row = input.entries.data() + std::size_t{i} * input.cols;
    bool any = false;
    std::int32_t least = 0;
    for (std::uint32_t j = 0; j < input.cols; ++j) {
      if (row[j].IsZero()) continue;
      least = any ? std::min(least, row[j].exponent) : row[j].exponent;
      any = true;
    }
    scales.scale[i] = -least;
    for (std::uint32_t j = 0; j < input.cols; ++j) {
      if (row[j].IsZero()) continue;
      const std::int64_t digits =
          static_cast<std::int64_t>(row[j].digits.size()) + row[j].exponent - least;
      scales.bits[i] = std::max(scales.bits[i], DigitBits(digits));
    }
  }
  return scales;
}

void SetScaledEntry(fmpz_t entry, const ExactDecimal& decimal, std::int32_t scale) {
  if (decimal.IsZero()) {
    fmpz_zero(entry);
    return;
  }
  fmpz_set_str(entry, decimal.digits.c_str(), 10);
  const std::int32_t power = decimal.exponent + scale;
  if (power > 0) {
    Integer ten;
    fmpz_set_ui(ten.v, 10);
    fmpz_pow_ui(ten.v, ten.v, static_cast<ulong>(power));
    fmpz_mul(entry, entry, ten.v);
  }
  if (decimal.negative) fmpz_neg(entry, entry);
}

RankProfile ProfileModulo(const ExactInput& input, const RowScales& scales, mp_limb_t p) {
  const std::uint32_t unknowns = input.cols - 1;
  RankProfile profile;
  if (unknowns == 0 || input.equations == 0) return profile;
  nmod_t mod;
  nmod_init(&mod, p);
  ModularMatrix coefficients(input.equations, unknowns, p);
  for (std::uint32_t i = 0; i < input.equations; ++i) {
    for (std::uint32_t j = 0; j < unknowns; ++j) {
      const ExactDecimal& decimal = input.entries[std::size_t{i} * input.cols + j];
      nmod_mat_entry(coefficients.m, i, j) =
          decimal.IsZero() ? 0 : DecimalModulo(decimal, scales.scale[i], mod);
    }
  }
  // The first independent rows are the pivot columns of the transpose.
  ModularMatrix transposed(unknowns, input.equations, p);
  nmod_mat_transpose(transposed.m, coefficients.m);
  profile.cols = PivotColumns(coefficients.m);
  profile.rows = PivotColumns(transposed.m);
  return profile;
}

SolveSize EstimateSolve(const ExactInput& input, const RowScales& scales,
                        const RankProfile& profile) {
  std::uint64_t inputBytes = 0;
  for (std::uint32_t i = 0; i < input.equations; ++i) {
    inputBytes += std::uint64_t{input.cols} * (scales.bits[i] / 8 + kEntryBytes);
  }
  // Numerators and denominators are minors of the profile's rows, each below the product of
  // the rows' Euclidean lengths: 2^bits times sqrt(cols) at most.
  const double rowSlack = 0.5 * std::log2(static_cast<double>(input.cols));
  double minorBits = 1;
  for (const std::uint32_t i : profile.rows) minorBits += scales.bits[i] + rowSlack;
  SolveSize size;
  // Reconstruction needs a modulus above 2 N D.
  size.liftBits = 2 * static_cast<std::uint64_t>(std::ceil(minorBits)) + 2;
  const std::uint64_t rank = profile.rows.size();
  const std::uint64_t rest = input.cols - rank;
  const std::uint64_t bigEntry = size.liftBits / 8 + kEntryBytes;
  // The input twice (the equations and the pivot block's copy), the lifted solution, its
  // reconstruction and its numerators, with the products that check them, and the residues
  // modulo p.
  size.bytes = 2 * inputBytes + (5 * rank + (input.equations - rank)) * rest * bigEntry +
               std::uint64_t{input.equations} * input.cols * 3 * sizeof(mp_limb_t) +
               4 * rank * rank * sizeof(mp_limb_t);
  return size;
}

}  // namespace exact
