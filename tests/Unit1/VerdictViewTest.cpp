// The status line writes a number's exponent as a sentence does, without padding zeros; words,
// labels and numbers without an exponent stay as they are.
#include <gtest/gtest.h>

#include "Unit1/VerdictView.h"

namespace {

TEST(VerdictViewTest, ExponentsLoseTheirPaddingZeros) {
  const struct {
    const char* text;
    const char* stripped;
  } cases[] = {
      {"8,8e-018", "8,8e-18"},
      {"1,5e+010", "1,5e+10"},
      {"2e-300", "2e-300"},
      {"1e+000", "1e+0"},
      {"3E-007", "3E-7"},
      {"Невязка 8,8e-018. Обусловленность 1,2e+016 (верны около 0 из 14 цифр).",
       "Невязка 8,8e-18. Обусловленность 1,2e+16 (верны около 0 из 14 цифр)."},
      {"X10 = 100, 0,005", "X10 = 100, 0,005"},
      {"see e-05 and 1e-", "see e-05 and 1e-"},
      {"inf", "inf"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StripExponents(c.text), c.stripped) << c.text;
}

}  // namespace
