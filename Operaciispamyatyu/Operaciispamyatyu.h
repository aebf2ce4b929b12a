// Memory operations on explicit byte ranges.
#pragma once

#include <cstdint>

// True when the first n bytes of a and b are equal; true for n = 0 whatever the pointers.
// For n > 0 both must be valid for n bytes. Stops at the first difference. FindSubstring
// compares its candidates with it.
bool EqualBytes(const char* a, const char* b, std::uint32_t n);
