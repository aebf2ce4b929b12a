#include <flint/flint.h>
#include <flint/fmpz_vec.h>
#include <flint/ulong_extras.h>

#include <memory>
#include <vector>

#include "Tochno/ExactFlint.h"

namespace exact {

namespace {

// A modulo a few word primes above p, kept from the start: the lifting's digits are below p, so
// the size of A times them is known, and each step takes a few word-size products and the
// Chinese remainder theorem instead of a product of big numbers. Read only once made, so
// liftings on several threads share it.
class PrimeResidues {
 public:
  PrimeResidues(const fmpz_mat_t a, mp_limb_t p) {
    const slong n = fmpz_mat_nrows(a);
    const auto aBits = static_cast<flint_bitcnt_t>(FLINT_ABS(fmpz_mat_max_bits(a)));
    // |A y| < n 2^aBits p, signed, and every prime above p > 2^61.
    const flint_bitcnt_t bits = aBits + FLINT_BIT_COUNT(p) + FLINT_BIT_COUNT(n) + 2;
    mp_limb_t q = p;
    for (flint_bitcnt_t covered = 0; covered < bits; covered += FLINT_BIT_COUNT(p) - 1) {
      q = n_nextprime(q, 1);
      primes_.push_back(q);
    }
    aModQ_.reset(new nmod_mat_t[primes_.size()]);
    for (std::size_t i = 0; i < primes_.size(); ++i) nmod_mat_init(aModQ_[i], n, n, primes_[i]);
    fmpz_mat_multi_mod_ui(aModQ_.get(), Count(), a);
    fmpz_comb_init(comb_, primes_.data(), Count());
  }
  ~PrimeResidues() {
    fmpz_comb_clear(comb_);
    for (std::size_t i = 0; i < primes_.size(); ++i) nmod_mat_clear(aModQ_[i]);
  }
  PrimeResidues(const PrimeResidues&) = delete;
  PrimeResidues& operator=(const PrimeResidues&) = delete;

  slong Count() const { return static_cast<slong>(primes_.size()); }
  mp_limb_t Prime(slong i) const { return primes_[static_cast<std::size_t>(i)]; }
  const nmod_mat_struct* AModQ(slong i) const { return aModQ_[i]; }
  const fmpz_comb_struct* Comb() const { return comb_; }

 private:
  std::vector<mp_limb_t> primes_;
  std::unique_ptr<nmod_mat_t[]> aModQ_;
  fmpz_comb_t comb_;
};

// A vector of the library's numbers.
class IntegerVector {
 public:
  explicit IntegerVector(slong n) : n_(n), v_(_fmpz_vec_init(n)) {}
  ~IntegerVector() { _fmpz_vec_clear(v_, n_); }
  IntegerVector(const IntegerVector&) = delete;
  IntegerVector& operator=(const IntegerVector&) = delete;
  fmpz* Data() { return v_; }

 private:
  slong n_;
  fmpz* v_;
};

// A times the digits of one lifting: the product modulo each prime, then each entry recovered
// from its residues.
class DigitProduct {
 public:
  DigitProduct(const PrimeResidues& residues, slong n)
      : residues_(residues),
        n_(n),
        productModQ_(static_cast<std::size_t>(residues.Count() * n)),
        entry_(static_cast<std::size_t>(residues.Count())) {
    fmpz_comb_temp_init(temp_, residues.Comb());
  }
  ~DigitProduct() { fmpz_comb_temp_clear(temp_); }
  DigitProduct(const DigitProduct&) = delete;
  DigitProduct& operator=(const DigitProduct&) = delete;

  // product = A digit, for the digits below p.
  void Multiply(fmpz* product, const mp_limb_t* digit) {
    const slong count = residues_.Count();
    for (slong k = 0; k < count; ++k) {
      nmod_mat_mul_nmod_vec(productModQ_.data() + k * n_, residues_.AModQ(k), digit, n_);
    }
    for (slong i = 0; i < n_; ++i) {
      for (slong k = 0; k < count; ++k)
        entry_[static_cast<std::size_t>(k)] = productModQ_[static_cast<std::size_t>(k * n_ + i)];
      fmpz_multi_CRT_ui(product + i, entry_.data(), residues_.Comb(), temp_, 1);
    }
  }

 private:
  const PrimeResidues& residues_;
  const slong n_;
  std::vector<mp_limb_t> productModQ_;  // prime by prime
  std::vector<mp_limb_t> entry_;
  fmpz_comb_temp_t temp_;
};

// sum_k digits[k * stride] p^k for k of [0, count), by halves: each half's sum is formed once and
// the upper one multiplied by a power of p, so the big products are few and balanced.
// powers[l] is p^(2^l).
void SumDigits(fmpz_t sum, const mp_limb_t* digits, std::size_t stride, std::uint64_t count,
               const std::vector<Integer>& powers) {
  if (count == 1) {
    fmpz_set_ui(sum, digits[0]);
    return;
  }
  unsigned level = 0;
  while ((std::uint64_t{2} << level) < count) ++level;
  const std::uint64_t half = std::uint64_t{1} << level;
  Integer upper;
  SumDigits(sum, digits, stride, half, powers);
  SumDigits(upper.v, digits + half * stride, stride, count - half, powers);
  fmpz_addmul(sum, upper.v, powers[level].v);
}

// Dixon's lifting of one column: with x_k = A^-1 b mod p^k and the residue
// d_k = (b - A x_k) / p^k, the next digit y = A^-1 d_k mod p gives x_k+1 = x_k + y p^k and
// d_k+1 = (d_k - A y) / p. Once p^k is above twice the bound on numerators times denominators,
// x_k determines the rational solution. The digits are kept and summed at the end.
LiftResult LiftColumn(fmpq_mat_t x, const PrimeResidues& residues, const fmpz_mat_t b, slong col,
                      const nmod_mat_t ainv, mp_limb_t p, std::uint64_t liftBits,
                      LiftSteps& counted) {
  const slong n = fmpz_mat_nrows(b);
  const std::uint64_t steps = LiftStepsFor(liftBits, p);
  nmod_t modP;
  nmod_init(&modP, p);
  IntegerVector residue(n);
  IntegerVector product(n);
  for (slong i = 0; i < n; ++i) fmpz_set(residue.Data() + i, fmpz_mat_entry(b, i, col));
  std::vector<mp_limb_t> residueModP(static_cast<std::size_t>(n));
  std::vector<mp_limb_t> digits(static_cast<std::size_t>(steps * n));
  DigitProduct times(residues, n);
  for (std::uint64_t k = 0; k < steps; ++k) {
    mp_limb_t* digit = digits.data() + k * static_cast<std::size_t>(n);
    _fmpz_vec_get_nmod_vec(residueModP.data(), residue.Data(), n, modP);
    nmod_mat_mul_nmod_vec(digit, ainv, residueModP.data(), n);
    times.Multiply(product.Data(), digit);
    _fmpz_vec_sub(residue.Data(), residue.Data(), product.Data(), n);
    _fmpz_vec_scalar_divexact_ui(residue.Data(), residue.Data(), n, p);
    if (!counted.Step()) return LiftResult::kCancelled;
  }
  std::vector<Integer> powers(64);
  fmpz_set_ui(powers[0].v, p);
  for (std::size_t l = 1; l < powers.size() && (std::uint64_t{1} << l) < steps; ++l) {
    fmpz_mul(powers[l].v, powers[l - 1].v, powers[l - 1].v);
  }
  IntegerMatrix lifted(n, 1);
  for (slong i = 0; i < n; ++i) {
    SumDigits(fmpz_mat_entry(lifted.m, i, 0), digits.data() + i, static_cast<std::size_t>(n), steps,
              powers);
  }
  Integer modulus;
  fmpz_set_ui(modulus.v, p);
  fmpz_pow_ui(modulus.v, modulus.v, steps);
  RationalMatrix solved(n, 1);
  if (!fmpq_mat_set_fmpz_mat_mod_fmpz(solved.m, lifted.m, modulus.v)) return LiftResult::kFailed;
  for (slong i = 0; i < n; ++i)
    fmpq_swap(fmpq_mat_entry(x, i, col), fmpq_mat_entry(solved.m, i, 0));
  return LiftResult::kSolved;
}

}  // namespace

// Dixon's lifting: with x_k = A^-1 B mod p^k and the residue d_k = (B - A x_k) / p^k, the next
// digit y = A^-1 d_k mod p gives x_k+1 = x_k + y p^k and d_k+1 = (d_k - A y) / p. Once p^k is
// above twice the bound on numerators times denominators, x_k determines the rational solution.
std::uint64_t LiftStepsFor(std::uint64_t liftBits, mp_limb_t p) {
  // p^k is at least 2^(k (bits of p - 1)).
  const std::uint64_t stepBits = FLINT_BIT_COUNT(p) - 1;
  return (liftBits + stepBits - 1) / stepBits;
}

LiftResult LiftSolution(fmpq_mat_t x, const fmpz_mat_t a, const fmpz_mat_t b, const nmod_mat_t ainv,
                        mp_limb_t p, std::uint64_t liftBits, const ExactProgress& progress,
                        const ExactParallel& parallel, double from, double to) {
  const auto m = static_cast<std::uint32_t>(fmpz_mat_ncols(b));
  const PrimeResidues residues(a, p);
  LiftSteps counted(progress, LiftStepsFor(liftBits, p) * m, from, to);
  // Each column writes its own entries of x.
  std::vector<LiftResult> results(m, LiftResult::kSolved);
  auto lift = [&](std::uint32_t j) {
    results[j] = LiftColumn(x, residues, b, j, ainv, p, liftBits, counted);
  };
  if (parallel && m > 1) {
    // FLINT keeps a cache of numbers for each thread, which only the thread itself can give
    // back: a pool thread gives it back after each column, not at its end, when nobody would.
    parallel(m, [&](std::uint32_t j) {
      lift(j);
      flint_cleanup();
    });
  } else {
    for (std::uint32_t j = 0; j < m && !counted.Stopped(); ++j) lift(j);
  }
  if (counted.Stopped()) return LiftResult::kCancelled;
  for (const LiftResult result : results) {
    if (result != LiftResult::kSolved) return result;
  }
  return LiftResult::kSolved;
}

}  // namespace exact
