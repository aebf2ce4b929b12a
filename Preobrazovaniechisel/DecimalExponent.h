// The decimal order of magnitude of a double, from its binary exponent and one comparison.
#pragma once

#include <cstdint>

// The decimal order of magnitude of v >= 0, from its binary exponent (times log10 2, rounded
// to single precision) and one comparison with a power of ten: for most v > 0,
// floor(log10 v) + 1, one less for some values just above a power of ten (100 to 127, 0.1 to
// just below 0.125, 10^9 to 2^30 - 1, ...).
// Examples: 1 -> 1, 10 -> 2, 100 -> 2, 128 -> 3, 0.1 -> -1, 0 -> -308, 2^30 -> 10.
std::int32_t DecimalExponent(double v);
