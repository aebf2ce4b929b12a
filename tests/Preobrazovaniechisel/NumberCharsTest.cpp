/*
 * Checks how the table of number characters follows the locale, and that nothing but its two
 * separators changes with it. UseLocale sets the locale first; the tests then read the shared
 * table through GetNumberChars, or apply the locale to a table of their own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Preobrazovaniechisel/NumberChars.h"
#include "tests/support/TestSupport.h"

namespace {

class NumberCharsTest : public NumberTextTest {};

// The whole object as bytes, so that one comparison covers every field at once.
std::string Bytes(const NumberCharTable& table) {
  std::string bytes(sizeof table, '\0');
  std::memcpy(bytes.data(), &table, sizeof table);
  return bytes;
}

struct LocaleCase {
  const char* name;
  std::string separator;
  bool readable;
  char decimalSeparator;
};

// The first character alone decides: a comma gives a comma, anything else or an empty text a
// point, so "x," gives a point. The unreadable row offers a point but expects a comma, which shows
// that its text was not used.
const LocaleCase kLocales[] = {
    {"comma", ",", true, ','},
    {"point", ".", true, '.'},
    {"comma and more", ",.", true, ','},
    {"other character", ";", true, '.'},
    {"two characters, comma second", "x,", true, '.'},
    {"Cyrillic letter", "\xE7", true, '.'},
    {"empty text", "", true, '.'},
    {"longer than the buffer", std::string(16, ','), true, ','},
    {"unreadable", ".", false, ','},
};

TEST_F(NumberCharsTest, SeparatorFollowsTheLocale) {
  for (const auto& row : kLocales) {
    SCOPED_TRACE(row.name);
    UseLocale(row.separator, row.readable);
    const NumberCharTable* table = GetNumberChars();
    EXPECT_EQ(table->decimalSeparator, row.decimalSeparator);
    EXPECT_EQ(table->altSeparator, row.decimalSeparator == ',' ? '.' : ',');
    // Everything else, the number character set included, is the same in every locale.
    EXPECT_EQ(table->exponentChar, 'e');
    EXPECT_EQ(table->exponentCharUpper, 'E');
    EXPECT_EQ(table->minusChar, '-');
    EXPECT_EQ(table->zeroChar, '0');
    EXPECT_EQ(std::string(table->digitSet, kDigitSetSize), "0123456789");
    EXPECT_EQ(std::string(table->numberCharSet, kNumberCharSetSize), "0123456789-,.eE");
  }
}

TEST_F(NumberCharsTest, GetNumberCharsIsTheTableItself) {
  // The address stays the same across a change of locale, so a pointer obtained earlier sees the
  // new separator.
  EXPECT_EQ(GetNumberChars(), &NumberChars);
  UseLocale(".");
  EXPECT_EQ(GetNumberChars(), &NumberChars);
  EXPECT_EQ(GetNumberChars()->decimalSeparator, '.');
}

// The locale step touches only the separators of the table it is given, and leaves them as
// they are when the locale cannot be read.
TEST_F(NumberCharsTest, ApplyLocaleSeparatorChangesOnlyTheSeparators) {
  NumberCharTable table;
  // The filler is neither separator, so each byte that gets written stands out.
  std::memset(&table, '#', sizeof table);
  UseLocale(".");
  ApplyLocaleSeparator(table);
  EXPECT_EQ(table.decimalSeparator, '.');
  EXPECT_EQ(table.altSeparator, ',');
  // The separators are the first two bytes; the other 29 are four single characters and the sets
  // of 10 and 15.
  EXPECT_EQ(Bytes(table), ".," + std::string(29, '#'));

  // Had this comma been read, the table would begin with ",." instead of keeping the ".," from
  // before.
  UseLocale(",", false);
  ApplyLocaleSeparator(table);
  EXPECT_EQ(Bytes(table), ".," + std::string(29, '#'));
}

}  // namespace
