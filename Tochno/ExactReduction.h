// The exact method: the augmented matrix of decimals reduced over the rationals to its reduced
// row-echelon form, and that form given as the doubles nearest to its values. Plain data in and
// out; the big-number work behind it is the library's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Tochno/ExactDecimal.h"

// Whether this build carries the exact method (the libraries it needs may be missing).
bool ExactMethodAvailable();

// The most memory an exact solve may take, by its estimate: the big-number library ends the
// program on a failed allocation, so the estimate is the guard.
inline constexpr std::uint64_t kExactMemoryLimit = std::uint64_t{1} << 30;

// Numerator and denominator of a fraction shown as such take up to this many digits each.
inline constexpr std::size_t kShortFractionDigits = 15;

struct ExactInput {
  std::uint32_t equations = 0;
  std::uint32_t cols = 0;             // the unknowns, the right-hand side last
  std::vector<ExactDecimal> entries;  // row by row
};

// Told between steps of the work how much of it is done (0 to 1); returns false to stop it.
// Called on the thread that runs ReduceExactly only.
using ExactProgress = std::function<bool(double done)>;

// Calls run(i) for every i of [0, n), on as many threads as it has, and returns when all are
// done; null runs them one after another.
using ExactParallel =
    std::function<void(std::uint32_t n, const std::function<void(std::uint32_t)>& run)>;

enum class ExactStatus : std::uint8_t {
  kDone,
  kCancelled,    // the progress call said stop
  kTooLarge,     // the memory estimate is above kExactMemoryLimit; nothing was built
  kOverflow,     // a value of the result is beyond the range of a double (overflowRow/Col)
  kUnavailable,  // this build has no exact method
};

struct ExactOutcome {
  ExactStatus status = ExactStatus::kDone;
  // The reduced row-echelon form, equations rows of cols doubles: each the double nearest to
  // the exact value (ties to even; an underflow rounds to a subnormal or zero).
  std::vector<double> values;
  // Per entry, the exact value as "p/q" or, when whole, "p" when numerator and denominator have
  // up to kShortFractionDigits digits each, else empty; "-" is the minus. Zeros are empty.
  std::vector<std::string> fractions;
  // The pivot columns of the coefficients, in row order; with a contradiction the row after
  // them reads 0 ... 0 1.
  std::vector<std::uint32_t> pivotCols;
  // The equations, 0-based, whose coefficients are combinations of the equations before them
  // while their right-hand sides are not: each contradicts the others.
  std::vector<std::uint32_t> contradictions;
  std::uint64_t neededBytes = 0;  // the memory estimate
  std::uint32_t overflowRow = 0;  // 0-based, of values
  std::uint32_t overflowCol = 0;
};

// Reduces input exactly. No columns are exchanged; rows may be. The rank profile comes from
// arithmetic modulo a prime, the pivot block's solve from p-adic lifting (Dixon), and the result
// is checked exactly against every equation: an unlucky prime is met by the next one, so the
// result is never wrong. The memory the result needs is estimated from Hadamard's bound before
// any big number is built. progress (if set) is called between steps; the columns the pivots
// leave are lifted each by itself, shared out by parallel (if set).
ExactOutcome ReduceExactly(const ExactInput& input, const ExactProgress& progress,
                           const ExactParallel& parallel = nullptr);
