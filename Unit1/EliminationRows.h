// The row arithmetic of the positional reduction, shared by its passes: products and
// differences in extended precision stored as doubles, and the faults they leave.
#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

#include "platform/FloatingPoint.h"

// Every entry is computed by the same operations in the same order whatever the number of
// threads: a step's rows are independent of each other, and each row takes the steps one
// after another, so the threads only decide which row is computed where. Stored values are
// checked after each row instead of one by one; the first fault in the order of the plain
// loops is the one raised, once the step has ended on every thread.

namespace elimination {

using Rows = double* const*;

enum class Fault : std::uint8_t { kNone = 0, kOverflow = 1, kInvalid = 2 };

inline Fault FaultOf(double stored) {
  if (std::isfinite(stored)) [[likely]]
    return Fault::kNone;
  return std::isnan(stored) ? Fault::kInvalid : Fault::kOverflow;
}

// The fault of the first value of row[from, to) that is not finite. x - x is 0 for a finite
// x and NaN otherwise, so four running sums tell whether there is one at all.
inline Fault FirstFault(const double* row, std::uint32_t from, std::uint32_t to) {
  double any[4] = {0, 0, 0, 0};
  std::uint32_t k = from;
  for (; k + 4 <= to; k += 4) {
    for (int lane = 0; lane < 4; ++lane) any[lane] += row[k + lane] - row[k + lane];
  }
  for (; k < to; ++k) any[0] += row[k] - row[k];
  if ((any[0] + any[1]) + (any[2] + any[3]) == 0) [[likely]]
    return Fault::kNone;
  for (k = from; k < to; ++k) {
    if (const Fault fault = FaultOf(row[k]); fault != Fault::kNone) return fault;
  }
  return Fault::kNone;
}

[[noreturn]] inline void Raise(Fault fault) {
  if (fault == Fault::kInvalid) RaiseInvalidOp();
  RaiseOverflow();
}

// The earliest fault of a step, by the position at which the plain loops would meet it.
class FirstFaultOfStep {
 public:
  void Note(std::uint64_t position, Fault fault) {
    const std::uint64_t key = position << 2 | static_cast<std::uint64_t>(fault);
    std::uint64_t seen = key_.load(std::memory_order_relaxed);
    while (key < seen && !key_.compare_exchange_weak(seen, key, std::memory_order_relaxed)) {
    }
  }
  bool Any() const { return key_.load(std::memory_order_relaxed) != kNone; }
  void RaiseAny() const {
    if (Any()) Raise(static_cast<Fault>(key_.load(std::memory_order_relaxed) & 3));
  }

 private:
  static constexpr std::uint64_t kNone = UINT64_MAX;
  std::atomic<std::uint64_t> key_{kNone};
};

inline void ExchangeRows(double* a, double* b, std::uint32_t cols) {
  std::swap_ranges(a, a + cols, b);
}

// Rows 0 to equations, the index row included, so that it follows the exchange.
inline void ExchangeColumns(Rows rows, std::uint32_t equations, std::uint32_t a, std::uint32_t b) {
  for (std::uint32_t r = 0; r <= equations; ++r) std::swap(rows[r][a], rows[r][b]);
}

// The first fault among the results row[from, to) just stored, from operands that are finite
// (finite) or maybe not. From finite operands a result is not finite only by an overflow, which
// leaves the x87 overflow flag set; the flag is cleared only here, after a row found clean, so
// a row whose stores overflowed always finds it set and is looked at value by value. A flag
// that something else set (an earlier row's noted fault, a factor, the caller) costs one such
// look. Reading the flag once a row is cheaper than clearing it before each.
inline Fault StoredFault(const double* row, std::uint32_t from, std::uint32_t to, bool finite) {
  if (finite && !platform::X87OverflowRaised()) [[likely]]
    return Fault::kNone;
  const Fault fault = FirstFault(row, from, to);
  if (finite && fault == Fault::kNone) platform::ClearX87ExceptionFlags();
  return fault;
}

// target[k] -= source[k] * factor for k in [from, to): extended product and difference, each
// result stored as a double: the inner loop of the reduction.
inline void SubtractUnchecked(double* target, const double* source, double factor,
                              std::uint32_t from, std::uint32_t to) {
  const long double f = factor;
  // Walked by pointers: a 32-bit index costs an extension and a shift per entry.
  const double* sourceEntry = source + from;
  double* const end = target + to;
#pragma GCC unroll 4
  for (double* entry = target + from; entry != end; ++entry, ++sourceEntry) {
    *entry = static_cast<double>(*entry - *sourceEntry * f);
  }
}

// The same, returning the first fault.
inline Fault SubtractMultiple(double* target, const double* source, double factor,
                              std::uint32_t from, std::uint32_t to, bool finite) {
  SubtractUnchecked(target, source, factor, from, to);
  return StoredFault(target, from, to, finite);
}

// One row's share of a step: the factor of its entry in the pivot column, that entry cleared
// and the multiple of the pivot row subtracted from the columns from on.
inline Fault ReduceRow(double* row, const double* pivotRow, long double pivot, std::uint32_t column,
                       std::uint32_t from, std::uint32_t cols, bool finite) {
  const double factor = static_cast<double>(row[column] / pivot);
  if (const Fault fault = FaultOf(factor); fault != Fault::kNone) return fault;
  row[column] = 0.0;
  return SubtractMultiple(row, pivotRow, factor, from, cols, finite);
}

struct Shape {
  std::uint32_t equations;  // N
  std::uint32_t cols;       // C
  std::uint32_t positions;  // min(N, C): the pivot positions and the bound of the column search
  bool finite;              // every entry is finite at the start
  double* pivots;           // where each position's pivot is noted before use; may be null
  std::uint32_t* origins;   // each row's equation before the exchanges; may be null
};

// Notes the pivot about to be used at position i.
inline void NotePivot(Rows rows, const Shape& shape, std::uint32_t i) {
  if (shape.pivots != nullptr) shape.pivots[i] = rows[i][i];
}

}  // namespace elimination
