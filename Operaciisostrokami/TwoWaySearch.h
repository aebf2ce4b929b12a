// The two-way pattern search that FindSubstring falls back on when comparing candidates
// costs more than a few times the text it has passed over: linear time, no table.
#pragma once

#include <cstdint>

// The leftmost occurrence of the pattern (patternSize from 1 to n) lying wholly inside the
// first n bytes of text, or null; both pointers valid for their sizes. Example: "aab" in
// "aaaab" is found at index 2.
const char* FindTwoWay(const char* text, const char* pattern, std::uint32_t n,
                       std::uint32_t patternSize);
