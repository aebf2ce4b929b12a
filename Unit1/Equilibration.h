// The one scale in which rank, pivots and consistency are decided, shared by the verdict, the
// stable method and the answers that follow a solve: each equation multiplied by the power of
// two that brings its largest magnitude over the coefficients and the right-hand side into
// [1, 2), then each unknown's column likewise (the right-hand side is not column-scaled). An
// all-zero equation or column keeps the factor 1. Powers of two change no digit, so a value
// found in the scaled system is brought back exactly (barring overflow and underflow):
//   scaled a_ij = a_ij * 2^(rowExponents[i] + columnExponents[j]),  scaled b_i = b_i *
//   2^rowExponents[i], x_j = scaled x_j * 2^columnExponents[j].
// In that scale a pivot must exceed tolerance = max(N, C) * 2^-52.
#pragma once

#include <cstdint>
#include <vector>

struct SystemValues;

struct SystemScaling {
  std::vector<int> rowExponents;     // one per equation
  std::vector<int> columnExponents;  // one per unknown, in the order of the variables
  long double tolerance = 0;         // max(N, C) * 2^-52
};

// The scaling of input (its columns in the order of the variables, the right-hand side last).
// Examples (rows, the right-hand side last):
//   (3, 3, 3), (1, 1, 1)       -> rows 2^-1, 2^0; columns 2^0, 2^0
//   (1e-20, 0, 1), (0, 1e-20, 1) -> rows 2^0, 2^0; columns 2^67, 2^67
SystemScaling EquilibrationOf(const SystemValues& input);

// The exponent e that brings magnitude into [1, 2) as magnitude * 2^e; 0 for 0 (or not finite).
int UnitExponent(long double magnitude);
