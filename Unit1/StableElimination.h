// Gauss-Jordan elimination with partial pivoting, the stable alternative to the positional
// reduction: the reduced row-echelon form of the whole augmented matrix, the right-hand side
// included, as a numerical analyst computes it, with the pivots the verdict's elimination chose
// (VerdictElimination.h), so that the grid and the verdict say the same of every system.
#pragma once

#include <cstdint>
#include <vector>

#include "Unit1/CoefficientMatrix.h"

class WorkerPool;
struct EliminationPlan;

struct StablePivot {
  std::uint32_t col = 0;  // the pivot of row k (k-th in the result) stands in this column
  double value = 0.0;     // before its row was scaled
};

// A computed entry is a rounding residue, written as 0, when its magnitude is at most
// kStableResidueUnits * 2^-53 times the sum of the magnitudes it came from (the entry loaded and
// each product subtracted from it, divided as its row is): what the rounding of data typed in
// decimals leaves of a true 0, far above the extended precision's own residues.
inline constexpr double kStableResidueUnits = 16;

// Reduces the N equations of C columns in place, in the equilibrated system of plan (made by
// PlanElimination on the same system, its unknowns named by the index row): each of plan's
// pivots in turn, its row divided by it and its multiples subtracted from every other row, each
// value in extended precision, with the sum of the magnitudes it came from alongside. Then the
// pivot rows in plan's order, each entry brought back from the scaled system exactly and stored
// as a double (a rounding residue as 0); then, when equations contradict the others, one row
// 0 ... 0 1, the right-hand side being a pivot column (0 in every pivot row above it); then each
// other equation without a pivot as all 0.
// Columns are never exchanged (the index row is not touched). Returns the pivots in row order. A
// value that overflows a double raises EOverflow once the matrix is written. The rows of each
// step are shared among the pool's threads; the results are the same for any number of threads.
// Examples (rows, the right-hand side last):
//   (3, 3, 3), (1, 1, 1)       -> (1, 1, 1), (0, 0, 0)
//   (3, 3, 3), (1, 1, 2)       -> (1, 1, 0), (0, 0, 1)
//   (0, 1, 1, 6), (0, 1, 2, 5) -> (0, 1, 0, 7), (0, 0, 1, -1)
//   (2e15, 1e15, 3e15), (1e15, 3e15, 4e15) -> (1, 0, 1), (0, 1, 1)
std::vector<StablePivot> EliminateStable(CoefficientMatrix& matrix, std::uint32_t equations,
                                         std::uint32_t cols, const EliminationPlan& plan,
                                         WorkerPool& pool);
