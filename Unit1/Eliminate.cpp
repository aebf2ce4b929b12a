/*
 * Drives the in-place reduction. The shorter overloads fill in defaults and end in the longest
 * one, which builds a single Shape and hands it to the forward pass, the backward pass and
 * Normalise, in that order. Normalise relies on the earlier passes having left only the pivot in
 * each pivot column. Its faults are noted per row and raised after the loop, when the matrix has
 * already been changed.
 */
#include "Unit1/Eliminate.h"

#include <algorithm>

#include "Unit1/EliminationPasses.h"
#include "Unit1/EliminationSharing.h"
#include "platform/WorkerPool.h"

namespace {

using elimination::Fault;
using elimination::FaultOf;
using elimination::FirstFault;
using elimination::FirstFaultOfStep;
using elimination::Rows;
using elimination::Shape;
using elimination::StoredFault;

// A false result stops nothing: it makes StoredFault scan each stored row instead of relying on
// the x87 overflow flag.
bool AllFinite(Rows rows, std::uint32_t equations, std::uint32_t cols) {
  for (std::uint32_t r = 0; r < equations; ++r) {
    if (FirstFault(rows[r], 0, cols) != Fault::kNone) return false;
  }
  return true;
}

// Scales each pivot row by the rounded reciprocal of its pivot, which becomes exactly 1.
Fault NormaliseRow(double* row, std::uint32_t j, std::uint32_t activeRows, std::uint32_t cols,
                   bool finite) {
  if (row[j] == 0.0) return Fault::kNone;
  const double stored = static_cast<double>(1.0L / row[j]);
  // A tiny pivot overflows here: 1 / 1e-310 is 1e310, finite in extended precision but infinite as
  // a double.
  if (const Fault fault = FaultOf(stored); fault != Fault::kNone) return fault;
  const long double q = stored;
  for (std::uint32_t k = activeRows; k < cols; ++k) row[k] = static_cast<double>(q * row[k]);
  if (const Fault fault = StoredFault(row, activeRows, cols, finite); fault != Fault::kNone) {
    return fault;
  }
  // The loop starts at activeRows and so skipped column j; storing 1 directly avoids the rounding
  // of q * pivot.
  row[j] = 1.0;
  return Fault::kNone;
}

void Normalise(Rows rows, std::uint32_t activeRows, const Shape& shape, WorkerPool& pool,
               unsigned parts) {
  const std::uint32_t cols = shape.cols;
  // With 100 pivots and 101 columns only 100 entries remain, too few to share, so one thread
  // scales them.
  if (!elimination::Shared(std::uint64_t{activeRows} * (cols - activeRows), parts)) parts = 1;
  FirstFaultOfStep faults;
  ForEachRow(pool, parts, activeRows, [&](std::uint32_t j) {
    const Fault fault = NormaliseRow(rows[j], j, activeRows, cols, shape.finite);
    // The row index serves as the position, so the lowest faulty row decides the exception
    // whichever thread finishes first.
    if (fault != Fault::kNone) faults.Note(j, fault);
  });
  faults.RaiseAny();
}

}  // namespace

bool Eliminate(CoefficientMatrix& matrix, std::uint32_t& equationCount, std::uint32_t columnCount,
               WorkerPool& pool, unsigned parts) {
  return Eliminate(matrix, equationCount, columnCount, pool, parts, nullptr);
}

bool Eliminate(CoefficientMatrix& matrix, std::uint32_t& equationCount, std::uint32_t columnCount,
               WorkerPool& pool, unsigned parts, double* pivots) {
  return Eliminate(matrix, equationCount, columnCount, pool, parts, pivots, nullptr);
}

bool Eliminate(CoefficientMatrix& matrix, std::uint32_t& equationCount, std::uint32_t columnCount,
               WorkerPool& pool, unsigned parts, double* pivots, std::uint32_t* origins) {
  Rows rows = matrix.rowArrays.data();
  // Must start as the identity before the forward pass, whose row exchanges permute it.
  if (origins != nullptr) {
    for (std::uint32_t i = 0; i < equationCount; ++i) origins[i] = i;
  }
  const Shape shape{equationCount,
                    columnCount,
                    std::min(equationCount, columnCount),
                    AllFinite(rows, equationCount, columnCount),
                    pivots,
                    origins};
  // A request for 0 parts becomes 1.
  parts = std::clamp(parts, 1u, pool.Parallelism());
  const std::uint32_t activeRows = elimination::ForwardPass(rows, shape, pool, parts);
  elimination::BackwardPass(rows, activeRows, shape, pool, parts);
  Normalise(rows, activeRows, shape, pool, parts);
  return true;
}

bool Eliminate(CoefficientMatrix& matrix, std::uint32_t& equationCount, std::uint32_t columnCount) {
  WorkerPool& pool = WorkerPool::Shared();
  return Eliminate(matrix, equationCount, columnCount, pool,
                   EliminationParts(equationCount, columnCount, pool));
}
