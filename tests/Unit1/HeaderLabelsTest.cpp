/*
 * Checks the reading of column labels such as X12 and their round trip through the clipboard. The
 * first test calls the label functions on literal texts. The second solves a system whose unknowns
 * must change places, copies the result, pastes it into a cleared grid and solves again, comparing
 * header and cells with those saved before the copy. The steps share the grid and WorksheetState,
 * so their order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Preobrazovaniechisel/NumberChars.h"
#include "Unit1/Copy.h"
#include "Unit1/HeaderLabels.h"
#include "Unit1/Paste.h"
#include "Unit1/Solve.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "tests/support/TestSupport.h"

namespace {

using Labels = std::vector<std::uint32_t>;

// The header's examples, checked as written there.
TEST(HeaderLabels, HeaderExamples) {
  platform::MemoryPlatform platform;
  InitNumberChars();
  EXPECT_EQ(LabelNumber("X12"), 12u);
  // Zero means "no label", so X0 cannot count as one. The ten-digit number would still fit in 32
  // bits; its refusal is not a matter of overflow.
  for (const char* text : {"X0", "X012", "x1", "X1 ", "X", "X-1", "X1234567890", ""}) {
    EXPECT_EQ(LabelNumber(text), 0u) << text;
  }
  const auto header = ScanTextHeader("X2\tX1\tX3\r\n1\t0\t2\r\n");
  ASSERT_TRUE(header.has_value());
  EXPECT_EQ(header->labels, (Labels{2, 1, 3}));
  EXPECT_EQ(header->labelSep, "\t");
  EXPECT_EQ(header->endSep, "\r\n");
  // The three labels take six characters, the two tabs two and CR LF two, so the numbers start at
  // offset 10.
  EXPECT_EQ(header->blockStart, 10u);
  for (const char* text : {"X1 X2\n1 2\n", "X1 X2 X3 1 2 3", "Titles X1 X2 X3\n1 2 3\n",
                           "X1 X2 X3\nX4 1 2 3\n", "X1 X2 X3\n"}) {
    EXPECT_FALSE(ScanTextHeader(text).has_value()) << text;
  }
  EXPECT_TRUE(IsPermutation({3, 1, 2}));
  EXPECT_TRUE(IsPermutation({}));
  // For three labels the numbers must be 1 to 3, each once: here 1 repeats, then 0 lies below the
  // range and 4 above it.
  EXPECT_FALSE(IsPermutation({1, 1, 3}));
  EXPECT_FALSE(IsPermutation({0, 1, 2}));
  EXPECT_FALSE(IsPermutation({1, 2, 4}));
}

class CopyPasteRoundTrip : public WorksheetTest {};

// A permuted result goes to the clipboard with its header and comes back the same, directly or
// after a spreadsheet gave it TAB and LF and dropped the last line break; solved again, it
// keeps its labels.
TEST_F(CopyPasteRoundTrip, PermutedResultComesBackWithItsHeader) {
  const struct {
    const char* name;
    std::string colSep;
    std::string rowSep;
    bool dropLastBreak;
  } cases[] = {
      {"directly", "\t", "\r\n", false},
      {"through a spreadsheet", "\t", "\n", true},
      {"semicolons", ";", "\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearWorksheet(grid);
    // The first column is zero in every row, so X1 cannot be a pivot and another unknown has to
    // move to the front.
    SetRow(1, {"0", "1", "1", "2"});
    SetRow(2, {"0", "2", "1", "3"});
    SetRow(3, {"0", "0", "0", "0"});
    WorksheetState.colSeparator = c.colSep;
    WorksheetState.rowSeparator = c.rowSep;
    SolveSystem(grid, false);
    ASSERT_TRUE(WorksheetState.variablesPermuted);
    const std::vector<std::string> header = RowTexts(0, 4);
    const std::uint32_t rows = WorksheetState.usedRows;
    const auto cells = Snapshot();
    CopyToClipboard(grid);
    std::string text = platform_.clipboard.bytes;
    ASSERT_EQ(text.substr(0, 2), "X2");
    if (c.dropLastBreak) text.resize(text.size() - c.rowSep.size());
    platform_.clipboard.SetBytes(text);

    ClearWorksheet(grid);
    PasteFromClipboard(grid);
    ExpectNoBoxes();
    EXPECT_TRUE(Snapshot() == cells);
    EXPECT_TRUE(WorksheetState.variablesPermuted);
    EXPECT_EQ(WorksheetState.usedRows, rows);
    // The pasted system is already solved. A solve that labelled the columns by position would put
    // X1 first again.
    SolveSystem(grid, false);
    EXPECT_EQ(RowTexts(0, 4), header);
    EXPECT_TRUE(Snapshot() == cells);
  }
}

}  // namespace
