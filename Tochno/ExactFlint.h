// What the exact method's files share behind its interface: owners of the library's objects,
// and the steps of the reduction.
#pragma once

#include <flint/fmpq.h>
#include <flint/fmpq_mat.h>
#include <flint/fmpz.h>
#include <flint/fmpz_mat.h>
#include <flint/nmod_mat.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "Tochno/ExactReduction.h"

namespace exact {

// Owners that clear what they initialise.
struct Integer {
  fmpz_t v;
  Integer() { fmpz_init(v); }
  ~Integer() { fmpz_clear(v); }
  Integer(const Integer&) = delete;
  Integer& operator=(const Integer&) = delete;
};
struct IntegerMatrix {
  fmpz_mat_t m;
  IntegerMatrix(std::int64_t rows, std::int64_t cols) { fmpz_mat_init(m, rows, cols); }
  ~IntegerMatrix() { fmpz_mat_clear(m); }
  IntegerMatrix(const IntegerMatrix&) = delete;
  IntegerMatrix& operator=(const IntegerMatrix&) = delete;
};
struct ModularMatrix {
  nmod_mat_t m;
  ModularMatrix(std::int64_t rows, std::int64_t cols, mp_limb_t p) {
    nmod_mat_init(m, rows, cols, p);
  }
  ~ModularMatrix() { nmod_mat_clear(m); }
  ModularMatrix(const ModularMatrix&) = delete;
  ModularMatrix& operator=(const ModularMatrix&) = delete;
};
struct RationalMatrix {
  fmpq_mat_t m;
  RationalMatrix(std::int64_t rows, std::int64_t cols) { fmpq_mat_init(m, rows, cols); }
  ~RationalMatrix() { fmpq_mat_clear(m); }
  RationalMatrix(const RationalMatrix&) = delete;
  RationalMatrix& operator=(const RationalMatrix&) = delete;
};

// Each equation as whole numbers: its decimals times 10^scale[i], the least power that makes
// them all whole (it may be negative, dividing out a common power of ten). Multiplying an
// equation by a number changes neither its solutions nor the reduced form.
struct RowScales {
  std::vector<std::int32_t> scale;
  std::vector<std::uint32_t> bits;  // a bound on the bits of the row's largest whole entry
};
RowScales ScaleRows(const ExactInput& input);

// The entry of row i, column j as that whole number.
void SetScaledEntry(fmpz_t entry, const ExactDecimal& decimal, std::int32_t scale);

// The rank profile of the coefficients modulo the prime p: the first equations that are
// independent, each of those before it, and the columns where the reduced form's pivots stand.
struct RankProfile {
  std::vector<std::uint32_t> rows;
  std::vector<std::uint32_t> cols;
};
RankProfile ProfileModulo(const ExactInput& input, const RowScales& scales, mp_limb_t p);

// The estimate of the memory the solve needs, from Hadamard's bound on the result's numerators
// and denominators over the profile's rows, and the bits p-adic lifting must reach.
struct SolveSize {
  std::uint64_t bytes = 0;
  std::uint64_t liftBits = 0;
};
SolveSize EstimateSolve(const ExactInput& input, const RowScales& scales,
                        const RankProfile& profile);

// The lifting steps of all columns, counted from whichever thread lifts them: the thread that
// made it reports the share done of [from, to) to progress and takes a stop from it, which
// every lifting then sees at its next step.
class LiftSteps {
 public:
  LiftSteps(const ExactProgress& progress, std::uint64_t total, double from, double to)
      : progress_(progress), total_(total), from_(from), to_(to) {}
  // One step done; false when the work is to stop.
  bool Step() {
    const std::uint64_t done = done_.fetch_add(1, std::memory_order_relaxed) + 1;
    if (stop_.load(std::memory_order_relaxed)) return false;
    if (progress_ && std::this_thread::get_id() == reporter_ &&
        !progress_(from_ +
                   (to_ - from_) * static_cast<double>(done) / static_cast<double>(total_))) {
      stop_.store(true, std::memory_order_relaxed);
    }
    return !stop_.load(std::memory_order_relaxed);
  }
  bool Stopped() const { return stop_.load(std::memory_order_relaxed); }

 private:
  const ExactProgress& progress_;
  const std::uint64_t total_;
  const double from_;
  const double to_;
  const std::thread::id reporter_ = std::this_thread::get_id();
  std::atomic<std::uint64_t> done_{0};
  std::atomic<bool> stop_{false};
};

// The lifting steps that reach a modulus of liftBits bits with the prime p.
std::uint64_t LiftStepsFor(std::uint64_t liftBits, mp_limb_t p);

// Solves A X = B for the square A, invertible modulo p with inverse ainv, by p-adic lifting up
// to a modulus of liftBits bits and rational reconstruction, each column of B by itself, shared
// out by parallel (if set). The steps are counted in a LiftSteps over [from, to) of progress.
// kCancelled when progress said stop, kFailed when a reconstruction fails (the caller checks
// the result anyway).
enum class LiftResult : std::uint8_t { kSolved, kCancelled, kFailed };
LiftResult LiftSolution(fmpq_mat_t x, const fmpz_mat_t a, const fmpz_mat_t b, const nmod_mat_t ainv,
                        mp_limb_t p, std::uint64_t liftBits, const ExactProgress& progress,
                        const ExactParallel& parallel, double from, double to);

// The double nearest to q, ties to even, subnormals included; false when that is beyond the
// largest double.
bool NearestDouble(double& value, const fmpq_t q);

// "p/q", or "p" for a whole number, when both have up to kShortFractionDigits digits; else "".
std::string ShortFraction(const fmpq_t q);

}  // namespace exact
