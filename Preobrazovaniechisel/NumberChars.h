// The number character table: every character the number text recognises or writes. Filled
// once at start-up from the user's locale, read-only afterwards.
#pragma once

struct TNumberChars {
  char decimalSeparator;   // written into number text; searched first when reading
  char altSeparator;       // the other of ',' and '.'
  char exponentChar;       // 'e', written and searched first
  char exponentCharUpper;  // 'E'
  char minusChar;          // '-'
  char zeroChar;           // '0'; digit d is zeroChar + d
  char digitSet[10];       // '0' to '9'
  char numberCharSet[15];  // '0' to '9', '-', ',', '.', 'e', 'E'
};
static_assert(sizeof(TNumberChars) == 31);

inline constexpr unsigned kDigitSetSize = 10;
inline constexpr unsigned kNumberCharSetSize = 15;

// The table itself; the number-text unit reads it directly, everyone else via GetNumberChars.
extern TNumberChars NumberChars;

// Fills the table and applies the locale's separator. Runs once at start-up (tests run it
// again after installing another locale).
void InitNumberChars();
// Sets decimalSeparator and altSeparator from the user's locale: ',' first when the locale's
// separator begins with ',' or cannot be read, '.' first otherwise.
void ApplyLocaleSeparator(TNumberChars& table);
const TNumberChars* GetNumberChars();
