// Text a clipboard or a user can supply, at its worst: every case ends, in bounded time, with
// the message or the result the commands promise, and nothing the user had is lost.
#include <gtest/gtest.h>

#include <string>

#include "Unit1/Copy.h"
#include "Unit1/Paste.h"
#include "Unit1/Solve.h"
#include "Unit1/WorksheetState.h"
#include "tests/support/TestSupport.h"

namespace {

const char* const kNotANumber = "Строка не содержит цифр между разделителями.";
const char* const kTooManyDigits = "Число выходит за допустимый диапазон значений.";

class HostileInput : public WorksheetTest {
 protected:
  // Puts the bytes on the clipboard and pastes them over a worksheet that holds a marker.
  void Paste(std::string bytes) {
    platform_.clipboard.SetBytes(std::move(bytes));
    PasteFromClipboard(grid);
    EXPECT_EQ(platform_.clipboard.openCount, 0);
  }
  void ExpectPasteFailsAndKeepsTheGrid(std::string bytes, const std::string& message) {
    grid.At(1, 1) = "marker";
    const auto before = Snapshot();
    const auto rows = WorksheetState.usedRows, cols = WorksheetState.usedCols;
    Paste(std::move(bytes));
    ExpectOneBox("Ошибка", message);
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_EQ(WorksheetState.usedRows, rows);
    EXPECT_EQ(WorksheetState.usedCols, cols);
  }
  // The parser's message, and the bad cell's place on a second line.
  void ExpectSolveFailsAndKeepsTheGrid(const std::string& message, const std::string& place) {
    const auto before = Snapshot();
    SolveSystem(grid, false);
    ExpectOneBox("Ошибка", message + "\nЯчейка: " + place);
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_EQ(WorksheetState.matrix, nullptr);
  }
  void FillGrid(const std::string& text) {
    for (int r = 1; r <= 512; ++r) {
      for (int c = 1; c <= 513; ++c) grid.At(r, c) = text;
    }
  }
};

TEST_F(HostileInput, HundredMegabytesOfRowsHitTheRowLimit) {
  std::string text;
  text.reserve(100u << 20);
  while (text.size() < (100u << 20)) text += "1 2 3\n";
  ExpectPasteFailsAndKeepsTheGrid(std::move(text),
                                  "Буфер обмена должен содержать не более 512 строк");
}

TEST_F(HostileInput, HundredMegabytesWithoutDigitsAfterTheBlockArePassedOver) {
  std::string text = "1 2 3\n4 5 6\n";
  text.append(100u << 20, 'x');
  Paste(std::move(text));
  ExpectNoBoxes();
  EXPECT_EQ(WorksheetState.usedRows, 2u);
  EXPECT_EQ(WorksheetState.usedCols, 3u);
  EXPECT_EQ(RowTexts(2, 3), (std::vector<std::string>{"4", "5", "6"}));
}

TEST_F(HostileInput, TextEndsAtTheFirstNul) {
  Paste(
      std::string("1\t2\t3\r\n4\t5\t6\r\n\0"
                  "7\t8\t9\r\n",
                  22));
  ExpectNoBoxes();
  EXPECT_EQ(WorksheetState.usedRows, 2u);
  ExpectPasteFailsAndKeepsTheGrid(std::string("1\t2\0\t3\r\n4\t5\t6\r\n", 14),
                                  "Буфер обмена содержит только одну строку чисел");
}

// Bytes 1 to 255 hold one number ("0123456789"); "-", ",", "." and the letters around it are
// runs that are no number.
TEST_F(HostileInput, EveryByteValue) {
  std::string bytes;
  for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
  bytes += '\0';
  ExpectPasteFailsAndKeepsTheGrid(bytes, "Буфер обмена содержит только одно число");
}

TEST_F(HostileInput, CyrillicSeparatorsComeBackUnchanged) {
  const std::string sep = Cp(" и ");
  const std::string text = "1" + sep + "2" + sep + "3" + Cp("\r\nстрока\r\n") + "4" + sep + "5" +
                           sep + "6" + Cp("\r\nстрока\r\n");
  Paste(text);
  ExpectNoBoxes();
  EXPECT_EQ(WorksheetState.colSeparator, sep);
  EXPECT_EQ(WorksheetState.rowSeparator, Cp("\r\nстрока\r\n"));
  CopyToClipboard(grid);
  EXPECT_EQ(platform_.clipboard.bytes, text);
}

TEST_F(HostileInput, LongSeparators) {
  for (const std::string& sep : {std::string(1000000, ' '), std::string(100000, 'x')}) {
    SCOPED_TRACE(sep.size());
    Paste("1" + sep + "2" + sep + "3\n4" + sep + "5" + sep + "6\n");
    ExpectNoBoxes();
    EXPECT_EQ(WorksheetState.usedRows, 2u);
    EXPECT_EQ(WorksheetState.usedCols, 3u);
    EXPECT_EQ(WorksheetState.colSeparator, sep);
  }
}

TEST_F(HostileInput, HugeNumbersPasteButDoNotSolve) {
  const std::string digits(10000, '7');
  for (const std::string& number : {digits, "1e" + digits, "0," + digits}) {
    SCOPED_TRACE(number.substr(0, 3));
    Paste("1\t2\t3\r\n4\t" + number + "\t6\r\n");
    ExpectNoBoxes();
    EXPECT_EQ(grid.At(2, 2), number);
    ExpectSolveFailsAndKeepsTheGrid(kTooManyDigits, "строка 2, столбец 2");
  }
}

TEST_F(HostileInput, GridFullOfBlanks) {
  FillGrid(" ");
  ExpectSolveFailsAndKeepsTheGrid(kNotANumber, "строка 1, столбец 1");
  EXPECT_EQ(WorksheetState.usedRows, 512u);
  EXPECT_EQ(WorksheetState.usedCols, 513u);
}

// 512 equal equations of 31-digit numbers: one pivot row, the others become zero.
TEST_F(HostileInput, GridFullOfLongestNumbers) {
  FillGrid("1234567890123456789012345678901");
  SolveSystem(grid, false);
  ExpectNoBoxes();
  EXPECT_EQ(WorksheetState.matrix, nullptr);
  EXPECT_EQ(grid.At(1, 1), "1");
  EXPECT_EQ(grid.At(1, 513), "1");
  EXPECT_EQ(grid.At(2, 1), "0");
  EXPECT_EQ(grid.At(512, 513), "0");
  EXPECT_EQ(grid.At(0, 513), "X513");
}

// A failed solve in the last cell of a full grid leaves all cells as they were.
TEST_F(HostileInput, FailedSolveOfAFullGridKeepsEveryCell) {
  for (int r = 1; r <= 512; ++r) {
    for (int c = 1; c <= 513; ++c) grid.At(r, c) = std::to_string((r * 7 + c * 13) % 101) + ",5";
  }
  grid.At(512, 513) = "1,2,3";
  ExpectSolveFailsAndKeepsTheGrid(kNotANumber, "строка 512, столбец 513");
}

TEST_F(HostileInput, CopyNeverChangesTheGrid) {
  FillGrid("-1.25e-7");
  WorksheetState.variablesPermuted = true;
  WorksheetState.clipboardDecimal = '.';
  const auto before = Snapshot();
  CopyToClipboard(grid);
  EXPECT_TRUE(Snapshot() == before);
  EXPECT_EQ(platform_.clipboard.bytes.substr(0, 8), "X1\tX2\tX3");
}

}  // namespace
