#include "Preobrazovaniechisel/NumberChars.h"

#include "platform/WinApi.h"

TNumberChars NumberChars{};

void InitNumberChars() {
  NumberChars.decimalSeparator = ',';
  NumberChars.altSeparator = '.';
  NumberChars.exponentChar = 'e';
  NumberChars.exponentCharUpper = 'E';
  NumberChars.minusChar = '-';
  NumberChars.zeroChar = '0';
  for (int i = 0; i < 10; ++i) {
    NumberChars.digitSet[i] = static_cast<char>(NumberChars.zeroChar + i);
    NumberChars.numberCharSet[i] = static_cast<char>(NumberChars.zeroChar + i);
  }
  // Taken before the locale step, so this order is the same in every locale.
  NumberChars.numberCharSet[10] = NumberChars.minusChar;
  NumberChars.numberCharSet[11] = NumberChars.decimalSeparator;
  NumberChars.numberCharSet[12] = NumberChars.altSeparator;
  NumberChars.numberCharSet[13] = NumberChars.exponentChar;
  NumberChars.numberCharSet[14] = NumberChars.exponentCharUpper;
  ApplyLocaleSeparator(NumberChars);
}

void ApplyLocaleSeparator(TNumberChars& table) {
  char buffer[16] = {};
  if (GetLocaleInfoA(GetUserDefaultLCID(), LOCALE_SDECIMAL, buffer, sizeof buffer) == 0) return;
  const bool comma = buffer[0] == ',';
  table.decimalSeparator = comma ? ',' : '.';
  table.altSeparator = comma ? '.' : ',';
}

const TNumberChars* GetNumberChars() { return &NumberChars; }
