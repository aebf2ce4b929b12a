// The number character table: every character the number text recognises or writes. Filled
// once at start-up from the user's locale, read-only afterwards.
#pragma once

#include <cstdint>

struct NumberCharTable {
  char decimalSeparator;   // written into number text; searched first when reading
  char altSeparator;       // the other of ',' and '.'
  char exponentChar;       // 'e', written and searched first
  char exponentCharUpper;  // 'E'
  char minusChar;          // '-'
  char zeroChar;           // '0'; digit d is zeroChar + d
  char digitSet[10];       // '0' to '9'
  char numberCharSet[15];  // '0' to '9', '-', ',', '.', 'e', 'E'
};
static_assert(sizeof(NumberCharTable) == 31);

inline constexpr unsigned kDigitSetSize = 10;
inline constexpr unsigned kNumberCharSetSize = 15;

// The table itself; the number-text unit reads it directly, everyone else via GetNumberChars.
extern NumberCharTable NumberChars;

// What each byte is to the number text, as flags: one lookup in place of a scan of the sets.
enum NumberClassFlag : std::uint8_t {
  kDigitClass = 1u << 0,       // a member of digitSet
  kMinusClass = 1u << 1,       // minusChar
  kSeparatorClass = 1u << 2,   // decimalSeparator or altSeparator
  kExponentClass = 1u << 3,    // exponentChar or exponentCharUpper
  kNumberCharClass = 1u << 4,  // a member of numberCharSet
};
struct NumberClassTable {
  std::uint8_t of[256];
  // Set when the table is as InitNumberChars makes it: the digits are the ten bytes from
  // zeroChar up, the number characters exactly the digits, minusChar, the two separators and
  // the two exponent letters, and no byte is of two of these kinds. The token search then
  // classifies 32 bytes at a time from these few bytes.
  bool blockScan;
  char zero;
  char minus;
  char separators[2];
  char exponents[2];
  std::uint8_t operator[](char byte) const { return of[static_cast<unsigned char>(byte)]; }
};

// The classes of the table's characters. Example: with the start-up table, '7' is a digit and
// a number character, ',' a separator and a number character, '+' and ' ' are nothing.
NumberClassTable ClassifyNumberChars(const NumberCharTable& table);

// The classes of NumberChars, derived by InitNumberChars whenever it fills the table.
extern NumberClassTable NumberClasses;

// Fills the table and applies the locale's separator, then derives NumberClasses. Runs once at
// start-up (tests run it again after installing another locale).
void InitNumberChars();
// Sets decimalSeparator and altSeparator from the user's locale: ',' first when the locale's
// separator begins with ',' or cannot be read, '.' first otherwise.
void ApplyLocaleSeparator(NumberCharTable& table);
const NumberCharTable* GetNumberChars();
