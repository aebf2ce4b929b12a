// Powers of two that bring magnitudes into [1, 2): scaling by them loses no digit, so a
// decomposition can work on a balanced system and the answers be scaled back exactly.
#pragma once

#include <cmath>

// The power of two that brings largest (a magnitude, not negative) into [1, 2); 1 for 0 and
// for a value that is not finite.
// Examples: 3 -> 0.5; 0.25 -> 4; 1 -> 1; 0 -> 1.
inline double UnitScale(double largest) {
  if (!(largest > 0) || !std::isfinite(largest)) return 1.0;
  int exponent = 0;
  std::frexp(largest, &exponent);  // largest = f * 2^exponent, f in [0.5, 1)
  return std::ldexp(1.0, 1 - exponent);
}
