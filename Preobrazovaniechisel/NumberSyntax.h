// What counts as a number in text, on explicit byte ranges; no byte outside the range is read.
#pragma once

#include <cstdint>

// Spreadsheets write exponents with a plus sign: accepted right after the exponent letter only,
// and not part of the number character table.
inline constexpr char kExponentPlus = '+';

// True when the n bytes are exactly one number: an optional minusChar, digits, optionally a
// separator (',' or '.') and digits, optionally an exponent letter ('e' or 'E'), an optional
// minusChar or '+', and digits. False for a null text and n = 0.
// Examples: "-1,5e-07", "1e+5", "007" -> true; "+1", "1.", ".5", "1e", "1e+-5", "1 " -> false.
bool IsNumberText(const char* text, std::uint32_t n);

// Where the parts of an accepted number text lie: its one separator and its one exponent
// letter, each null when there is none.
struct NumberTextParts {
  const char* separator;
  const char* letter;
};
// IsNumberText, and when it is true the parts of the text.
// Example: "-1,5e-07" -> true, separator at 2, letter at 4.
bool ScanNumberText(const char* text, std::uint32_t n, NumberTextParts& parts);

// The first number token inside the n bytes: a maximal run of number characters that is a
// number as a whole. A run ending in an exponent letter directly followed by '+' continues
// through the '+' and the number characters after it, each time this happens, so "1e+5e+3"
// is one rejected run. Returns its start and sets length, or null with length 0.
// Examples: "abc 1.5 -2 x" -> "1.5" at 4; "1,2,3 4" -> "4"; "+7" -> "7" at 1;
// "a 1,23E+05 b" -> "1,23E+05".
const char* FindNumberToken(std::uint32_t& length, const char* text, std::uint32_t n);

// A token of FindNumberTokens: its offset in the scanned bytes and its length.
struct NumberToken {
  std::uint32_t start;
  std::uint32_t length;
};

// The tokens that FindNumberToken finds one after the other in the n bytes, each scan from the
// end of the token before, up to room of them (room at least 1), in one pass that looks at most
// bytes once. Returns how many it wrote to tokens and sets next to where a further scan goes on:
// the end of the last token when room ran out, else n.
// Example: "1 2,5 x 3" with room 2 -> {0, 1}, {2, 3}, next 5; from there {3, 1} at 8, next 9.
std::uint32_t FindNumberTokens(NumberToken* tokens, std::uint32_t room, const char* text,
                               std::uint32_t n, std::uint32_t& next);
