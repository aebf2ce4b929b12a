// The digits FormatFixed's digit rule mostly arrives at, worked out beforehand in exact
// integer arithmetic, so that the rule confirms each in one comparison instead of searching.
#pragma once

#include <cstdint>

// The most digits a set of candidates holds: 14 significant digits from 10^-6 up.
inline constexpr std::int32_t kMaxCandidateDigits = 20;

// Candidates for the digits of mag in the places 10^(m - 1) down to 10^-e, with m = digits - e:
// the decimal digits of the largest whole N with N × 10^-e < mag, computed exactly, into
// out[0, digits). False when N does not fit (more than kMaxCandidateDigits digits or 27
// fraction digits), or mag is not a normal double.
// Example: (out, 12.5, 4, 2) -> true, out = {1, 2, 4, 9} (1249 × 10^-2 is the largest below).
bool CandidateDigits(std::uint8_t* out, double mag, std::int32_t digits, std::int32_t e);

// The spacing of the doubles just above mag, for a normal mag; -1 otherwise.
// Example: 1.0 -> 2^-52.
double SpacingAbove(double mag);
