// Reduction of the coefficient matrix to reduced row-echelon form, in place.
#pragma once

#include <cstdint>

#include "Unit1/CoefficientMatrix.h"

// Reduces the N equations of C columns: positional pivots (the diagonal when not exactly zero,
// else the first usable entry below, then to the right), exact zero tests, products and
// differences in extended precision stored as doubles. Column exchanges are carried into the
// index row. More equations than columns are reduced over the first min(N, C) positions.
// Allocates nothing. Always returns true; N is only read.
bool Eliminate(CoefficientMatrix& matrix, std::uint32_t& equationCount, std::uint32_t columnCount);
