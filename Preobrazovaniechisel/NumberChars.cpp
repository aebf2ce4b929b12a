/*
 * Builds the character table used to read and write number text, and derives from it a class
 * lookup with one entry per byte. InitNumberChars sets the fixed characters, lets the locale
 * choose which of ',' and '.' comes first, and classifies last, because the class table copies the
 * chosen separators. Both tables are globals read directly elsewhere, and until they are filled no
 * byte counts as a digit.
 */
#include "Preobrazovaniechisel/NumberChars.h"

#include "platform/WinApi.h"

NumberCharTable NumberChars{};
NumberClassTable NumberClasses{};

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
  // May swap the two separators but adds no new character, so numberCharSet still holds both.
  ApplyLocaleSeparator(NumberChars);
  NumberClasses = ClassifyNumberChars(NumberChars);
}

void ApplyLocaleSeparator(NumberCharTable& table) {
  char buffer[16] = {};
  // On failure the table keeps its separators, so the caller must have set them beforehand.
  if (GetLocaleInfoA(GetUserDefaultLCID(), LOCALE_SDECIMAL, buffer, sizeof buffer) == 0) return;
  const bool comma = buffer[0] == ',';
  table.decimalSeparator = comma ? ',' : '.';
  table.altSeparator = comma ? '.' : ',';
}

namespace {

// Whether the table has the layout that NumberClassTable::blockScan describes.
bool HasPlainLayout(const NumberCharTable& table, const NumberClassTable& classes) {
  for (int i = 0; i < 10; ++i) {
    if (table.digitSet[i] != static_cast<char>(table.zeroChar + i)) return false;
  }
  for (int byte = 0; byte < 256; ++byte) {
    const std::uint8_t cls = classes.of[byte];
    const std::uint8_t kinds = cls & (kDigitClass | kMinusClass | kSeparatorClass | kExponentClass);
    // Clearing the lowest set bit leaves zero only for a single flag: digit and minus give 3, and
    // 3 & 2 is 2, so two kinds.
    const bool oneKind = kinds != 0 && (kinds & (kinds - 1)) == 0;
    const bool numberChar = (cls & kNumberCharClass) != 0;
    // Every number character is of exactly one kind, and every byte of a kind is one.
    if (numberChar != oneKind || (kinds != 0 && !oneKind)) return false;
  }
  // Equal characters would set the same flag twice and pass the loop unnoticed.
  return table.decimalSeparator != table.altSeparator &&
         table.exponentChar != table.exponentCharUpper;
}

}  // namespace

NumberClassTable ClassifyNumberChars(const NumberCharTable& table) {
  NumberClassTable classes{};
  auto add = [&classes](char byte, NumberClassFlag flag) {
    // The cast keeps bytes from 0x80 up from becoming negative indexes; OR lets '7' hold 1 | 16 =
    // 17.
    classes.of[static_cast<unsigned char>(byte)] |= flag;
  };
  for (const char digit : table.digitSet) add(digit, kDigitClass);
  for (const char member : table.numberCharSet) add(member, kNumberCharClass);
  add(table.minusChar, kMinusClass);
  add(table.decimalSeparator, kSeparatorClass);
  add(table.altSeparator, kSeparatorClass);
  add(table.exponentChar, kExponentClass);
  add(table.exponentCharUpper, kExponentClass);
  classes.zero = table.zeroChar;
  classes.minus = table.minusChar;
  classes.separators[0] = table.decimalSeparator;
  classes.separators[1] = table.altSeparator;
  classes.exponents[0] = table.exponentChar;
  classes.exponents[1] = table.exponentCharUpper;
  // Reads the finished flags, so every add must come first.
  classes.blockScan = HasPlainLayout(table, classes);
  return classes;
}

const NumberCharTable* GetNumberChars() {
  return &NumberChars;
}
