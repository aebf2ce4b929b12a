/*
 * Checks how the worksheet grid and the global WorksheetState stay in step: preparing a grid,
 * measuring its filled part, clearing it, and the defaults set at startup. Row 0 and column 0 hold
 * labels, so data cells start at (1,1) and each grid dimension is one more than its capacity.
 * PrepareWorksheet, ScanExtent and ClearWorksheet take a grid and leave their results in
 * WorksheetState, which the tests read after the call. The last test clears through the form's
 * button instead.
 */
#include <gtest/gtest.h>

#include "Unit1/Unit1.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "platform/Application.h"
#include "tests/support/TestSupport.h"

namespace {

class WorksheetCommands : public WorksheetTest {};

TEST_F(WorksheetCommands, PreparedGridHasLabelsAndCapacities) {
  // 512 data rows and 513 data columns, plus one label row and one label column, give the 513 by
  // 514 grid below.
  EXPECT_EQ(WorksheetState.rowCapacity, 512u);
  EXPECT_EQ(WorksheetState.colCapacity, 513u);
  EXPECT_EQ(grid.RowCount(), 513);
  EXPECT_EQ(grid.ColCount(), 514);
  EXPECT_EQ(grid.At(0, 0), "");
  EXPECT_EQ(grid.Rows[0].Strings[1], "X1");
  EXPECT_EQ(grid.Rows[0].Strings[513], "X513");
  EXPECT_EQ(grid.Cols[0].Strings[1], "1");
  EXPECT_EQ(grid.Cols[0].Strings[512], "512");
  // A row's count is the number of columns, and a column's count is the number of rows.
  EXPECT_EQ(grid.Rows[0].Count(), 514);
  EXPECT_EQ(grid.Cols[0].Count(), 513);
  EXPECT_EQ(grid.At(1, 1), "");
}

// Grids designed with capacities out of bounds are corrected to the full size.
TEST_F(WorksheetCommands, CapacityCorrection) {
  const struct {
    int rows, cols;  // including the fixed row and column
    std::uint32_t rowCapacity, colCapacity;
    int rowCount, colCount;
  } cases[] = {
      {2, 514, 512, 513, 513, 514},    // 1 data row
      {601, 514, 512, 513, 513, 514},  // 600 data rows
      {513, 3, 512, 513, 513, 514},    // 2 data columns
      {513, 601, 512, 513, 513, 514},  // 600 data columns
      {3, 4, 2, 3, 3, 4},              // the smallest accepted grid
      {0, 0, 512, 513, 513, 514},      // fewer cells than fixed ones: a huge unsigned difference
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " x " << c.cols);
    TStringGrid small(nullptr);
    small.SetRowCount(c.rows);
    small.SetColCount(c.cols);
    // Sizes must be set before this call, which may change them: 601 rows come back as 513, while
    // 3 by 4 stays and gives capacities 2 and 3.
    PrepareWorksheet(small);
    EXPECT_EQ(WorksheetState.rowCapacity, c.rowCapacity);
    EXPECT_EQ(WorksheetState.colCapacity, c.colCapacity);
    EXPECT_EQ(small.RowCount(), c.rowCount);
    EXPECT_EQ(small.ColCount(), c.colCount);
    // The last labels show that labelling follows the corrected size: X513 and 512 for a full
    // grid, X3 and 2 for the 3 by 4 one.
    EXPECT_EQ(small.At(0, c.colCount - 1), "X" + std::to_string(c.colCount - 1));
    EXPECT_EQ(small.At(c.rowCount - 1, 0), std::to_string(c.rowCount - 1));
  }
}

TEST_F(WorksheetCommands, ScanExtent) {
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> filled;  // (row, col)
    std::uint32_t rows, cols;
  } cases[] = {
      {"empty grid", {}, 0, 0},
      {"row 1 stops at the first gap", {{1, 1}, {1, 2}, {1, 4}, {2, 1}}, 2, 2},
      {"cell (1,1) empty", {{1, 2}, {2, 1}, {2, 2}}, 0, 0},
      {"a longer row 2 does not widen", {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}}, 2, 2},
      {"only (1,1)", {{1, 1}}, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one grid, so cells left from the previous case would change the extent.
    ClearWorksheet(grid);
    for (auto [r, col] : c.filled) grid.At(r, col) = "1";
    // Width comes from row 1 and height from column 1, each up to its first empty cell. With
    // (1,1), (1,2), (1,4) and (2,1) filled, the result is 2 rows by 2 columns.
    ScanExtent(grid);
    EXPECT_EQ(WorksheetState.usedRows, c.rows);
    EXPECT_EQ(WorksheetState.usedCols, c.cols);
  }
}

TEST_F(WorksheetCommands, ScanExtentCoversTheWholeGridAndCountsBlanks) {
  // A single space counts as filled, and with no gap before the edge the scan has to stop at the
  // capacity.
  for (int c = 1; c <= 513; ++c) grid.At(1, c) = " ";
  for (int r = 1; r <= 512; ++r) grid.At(r, 1) = " ";
  ScanExtent(grid);
  EXPECT_EQ(WorksheetState.usedCols, 513u);
  EXPECT_EQ(WorksheetState.usedRows, 512u);
}

TEST_F(WorksheetCommands, ClearRestoresLabelsAndKeepsTheLayout) {
  // These three differ from the startup defaults, so a clear that reset them would show.
  WorksheetState.rowSeparator = "\n";
  WorksheetState.colSeparator = " ";
  WorksheetState.clipboardDecimal = '.';
  WorksheetState.variablesPermuted = true;
  WorksheetState.usedRows = 2;
  WorksheetState.usedCols = 3;
  // Swapped labels stand for permuted variables; clearing must put them back in order as well as
  // drop the flag.
  grid.At(0, 1) = "X2";
  grid.At(0, 2) = "X1";
  grid.At(1, 1) = "5";
  // The far corner, the last data cell, shows that clearing reaches beyond the used 2 by 3 extent.
  grid.At(512, 513) = "7";
  ClearWorksheet(grid);
  EXPECT_FALSE(WorksheetState.variablesPermuted);
  EXPECT_EQ(WorksheetState.usedRows, 0u);
  EXPECT_EQ(WorksheetState.usedCols, 0u);
  EXPECT_EQ(grid.At(0, 1), "X1");
  EXPECT_EQ(grid.At(0, 2), "X2");
  EXPECT_EQ(grid.At(1, 1), "");
  EXPECT_EQ(grid.At(512, 513), "");
  EXPECT_EQ(grid.At(512, 0), "512");
  EXPECT_EQ(WorksheetState.rowSeparator, "\n");
  EXPECT_EQ(WorksheetState.colSeparator, " ");
  EXPECT_EQ(WorksheetState.clipboardDecimal, '.');
}

TEST_F(WorksheetCommands, StartupDefaultsFollowTheLocale) {
  EXPECT_EQ(WorksheetState.rowSeparator, "\r\n");
  EXPECT_EQ(WorksheetState.colSeparator, "\t");
  EXPECT_EQ(WorksheetState.clipboardDecimal, ',');
  EXPECT_EQ(WorksheetState.matrix, nullptr);
  // The locale has to change before initialization runs again, since that run is expected to pick
  // up the new decimal separator.
  UseLocale(".");
  Unit1Initialization();
  EXPECT_EQ(WorksheetState.clipboardDecimal, '.');
}

// The form as the program creates it: the designed grid, labels written, nothing filled.
TEST_F(WorksheetCommands, FormCreateAndClearThroughTheForm) {
  Application->CreateForm(frmTavrel);
  // Valid only between CreateForm, which sets the pointer, and DestroyForms.
  TfrmTavrel& form = *frmTavrel;
  EXPECT_FALSE(form.ckSortirovat->Checked);
  EXPECT_EQ(form.gdSistema->Rows[0].Strings[513], "X513");
  EXPECT_EQ(form.gdSistema->Cols[0].Strings[512], "512");
  form.gdSistema->At(4, 3) = "1,5";
  form.bnOchistit->Click();
  EXPECT_EQ(form.gdSistema->At(4, 3), "");
  Application->DestroyForms();
}

}  // namespace
