// The rows of a block kept as the offset of their first numbers: read again from there, they
// give the numbers of the plain scan, and the decimal character is the first filled number's.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Unit1/PasteNumbers.h"
#include "Unit1/PasteScan.h"
#include "Unit1/WorkerPool.h"
#include "tests/support/TestSupport.h"

namespace {

// The numbers read one after another, each scan from the end of the one before: the plain way
// the rows are read, as the token scan itself is checked against its grammar elsewhere; here
// only which of its tokens the rows keep is in question.
std::vector<NumberSpan> TakeNumbers(std::string_view text, std::size_t count) {
  std::vector<NumberSpan> numbers;
  std::size_t from = 0;
  while (numbers.size() < count) {
    const auto number = FindNumberFrom(text, from);
    if (!number) break;
    numbers.push_back(*number);
    from = number->End();
  }
  return numbers;
}

TEST_F(NumberTextTest, RowStartsReadTheSameNumbersAgain) {
  std::mt19937 random(17);
  const char* pieces[] = {"1",  "-2,5", "3.25", "1e5",  "x",  " ",   "\t", "\r\n", "1,2,3",
                          "+7", "-",    "e+",   "4E+2", "..", "0,0", "12", "9.",   ",5"};
  for (int trial = 0; trial < 3000; ++trial) {
    std::string text;
    const int count = static_cast<int>(random() % 60);
    for (int i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
    const std::size_t wanted = random() % 40;
    const std::size_t perRow = 1 + random() % 5;
    const std::vector<NumberSpan> plain = TakeNumbers(text, wanted);
    const NumberRows rows = FindNumberRows(text, wanted, perRow);
    ASSERT_EQ(rows.found, plain.size()) << text;
    ASSERT_EQ(rows.rowStarts.size(), (plain.size() + perRow - 1) / perRow) << text;
    char decimal = '\0';
    for (std::size_t i = 0; i < plain.size(); ++i) {
      if (i % perRow == 0) {
        // From the row's first number on, the scan finds the row's numbers again.
        std::size_t from = rows.rowStarts[i / perRow];
        for (std::size_t j = i; j < std::min(plain.size(), i + perRow); ++j) {
          const auto number = FindNumberFrom(text, from);
          ASSERT_TRUE(number.has_value()) << text;
          ASSERT_EQ(number->start, plain[j].start) << text;
          ASSERT_EQ(number->length, plain[j].length) << text;
          from = number->End();
        }
      }
      const std::string number = text.substr(plain[i].start, plain[i].length);
      if (decimal == '\0' && number.find(',') != std::string::npos) decimal = ',';
      if (decimal == '\0' && number.find('.') != std::string::npos) decimal = '.';
    }
    ASSERT_EQ(rows.decimal, decimal) << text;
  }
}

// Cut into pieces that threads scan apart, the text gives the same rows: the cuts fall before,
// inside and after numbers, exponents and runs that are no number.
TEST_F(NumberTextTest, SharedScanFindsTheSameRows) {
  WorkerPool pool(6);
  std::mt19937 random(29);
  const char* pieces[] = {"1",  "-2,5", "3.25", "1e5",  "x",  " ",   "\t", "\r\n", "1,2,3",
                          "+7", "-",    "e+",   "4E+2", "..", "0,0", "12", "9.",   ",5"};
  for (int trial = 0; trial < 3000; ++trial) {
    std::string text;
    const int count = static_cast<int>(random() % 60);
    for (int i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
    const std::size_t wanted = random() % 40;
    const std::size_t perRow = random() % 5;  // 0 too: no rows kept
    const NumberRows plain = FindNumberRows(text, wanted, perRow);
    for (const unsigned parts : {2u, 3u, 7u}) {
      const NumberRows shared = FindNumberRows(text, wanted, perRow, pool, parts);
      ASSERT_EQ(shared.rowStarts, plain.rowStarts) << text << " in " << parts;
      ASSERT_EQ(shared.found, plain.found) << text << " in " << parts;
      ASSERT_EQ(shared.decimal, plain.decimal) << text << " in " << parts;
      ASSERT_EQ(shared.end, plain.end) << text << " in " << parts;
    }
  }
}

}  // namespace
