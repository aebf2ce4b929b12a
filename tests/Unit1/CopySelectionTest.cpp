// Copy of a rectangle of cells: just those cells, in the layout and decimal character of the
// last paste, whatever the extent in use.
#include <gtest/gtest.h>

#include <string>

#include "Unit1/CopySelection.h"
#include "Unit1/WorksheetState.h"
#include "platform/Exception.h"
#include "tests/support/TestSupport.h"

namespace {

class CopySelectionCommand : public WorksheetTest {
 protected:
  void SetUp() override {
    WorksheetTest::SetUp();
    // A solved system with a permuted header row and a cell beyond the extent.
    SetRow(1, {"1", "0", "2.5"});
    SetRow(2, {"0", "1", "-0.125"});
    SetRow(4, {"", "", "", "9"});
    grid.At(0, 1) = "X2";
    grid.At(0, 2) = "X1";
    WorksheetState.variablesPermuted = true;
  }
};

TEST_F(CopySelectionCommand, Cases) {
  const struct {
    const char* name;
    TGridRect cells;
    std::string locale;  // the program's decimal separator
    char decimal;        // clipboardDecimal of the last paste
    std::string colSep, rowSep;
    std::string expected;
  } cases[] = {
      {"the solution column", {3, 1, 3, 2}, ".", ',', "\t", "\r\n", "2,5\r\n-0,125\r\n"},
      {"the same decimal character", {3, 1, 3, 2}, ".", '.', "\t", "\r\n", "2.5\r\n-0.125\r\n"},
      {"a row", {1, 2, 3, 2}, ".", ',', "\t", "\r\n", "0\t1\t-0,125\r\n"},
      {"a block, a paste's separators", {2, 1, 3, 2}, ".", '.', ";", "\n", "0;2.5\n1;-0.125\n"},
      {"empty cells stay empty", {3, 2, 4, 4}, ".", '.', "\t", "\r\n", "-0.125\t\r\n\t\r\n\t9\r\n"},
      {"beyond the extent", {4, 4, 4, 4}, ".", '.', "\t", "\r\n", "9\r\n"},
      {"no header row, even when permuted", {1, 0, 2, 1}, ".", '.', "\t", "\r\n", "1\t0\r\n"},
      {"cut to the grid", {512, 511, 600, 600}, ".", '.', "\t", "\r\n", "\t\r\n\t\r\n"},
      {"nothing inside the grid", {0, 0, 0, 0}, ".", '.', "\t", "\r\n", ""},
      {"the far corner", {513, 512, 513, 512}, ".", '.', ";", "|", "|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UseLocale(c.locale);
    WorksheetState.clipboardDecimal = c.decimal;
    WorksheetState.colSeparator = c.colSep;
    WorksheetState.rowSeparator = c.rowSep;
    WorksheetState.usedRows = 7;  // neither read nor changed
    WorksheetState.usedCols = 9;
    platform_.clipboard.SetBytes("old contents");
    const auto before = Snapshot();
    CopySelectionToClipboard(grid, c.cells);
    EXPECT_EQ(platform_.clipboard.content, platform::MemoryClipboard::Content::kText);
    EXPECT_EQ(platform_.clipboard.bytes, c.expected);
    EXPECT_EQ(platform_.clipboard.openCount, 0);
    EXPECT_TRUE(Snapshot() == before) << "the copy changed the grid";
    EXPECT_EQ(WorksheetState.usedRows, 7u);
    EXPECT_EQ(WorksheetState.usedCols, 9u);
  }
}

// A NUL inside a cell ends the clipboard's text, as for the whole worksheet.
TEST_F(CopySelectionCommand, TextEndsAtANul) {
  grid.At(1, 1) = std::string("1\0x", 3);
  EXPECT_EQ(SelectionText(grid, {1, 1, 2, 2}), "1");
}

TEST_F(CopySelectionCommand, ClipboardThatCannotBeOpenedKeepsItsContents) {
  platform_.clipboard.SetBytes("old contents");
  platform_.clipboard.failOpen = true;
  EXPECT_THROW(CopySelectionToClipboard(grid, {3, 1, 3, 2}), Exception);
  EXPECT_EQ(platform_.clipboard.bytes, "old contents");
  EXPECT_EQ(platform_.clipboard.openCount, 0);
}

}  // namespace
