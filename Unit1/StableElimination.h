// Gauss-Jordan elimination with partial pivoting, the stable alternative to the positional
// reduction: the reduced row-echelon form of the whole augmented matrix, the right-hand side
// included, as a numerical analyst computes it.
#pragma once

#include <cstdint>
#include <vector>

#include "Unit1/CoefficientMatrix.h"

class WorkerPool;

struct StablePivot {
  std::uint32_t col = 0;  // the pivot of row k (k-th in the result) stands in this column
  double value = 0.0;     // before its row was scaled
};

// Reduces the N equations of C columns in place. Column by column from the left: the entry of
// largest magnitude among the rows not yet used (the first of equals) is the pivot when it is
// above tol = max(N, C) * 2^-52 * |[A b]| (infinity norm of the coefficients A with the right-hand
// side b), else the column has none and its entries in those rows become 0. A pivot's row is
// exchanged into place and divided by the pivot, which becomes exactly 1, and its multiples are
// subtracted from every other row; each quotient, product and difference in extended precision,
// stored as a double. At the end every entry whose magnitude is not above tol is written as +0.
// Columns are never exchanged (the index row is not touched); rows without a pivot end at the
// bottom. Returns the pivots in row order. A stored value that overflows raises EOverflow (a NaN
// EInvalidOp) once the reduction has ended, the matrix left reduced with the fault in it. The rows
// of each step are shared among the pool's threads; the results are the same for any number of
// threads. Examples (rows, the right-hand side last):
//   (3, 3, 3), (1, 1, 1)       -> (1, 1, 1), (0, 0, 0)
//   (3, 3, 3), (1, 1, 2)       -> (1, 1, 0), (0, 0, 1)
//   (0, 1, 1, 6), (0, 1, 2, 5) -> (0, 1, 0, 7), (0, 0, 1, -1)
std::vector<StablePivot> EliminateStable(CoefficientMatrix& matrix, std::uint32_t equations,
                                         std::uint32_t cols, WorkerPool& pool);
