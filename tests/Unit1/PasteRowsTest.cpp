// The numbers of a block as the scans keep them: the offsets of the rows' first numbers, or
// every number's place from one scan; read from there, they give the numbers of the plain scan,
// and the decimal character is the first filled number's.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Unit1/PasteNumbers.h"
#include "Unit1/PasteScan.h"
#include "platform/WorkerPool.h"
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

// The places kept by the one scan, plain or cut into pieces that threads scan apart, are those
// of the numbers read one after another: the cuts fall before, inside and after numbers,
// exponents and runs that are no number.
TEST_F(NumberTextTest, OneScanKeepsThePlacesOfTheNumbers) {
  WorkerPool pool(6);
  std::mt19937 random(29);
  const char* pieces[] = {"1",  "-2,5", "3.25", "1e5",  "x",  " ",   "\t", "\r\n", "1,2,3",
                          "+7", "-",    "e+",   "4E+2", "..", "0,0", "12", "9.",   ",5"};
  for (int trial = 0; trial < 3000; ++trial) {
    std::string text;
    const int count = static_cast<int>(random() % 60);
    for (int i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
    const std::size_t limit = random() % 40;
    const std::vector<NumberSpan> plain = TakeNumbers(text, limit + 1);
    const char decimal = FindNumberRows(text, limit, 1).decimal;
    for (const unsigned parts : {1u, 2u, 3u, 7u}) {
      SCOPED_TRACE(testing::Message() << text << " in " << parts);
      const FoundNumbers found = FindNumbers(text, limit, pool, parts);
      ASSERT_EQ(found.Count(), plain.size());
      if (found.Count() > limit) continue;  // too many: nothing more is kept
      EXPECT_EQ(found.Decimal(), decimal);
      for (std::size_t first = 0; first <= plain.size(); ++first) {
        std::size_t i = first;
        found.ForEach(first, plain.size() - first, [&](NumberSpan number) {
          ASSERT_LT(i, plain.size());
          EXPECT_EQ(number.start, plain[i].start);
          EXPECT_EQ(number.length, plain[i].length);
          ++i;
        });
        EXPECT_EQ(i, plain.size());
      }
    }
  }
}

// A text with far more numbers than wanted: the pieces stop once together they have found more
// than the limit, and the count says only that.
TEST_F(NumberTextTest, OneScanStopsAtTooMany) {
  WorkerPool pool(6);
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "12 ";
  for (const unsigned parts : {1u, 2u, 7u}) {
    EXPECT_EQ(FindNumbers(text, 100, pool, parts).Count(), 101u);
    EXPECT_EQ(FindNumbers(text, 100000, pool, parts).Count(), 100000u);
  }
}

// One scan over pieces of the window finds what the scans from each number's end find, also
// where the window cuts runs, exponents and numbers.
TEST_F(NumberTextTest, ScanOfEveryNumberKeepsToTheWindow) {
  std::mt19937 random(31);
  const char* pieces[] = {"1", "-2,5", "1e+5", "x", " ", "1234567890", "e+", "4E+2", "+7"};
  for (int trial = 0; trial < 2000; ++trial) {
    std::string text;
    const int count = static_cast<int>(random() % 30);
    for (int i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
    for (std::size_t window = 4; window <= 12; ++window) {
      std::vector<NumberSpan> plain;
      for (auto n = FindNumberFrom(text, 0, window); n; n = FindNumberFrom(text, n->End(), window))
        plain.push_back(*n);
      std::vector<NumberSpan> one;
      ForEachNumberFrom(
          text, 0,
          [&](NumberSpan number) {
            one.push_back(number);
            return true;
          },
          window);
      ASSERT_EQ(one.size(), plain.size()) << text << " window " << window;
      for (std::size_t i = 0; i < one.size(); ++i) {
        ASSERT_EQ(one[i].start, plain[i].start) << text << " window " << window;
        ASSERT_EQ(one[i].length, plain[i].length) << text << " window " << window;
      }
    }
  }
}

}  // namespace
