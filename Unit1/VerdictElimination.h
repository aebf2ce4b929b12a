// The verdict's own elimination: Gauss elimination with partial pivoting over the coefficient
// columns of the equilibrated system (Equilibration.h), in extended precision, that decides the
// rank, the pivots and which equations contradict the others. The stable method follows the
// plan it makes, so that both say the same of every system.
#pragma once

#include <cstdint>
#include <vector>

#include "Unit1/Equilibration.h"

class WorkerPool;
struct SystemValues;

// A decision taken nearest to the tolerance: a magnitude in the scaled system, and where.
struct NearestDecision {
  long double magnitude = 0;
  std::uint32_t equation = 0;  // 0-based, of the system as entered
  std::uint32_t unknown = 0;   // 0-based variable
};

struct EliminationPlan {
  SystemScaling scaling;
  // Pivot k stands in equation pivotRows[k] and unknown pivotUnknowns[k], in the order taken
  // (the unknowns ascending).
  std::vector<std::uint32_t> pivotRows;
  std::vector<std::uint32_t> pivotUnknowns;
  std::vector<std::uint32_t> consistentRows;  // equations without a pivot, ascending
  std::vector<std::uint32_t> contradictions;  // the same, that contradict the others
  // The scaled pivot block's factors, L U = its rows and columns in pivot order, row-major
  // rank x rank: L below the diagonal (unit diagonal), U on and above it.
  std::vector<long double> factors;
  bool anyPivot = false;
  NearestDecision smallestPivot;   // valid when there is a pivot
  NearestDecision largestRefused;  // magnitude 0 when no candidate was refused
  std::uint32_t Rank() const { return static_cast<std::uint32_t>(pivotRows.size()); }
  // The smallest pivot below 2^20 tolerance, or a refused candidate above tolerance / 16.
  bool SmallPivotUncertain() const;
  bool RefusalUncertain() const;
};

// Column by column from the left, the largest remaining candidate of a column (the first of
// equals) is its pivot when it exceeds the tolerance; otherwise the column has none and its
// candidates become 0. An equation left without a pivot contradicts the others when its reduced
// right-hand side b~ exceeds tolerance * (sum_j |a_ij| |x0_j| + |b_i|), all scaled, x0 the
// solution from the pivot rows with the free unknowns 0. The elimination runs in doubles, and
// again in extended precision when a decision lies within 2^20 of its bound either way (or an
// entry scaled into doubles lost digits): there the smaller rounding residues of extended
// precision tell data from rounding. The rows below each panel of pivots are shared among the
// pool's threads; the plan is the same for any number of threads.
// Examples (rows, the right-hand side last):
//   (3, 3, 3), (1, 1, 1)        -> rank 1, pivot (0, 0), equation 1 consistent
//   (1, 1, 2), (1, 1, 3)        -> rank 1, equation 1 contradicts
//   (1e-20, 0, 1), (0, 1e-20, 1) -> rank 2
EliminationPlan PlanElimination(const SystemValues& input, WorkerPool& pool);
