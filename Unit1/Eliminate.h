// Reduction of the coefficient matrix to reduced row-echelon form, in place.
#pragma once

#include <cstdint>

#include "Unit1/CoefficientMatrix.h"

class WorkerPool;

// Reduces the N equations of C columns: positional pivots (the diagonal when not exactly zero,
// else the first usable entry below, then to the right), exact zero tests, products and
// differences in extended precision stored as doubles. Column exchanges are carried into the
// index row. More equations than columns are reduced over the first min(N, C) positions; the
// rows beyond them count as rows without a pivot. Allocates nothing. Always returns true; N is
// only read. A stored value that overflows a double raises EOverflow, the matrix left partly
// reduced.
// Examples (rows, the right-hand side last; after ';' the index row that results):
//   (1, 1, 3), (1, -1, 1)   -> (1, 0, 2), (0, 1, 1); (0, 1, 2)
//   (0, 1, 2), (0, 2, 4)    -> (1, 0, 2), (0, 0, 0); (1, 0, 2): a column exchange
//   (1, 2, 3), (2, 4, 6), (3, 6, 10) -> (1, 0, 2), (0, 1, 0), (0, 0, 0); (0, 2, 1)
//   (1, 1), (1, 2), (1, 3)  -> (1, 0), (0, 1), (0, 0); (0, 1)
//   (0.1, 0.2, 0.3), (0.3, 0.6, 0.9) -> (1, 0, -8.342019543973942), (0, 1, 5.671009771986971):
//                              no tolerance, the residue 3.3e-17 is a pivot
//   (1e-300, 1, 1), (1e300, 1, 1) -> EOverflow (the factor 1e600)
bool Eliminate(CoefficientMatrix& matrix, std::uint32_t& equationCount, std::uint32_t columnCount);

// The same reduction with the rows of each step shared among parts threads of the pool (at
// most its parallelism): the same stored values, bit for bit, whatever the number of parts,
// because each row takes the same operations in the same order. The steps near the end, where
// a part would have too little to do, run on the calling thread.
bool Eliminate(CoefficientMatrix& matrix, std::uint32_t& equationCount, std::uint32_t columnCount,
               WorkerPool& pool, unsigned parts);

// The same, noting in pivots[i] (min(N, C) entries, which the caller sets to 0) the value at
// (i, i) that position i took as its pivot, before anything was eliminated with it; a position
// without a pivot keeps its 0. The stored results are the same.
bool Eliminate(CoefficientMatrix& matrix, std::uint32_t& equationCount, std::uint32_t columnCount,
               WorkerPool& pool, unsigned parts, double* pivots);
// The same, noting also in origins (N entries) the equation each row held before the row
// exchanges, so that a pivot's place in the system as loaded is known.
bool Eliminate(CoefficientMatrix& matrix, std::uint32_t& equationCount, std::uint32_t columnCount,
               WorkerPool& pool, unsigned parts, double* pivots, std::uint32_t* origins);

// The parts Eliminate takes on the pool for N equations of C columns: all the pool's threads
// when the steps it would share among them save more time together than waking them costs,
// else one. With 15 threads that is from about 110 equations, with 2 from about 196.
unsigned EliminationParts(std::uint32_t equations, std::uint32_t columns, const WorkerPool& pool);

// The parts for a reduction whose threads meet once a pivot, each step about stepEntries
// entries: all the pool's threads when a step saves twice what Eliminate asks of one, else
// one. With 15 threads that is from about 18,000 entries a step, with 2 from about 65,000.
unsigned PerPivotParts(std::uint64_t stepEntries, const WorkerPool& pool);
