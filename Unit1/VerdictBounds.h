// How far the verdict can vouch for numbers: the condition estimate of the pivot block and the
// forward error bound of the values as written, both from the factors of the equilibrated
// system that the verdict's elimination leaves (VerdictElimination.h), in extended precision.
#pragma once

#include <vector>

#include "Unit1/VerdictElimination.h"

struct SystemValues;

// Estimate of |A_B|_1 |A_B^-1|_1 for the block A_B of the system as entered that the pivot
// rows and columns span; NaN without a pivot.
double BlockCondition(const SystemValues& input, const EliminationPlan& plan);

// The forward error bound of the values x (one per unknown) over the pivot block, relative to
// their largest magnitude: |  |A_B^-1| (|r| + (n + 1) 2^-53 (|A_B| |x| + |b_B|))  |inf / |x|inf,
// r = b_B - A_B x the residual, |A_B^-1| estimated as the condition estimate does. 0 when x and
// the bound's numerator are both 0, infinite when only x is.
double ForwardErrorBound(const SystemValues& input, const EliminationPlan& plan,
                         const std::vector<long double>& x);

// The significant digits a forward error bound vouches for, of 14: floor(-log10 bound) - 1,
// from 0 to 14. Examples: 1e-16 -> 14; 3e-13 -> 11; 0.5 -> 0.
int ClaimedDigits(double bound);
