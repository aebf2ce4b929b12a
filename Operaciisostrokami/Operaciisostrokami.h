// Search, count and edit operations on byte ranges: a pointer and a count, no terminator
// needed, a NUL inside the range an ordinary byte, no byte outside the range read or written.
// Sets are ranges too: a byte is a member when it equals any byte of the set. Nothing
// allocates; only ReplaceChar and RemoveCharRun write, into the caller's buffer.
//
// FindAnyOf, CountAnyOf and SpanAnyOf have no caller in the program: the number scan looks each
// byte up in a class table instead (NumberClasses). They are the plain scan it is tested
// against, in tests/Preobrazovaniechisel/NumberScanAgreementTest.cpp.
#pragma once

#include <cstdint>

// Bytes before the first NUL; 0 for a null text.
std::uint32_t TextLength(const char* text);

// Overwrites every oldChar among the first n bytes with newChar (NULs are passed over).
// Example: ReplaceChar("1.5\0.2", ',', '.', 6) gives "1,5\0,2".
void ReplaceChar(char* text, char newChar, char oldChar, std::uint32_t n);

// The first byte equal to ch among the first n bytes, or null.
const char* FindChar(const char* text, char ch, std::uint32_t n);

// The first byte among the first n that is a member of the set, or null (also for an empty set).
const char* FindAnyOf(const char* text, const char* set, std::uint32_t n, std::uint32_t setSize);

// The leftmost occurrence of the pattern lying wholly inside the first n bytes, or null (also
// for an empty pattern and one longer than n). Candidates are found by the pattern's first byte
// (FindChar) and compared (EqualBytes); once failed comparisons have cost more than a few times
// the bytes passed over, the two-way search goes on from there, so the time stays linear in n
// whatever the pattern. Example: "ab" in "aab" is found at index 1.
const char* FindSubstring(const char* text, const char* pattern, std::uint32_t n,
                          std::uint32_t patternSize);

// Members of the set among the first n bytes; n for a null text, 0 for an empty set.
std::uint32_t CountAnyOf(const char* text, const char* set, std::uint32_t n, std::uint32_t setSize);

// Length of the leading run of set members; n for a null text, 0 for an empty set.
std::uint32_t SpanAnyOf(const char* text, const char* set, std::uint32_t n, std::uint32_t setSize);

// Removes the run of ch that begins (forward != 0) or ends (forward == 0) at position, closes
// the gap and writes a NUL at the new end; returns the new length. Nothing at all is written
// when position is outside the n bytes or does not hold ch (the result is then n).
// Examples (ch '0'): backward at index 4 of "1.500" gives "1.5", 3; forward at index 2 of
// "1e007" gives "1e7", 3; backward at index 2 of "0001" gives "1", 1.
std::uint32_t RemoveCharRun(char* text, char* position, char ch, unsigned char forward,
                            std::uint32_t n);
