// The grid window as the mouse and the logic see it: clicks move the focus cell, a double click
// edits, the divider widens and fits a column, long texts are elided with the whole text as the
// tool tip, a command's cell to show comes into sight, scrolling keeps the headers.
#include "tests/support/TestSupport.h"
#include "tests/win32gui/Win32WindowTest.h"

namespace {

using Win32GridTest = Win32WindowTest;

TEST_F(Win32GridTest, MouseMovesEditsAndWidens) {
  platform::Win32Grid& view = GridView();
  const int width = view.ColWidth(1);
  const int height = view.RowHeight();
  ASSERT_EQ(width, 64);
  ASSERT_EQ(height, 19);
  // The fixed column and row come first: cell (2, 3) is the third data column, second row.
  driver::ClickAt(view.Handle(), width * 3 + width / 2, height * 2 + height / 2);
  EXPECT_EQ(view.Row(), 2);
  EXPECT_EQ(view.Col(), 3);
  driver::DoubleClickAt(view.Handle(), width * 2 + 5, height + 5);
  EXPECT_TRUE(view.IsEditing());
  EXPECT_EQ(view.Col(), 2);
  driver::Type(L"8");
  driver::ClickAt(view.Handle(), width + 5, height * 3 + 5);  // leaving the editor hands it over
  EXPECT_FALSE(view.IsEditing());
  EXPECT_EQ(Grid().At(1, 2), "8");
  EXPECT_EQ(commands->History().UndoCount(), 1u);

  driver::Drag(view.Handle(), width * 2, height / 2, width * 2 + 40);  // column 1's divider
  EXPECT_EQ(view.ColWidth(1), width + 40);
  Grid().At(5, 2) = "-1,2345678901234E-300";
  driver::DoubleClickAt(view.Handle(), width * 2 + 40 + width, height / 2);  // column 2's
  EXPECT_GT(view.ColWidth(2), width);
  EXPECT_EQ(view.ToolTipAt(width * 2 + 40 + 5, height * 5 + 5), "");
}

TEST_F(Win32GridTest, LongTextsShowWholeAsToolTips) {
  platform::Win32Grid& view = GridView();
  Grid().At(1, 1) = "-1,2345678901234E-300";
  Grid().At(1, 2) = "1,5";
  Grid().At(0, 3) = Cp("X3 очень длинное имя");
  Form().Invalidate();
  const int width = view.ColWidth(1);
  const int height = view.RowHeight();
  EXPECT_EQ(view.ToolTipAt(width + 5, height + 5), "-1,2345678901234E-300");
  EXPECT_EQ(view.ToolTipAt(width * 2 + 5, height + 5), "");
  EXPECT_EQ(view.ToolTipAt(width * 3 + 5, 5), Cp("X3 очень длинное имя"));
  EXPECT_EQ(view.ToolTipAt(width * 4 + 5, height + 5), "");
}

// Scrolling moves the cells under the fixed row and column; a cell a command asks for comes
// into sight and becomes the focus cell.
TEST_F(Win32GridTest, ScrollsAndShowsTheRequestedCell) {
  platform::Win32Grid& view = GridView();
  driver::ScrollPageDown(view.Handle());
  EXPECT_GT(view.TopRow(), 1);
  EXPECT_EQ(view.Row(), 1);  // the focus cell stays
  Grid().RequestShowAt(300, 200);
  Form().Invalidate();
  EXPECT_EQ(view.Row(), 300);
  EXPECT_EQ(view.Col(), 200);
  EXPECT_LE(view.TopRow(), 300);
  EXPECT_GT(view.TopRow() + 8, 300);
  EXPECT_LE(view.LeftCol(), 200);
  EXPECT_GT(view.LeftCol() + 8, 200);
  Grid().SetRowCount(3);  // a smaller grid: the focus goes back to the first cell
  EXPECT_EQ(view.Row(), 1);
  EXPECT_EQ(view.TopRow(), 1);
  Grid().SetRowCount(513);
}

// The lines between cells are drawn in the system's shadow colour, darker where it would not
// stand out from the cells by 3 : 1.
TEST_F(Win32GridTest, GridLinesStandOut) {
  platform::Win32Grid& view = GridView();
  view.SetCurrent(5, 5);
  const driver::Palette palette = driver::SystemPalette();
  const platform::Rgb line =
      platform::GridLineColour(palette.shadow, palette.window, palette.windowText);
  EXPECT_GE(platform::ContrastRatio(line, palette.window), platform::kLineContrast);
  const int right = view.ColWidth(0) + view.ColWidth(1) - 1;  // cell (1, 1)'s right edge
  const int bottom = view.RowHeight() * 2 - 1;                // and its bottom edge
  EXPECT_EQ(driver::PixelAt(view.Handle(), right, view.RowHeight() + 5), line);
  EXPECT_EQ(driver::PixelAt(view.Handle(), right - 10, bottom), line);
  EXPECT_EQ(driver::PixelAt(view.Handle(), right - 10, bottom - 5), palette.window);
}

}  // namespace
