// The 1-norm of an inverse, estimated from an LU factorisation with a few solves instead of
// the inverse itself: Hager's method with Higham's refinements (at most five iterations and an
// alternating-sign test vector), which is exact for most matrices and rarely low by more than
// a factor of three.
#pragma once

#include <cstdint>
#include <vector>

// The factors of an n x n matrix B with its rows permuted by P, P B = L U, as one row-major
// array: the lower triangle L (unit diagonal, not stored) below the diagonal, the upper triangle U
// on and above it. U's diagonal must have no zero.
struct LuFactors {
  std::uint32_t n = 0;
  std::vector<double> lu;
  double At(std::uint32_t row, std::uint32_t col) const {
    return lu[static_cast<std::size_t>(row) * n + col];
  }
};

// x := (L U)^-1 x and x := (L U)^-T x; x has n entries.
void SolveLu(const LuFactors& factors, std::vector<double>& x);
void SolveLuTransposed(const LuFactors& factors, std::vector<double>& x);

// An estimate (a lower bound, usually exact) of |(L U)^-1|_1; 0 for n = 0. Infinite or NaN
// when a solve overflows.
// Examples: L U = diag(2, 4) -> 0.5; L U = [[1, 1], [0, 1]] -> 2.
double EstimateInverseNorm1(const LuFactors& factors);
