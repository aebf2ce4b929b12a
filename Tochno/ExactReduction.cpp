#include "Tochno/ExactReduction.h"

#include <flint/ulong_extras.h>

#include <random>

#include "Tochno/ExactFlint.h"
#include "platform/Cp1251.h"
#include "platform/Exception.h"

namespace exact {

namespace {

constexpr auto kUncertified =
    cp1251::FromUtf8("Точное решение не прошло проверку ни с одним из простых модулей.");
// Primes tried before giving up: an unlucky one is rare, and random ones are not unlucky by
// design of the input.
constexpr int kPrimeAttempts = 20;
constexpr unsigned kPrimeBits = 62;  // residues stay small numbers of the library

// Progress marks of the steps: the rank profile, the whole numbers, the lifting, the checks.
constexpr double kProfiled = 0.05;
constexpr double kBuilt = 0.1;
constexpr double kLifted = 0.9;

enum class Attempt : std::uint8_t { kCertified, kCancelled, kUnluckyPrime, kOverflow };

bool Continue(const ExactProgress& progress, double done) {
  return !progress || progress(done);
}

// Rows and columns picked out of m into a new matrix.
void Pick(fmpz_mat_t out, const fmpz_mat_t m, const std::vector<std::uint32_t>& rows,
          const std::vector<std::uint32_t>& cols) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t j = 0; j < cols.size(); ++j) {
      fmpz_set(fmpz_mat_entry(out, i, j), fmpz_mat_entry(m, rows[i], cols[j]));
    }
  }
}

std::vector<std::uint32_t> Complement(const std::vector<std::uint32_t>& sorted, std::uint32_t n) {
  std::vector<std::uint32_t> rest;
  std::size_t k = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    if (k < sorted.size() && sorted[k] == i) {
      ++k;
    } else {
      rest.push_back(i);
    }
  }
  return rest;
}

// The system as whole numbers, row by row scaled.
void BuildIntegers(fmpz_mat_t m, const ExactInput& input, const RowScales& scales) {
  for (std::uint32_t i = 0; i < input.equations; ++i) {
    for (std::uint32_t j = 0; j < input.cols; ++j) {
      SetScaledEntry(fmpz_mat_entry(m, i, j), input.entries[std::size_t{i} * input.cols + j],
                     scales.scale[i]);
    }
  }
}

// The reduced form's rows over the profile: pivot block times num equals den times the other
// columns, and no value stands left of its row's pivot.
bool SolvesBlock(const fmpz_mat_t a, const fmpz_mat_t b, const fmpz_mat_t num, const fmpz_t den,
                 const std::vector<std::uint32_t>& pivots, const std::vector<std::uint32_t>& rest) {
  IntegerMatrix left(fmpz_mat_nrows(a), fmpz_mat_ncols(b));
  IntegerMatrix right(fmpz_mat_nrows(b), fmpz_mat_ncols(b));
  fmpz_mat_mul(left.m, a, num);
  fmpz_mat_scalar_mul_fmpz(right.m, b, den);
  if (!fmpz_mat_equal(left.m, right.m)) return false;
  for (std::size_t i = 0; i < pivots.size(); ++i) {
    for (std::size_t c = 0; c < rest.size() && rest[c] < pivots[i]; ++c) {
      if (!fmpz_is_zero(fmpz_mat_entry(num, i, c))) return false;
    }
  }
  return true;
}

// Every equation off the profile must be the combination of the profile's rows that its
// coefficients imply; its right-hand side may differ, and then it contradicts them. False when
// a coefficient differs: the profile was wrong.
bool ChecksOtherRows(const fmpz_mat_t m, const RankProfile& profile,
                     const std::vector<std::uint32_t>& rest, const fmpz_mat_t num, const fmpz_t den,
                     std::vector<std::uint32_t>& contradictions) {
  const std::vector<std::uint32_t> others =
      Complement(profile.rows, static_cast<std::uint32_t>(fmpz_mat_nrows(m)));
  if (others.empty()) return true;
  const auto q = static_cast<slong>(others.size());
  IntegerMatrix atPivots(q, static_cast<slong>(profile.cols.size()));
  IntegerMatrix atRest(q, static_cast<slong>(rest.size()));
  IntegerMatrix implied(q, static_cast<slong>(rest.size()));
  Pick(atPivots.m, m, others, profile.cols);
  Pick(atRest.m, m, others, rest);
  fmpz_mat_scalar_mul_fmpz(atRest.m, atRest.m, den);
  if (!profile.cols.empty()) fmpz_mat_mul(implied.m, atPivots.m, num);
  const std::size_t rhs = rest.size() - 1;
  for (slong k = 0; k < q; ++k) {
    for (std::size_t c = 0; c < rest.size(); ++c) {
      if (fmpz_equal(fmpz_mat_entry(atRest.m, k, c), fmpz_mat_entry(implied.m, k, c))) continue;
      if (c != rhs) return false;
      contradictions.push_back(others[static_cast<std::size_t>(k)]);
    }
  }
  return true;
}

// Writes entry (i, j) of the reduced form; false when it overflows a double.
bool Put(ExactOutcome& out, std::uint32_t cols, std::uint32_t i, std::uint32_t j, const fmpq_t q) {
  const std::size_t at = std::size_t{i} * cols + j;
  if (!NearestDouble(out.values[at], q)) {
    out.overflowRow = i;
    out.overflowCol = j;
    return false;
  }
  out.fractions[at] = ShortFraction(q);
  return true;
}

// The reduced form: the profile's rows with 1 at their pivots and the solution elsewhere; with
// a contradiction the right-hand side is 0 in them and 1 in the row after.
bool WriteReduced(ExactOutcome& out, const ExactInput& input, const RankProfile& profile,
                  const std::vector<std::uint32_t>& rest, const fmpq_mat_t x) {
  const bool contradicts = !out.contradictions.empty();
  const std::uint32_t rhs = input.cols - 1;
  fmpq_t one;
  fmpq_init(one);
  fmpq_one(one);
  bool fits = true;
  for (std::uint32_t i = 0; i < profile.cols.size() && fits; ++i) {
    fits = Put(out, input.cols, i, profile.cols[i], one);
    for (std::size_t c = 0; c < rest.size() && fits; ++c) {
      if (contradicts && rest[c] == rhs) continue;
      fits = Put(out, input.cols, i, rest[c], fmpq_mat_entry(x, i, c));
    }
  }
  if (contradicts && fits) {
    fits = Put(out, input.cols, static_cast<std::uint32_t>(profile.cols.size()), rhs, one);
  }
  fmpq_clear(one);
  return fits;
}

Attempt SolveOnProfile(ExactOutcome& out, const ExactInput& input, const RowScales& scales,
                       const RankProfile& profile, mp_limb_t p, std::uint64_t liftBits,
                       const ExactProgress& progress, const ExactParallel& parallel) {
  const auto rank = static_cast<slong>(profile.rows.size());
  const std::vector<std::uint32_t> rest = Complement(profile.cols, input.cols);
  const auto m = static_cast<slong>(rest.size());
  IntegerMatrix whole(input.equations, input.cols);
  BuildIntegers(whole.m, input, scales);
  if (!Continue(progress, kBuilt)) return Attempt::kCancelled;
  IntegerMatrix a(rank, rank);
  IntegerMatrix b(rank, m);
  Pick(a.m, whole.m, profile.rows, profile.cols);
  Pick(b.m, whole.m, profile.rows, rest);
  RationalMatrix x(rank, m);
  if (rank > 0) {
    ModularMatrix aModP(rank, rank, p);
    ModularMatrix inverse(rank, rank, p);
    fmpz_mat_get_nmod_mat(aModP.m, a.m);
    if (!nmod_mat_inv(inverse.m, aModP.m)) return Attempt::kUnluckyPrime;
    const LiftResult lifted =
        LiftSolution(x.m, a.m, b.m, inverse.m, p, liftBits, progress, parallel, kBuilt, kLifted);
    if (lifted == LiftResult::kCancelled) return Attempt::kCancelled;
    if (lifted == LiftResult::kFailed) return Attempt::kUnluckyPrime;
  }
  IntegerMatrix num(rank, m);
  Integer den;
  fmpz_one(den.v);
  if (rank > 0) fmpq_mat_get_fmpz_mat_matwise(num.m, den.v, x.m);
  if (rank > 0 && !SolvesBlock(a.m, b.m, num.m, den.v, profile.cols, rest)) {
    return Attempt::kUnluckyPrime;
  }
  out.contradictions.clear();
  if (!ChecksOtherRows(whole.m, profile, rest, num.m, den.v, out.contradictions)) {
    return Attempt::kUnluckyPrime;
  }
  if (!WriteReduced(out, input, profile, rest, x.m)) return Attempt::kOverflow;
  out.pivotCols = profile.cols;
  return Attempt::kCertified;
}

}  // namespace

}  // namespace exact

bool ExactMethodAvailable() {
  return true;
}

ExactOutcome ReduceExactly(const ExactInput& input, const ExactProgress& progress,
                           const ExactParallel& parallel) {
  using namespace exact;
  ExactOutcome out;
  const std::size_t entries = std::size_t{input.equations} * input.cols;
  out.values.assign(entries, 0.0);
  out.fractions.assign(entries, std::string());
  if (entries == 0) return out;
  const RowScales scales = ScaleRows(input);
  std::mt19937_64 random(std::random_device{}());
  mp_limb_t p = n_nextprime(UWORD(1) << (kPrimeBits - 1), 1);
  for (int attempt = 0; attempt < kPrimeAttempts; ++attempt) {
    const RankProfile profile = ProfileModulo(input, scales, p);
    const SolveSize size = EstimateSolve(input, scales, profile);
    out.neededBytes = size.bytes;
    if (size.bytes > kExactMemoryLimit) {
      out.status = ExactStatus::kTooLarge;
      return out;
    }
    if (!Continue(progress, kProfiled)) {
      out.status = ExactStatus::kCancelled;
      return out;
    }
    switch (SolveOnProfile(out, input, scales, profile, p, size.liftBits, progress, parallel)) {
      case Attempt::kCertified:
        return out;
      case Attempt::kCancelled:
        out.status = ExactStatus::kCancelled;
        return out;
      case Attempt::kOverflow:
        out.status = ExactStatus::kOverflow;
        return out;
      case Attempt::kUnluckyPrime:
        break;
    }
    // The next one at random, so that no input can be made unlucky for all of them.
    out.values.assign(entries, 0.0);
    out.fractions.assign(entries, std::string());
    p = n_nextprime((UWORD(1) << (kPrimeBits - 1)) | (random() >> (64 - kPrimeBits + 1)), 1);
  }
  throw Exception(kUncertified.str());
}
