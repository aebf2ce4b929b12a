// Powers and the floor, as the number text needs them.
#pragma once

#include <cstdint>

// base raised to exponent, as a double. For base 10 and a whole exponent k the result is the
// double nearest to 10^k (ties to even): exact for 0 <= k <= 22, +0.0 below the smallest
// subnormal, and for k >= 309 the floating-point overflow is raised. Base 0 gives +0.0.
// Examples: PowerOf(10, 3) = 1000; PowerOf(10, -1) = 0x1.999999999999ap-4;
// PowerOf(10, 23) = 0x1.52d02c7e14af6p+76; PowerOf(10, -400) = 0.
// Any other base or exponent goes through 2^(y log2 x) in extended precision.
double PowerOf(double base, double exponent);

// The largest integer not above x; callers pass |x| < 400. Example: FloorToInt(-0.5) = -1.
std::int32_t FloorToInt(double x);
