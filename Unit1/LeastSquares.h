// The least-squares solution of a system that has none, or that has more equations than
// unknowns: of all x that make |Ax - b|_2 smallest, the one of least |x|_2. It is the best
// fit to the equations as typed, not a solution of them.
#pragma once

#include <cstdint>
#include <vector>

#include "Unit1/Verdict.h"

struct LeastSquaresSolution {
  std::vector<double> x;          // one value per unknown
  std::vector<double> residuals;  // (Ax - b)_i, one per equation
  double relativeResidual = 0.0;  // |Ax - b|_2 / |b|_2; 0 when b = 0
  std::uint32_t rank = 0;         // the rank the solution was computed for: the verdict's
  std::uint32_t ownRank = 0;      // the rank the decomposition finds on its own

  // The decomposition and the verdict disagree, so the rank, and with it x, is in doubt.
  bool RankUncertain() const { return rank != ownRank; }
};

// The least-norm least-squares solution of system for the coefficient matrix's rank as the
// verdict found it, from a complete orthogonal decomposition (a column-pivoted Householder QR
// whose pivots below the rank-th are taken as 0, then an orthogonal reduction of the trailing
// columns) of A and b as typed: no equation or unknown is weighted, since that would change the
// answer; A and b are only scaled together by a power of two, which changes nothing. ownRank is
// the decomposition's rank at its default threshold (the number of pivots above
// min(N, C) 2^-52 times the largest). The residuals are summed in extended precision from the
// system. A value beyond the range of doubles raises the platform's overflow.
// Examples: x = 1, x = 3 -> x = 2, residuals (1, -1), relative residual 1 / sqrt(10) (rank 1);
// x + y = 2 -> x = y = 1 (rank 1, the least-norm point of the line).
LeastSquaresSolution SolveLeastSquares(const SystemValues& system, std::uint32_t rank);
