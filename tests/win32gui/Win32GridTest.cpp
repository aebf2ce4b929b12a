// The grid window as the mouse and the logic see it: clicks move the focus cell, a double click
// edits, the divider widens and fits a column, long texts are elided with the whole text as the
// tool tip, a command's cell to show comes into sight, scrolling keeps the headers.
#include <utility>
#include <vector>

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

// A number too wide for its cell keeps its size in sight and sits at the right; other texts are
// cut in the middle and sit at the left.
TEST_F(Win32GridTest, NumbersKeepTheirSizeAndSitAtTheRight) {
  platform::Win32Grid& view = GridView();
  Grid().At(1, 1) = "3.3333333333333e-021";
  Grid().At(2, 1) = "-0,00066711140760507";
  Grid().At(3, 1) = "1,5";
  Grid().At(0, 3) = Cp("X3 очень длинное имя");
  const std::wstring ellipsis(1, 0x2026);
  const auto small = view.ShownAt(1, 1);
  EXPECT_TRUE(small.right);
  EXPECT_EQ(small.text.substr(0, 2), L"3.");
  EXPECT_EQ(small.text.substr(small.text.size() - 6), ellipsis + L"e-021");
  const auto tiny = view.ShownAt(2, 1);
  EXPECT_TRUE(tiny.right);
  EXPECT_EQ(tiny.text.substr(0, 5), L"-0,00");
  EXPECT_EQ(tiny.text.substr(tiny.text.size() - 1), ellipsis);
  EXPECT_EQ(view.ShownAt(3, 1).text, L"1,5");
  EXPECT_TRUE(view.ShownAt(3, 1).right);
  const auto name = view.ShownAt(0, 3);
  EXPECT_FALSE(name.right);
  EXPECT_EQ(name.text.substr(0, 2), L"X3");
  EXPECT_NE(name.text.find(ellipsis), std::wstring::npos);
  EXPECT_EQ(name.text.back(), L'\x44f');  // the middle cut keeps the end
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

// A drag past the edge of the cells in sight extends the selection beyond it, and the grid
// scrolls to follow, as it does in either direction.
TEST_F(Win32GridTest, DragPastTheEdgeScrolls) {
  platform::Win32Grid& view = GridView();
  const driver::Rect client = driver::ClientRect(view.Handle());
  const int width = view.ColWidth(1);
  const int height = view.RowHeight();
  const int x = width + width / 2;  // in data column 1
  std::vector<std::pair<int, int>> down{{x, height + height / 2}};
  for (int k = 0; k < 12; ++k) down.emplace_back(x, client.height + 10);
  driver::DragAlong(view.Handle(), down);
  EXPECT_GT(view.TopRow(), 1);
  EXPECT_GT(view.Row(), 12);
  EXPECT_EQ(Grid().Selection, (TGridRect{1, 1, 1, view.Row()}));
  std::vector<std::pair<int, int>> right{{x, height + height / 2}};
  for (int k = 0; k < 12; ++k) right.emplace_back(client.width + 10, height * 2 + height / 2);
  driver::DragAlong(view.Handle(), right);
  EXPECT_GT(view.LeftCol(), 1);
  EXPECT_GT(view.Col(), 12);
  // Back above the cells in sight, the drag scrolls up again.
  const int top = view.TopRow();
  std::vector<std::pair<int, int>> up{{x, height * 3}};
  for (int k = 0; k < 3; ++k) up.emplace_back(x, height / 2);
  driver::DragAlong(view.Handle(), up);
  EXPECT_LT(view.TopRow(), top);
  EXPECT_TRUE(TakeBoxes().empty());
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

// A marked cell is tinted from the system's window colours: its text stays readable and the
// tint stands out from a plain cell.
TEST_F(Win32GridTest, TintsFollowTheSystemColours) {
  platform::Win32Grid& view = GridView();
  const driver::Palette palette = driver::SystemPalette();
  const CellMarkKind kinds[] = {CellMarkKind::Free, CellMarkKind::Contradiction,
                                CellMarkKind::Residue};
  for (int k = 0; k < 3; ++k) Grid().SetCellMark(1, k + 1, kinds[k], "");
  view.SetCurrent(5, 5);  // away from the marked cells, which would show selected
  Form().Invalidate();
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const platform::Rgb tint = platform::MarkTint(kinds[k], palette.window, palette.windowText);
    EXPECT_GE(platform::ContrastRatio(palette.windowText, tint), platform::kTextContrast);
    EXPECT_GE(platform::ContrastRatio(tint, palette.window), platform::kTintContrast);
    const int left = view.ColWidth(0) + view.ColWidth(1) * k;
    EXPECT_EQ(driver::PixelAt(view.Handle(), left + 2, view.RowHeight() + 2), tint);
  }
  EXPECT_EQ(driver::PixelAt(view.Handle(), view.ColWidth(0) + 2, view.RowHeight() * 2 + 2),
            palette.window);
}

// A tip still up when a command changes the cells goes, instead of showing the old text.
TEST_F(Win32GridTest, CommandTakesAStaleTipAway) {
  platform::Win32Grid& view = GridView();
  Grid().At(1, 1) = "-1,2345678901234E-300";
  Form().Invalidate();
  driver::ShowToolTipAt(view.Handle(), view.ToolTipWindow(), view.ColWidth(0) + 5,
                        view.RowHeight() + 5);
  ASSERT_TRUE(driver::IsVisible(view.ToolTipWindow()));
  Click(Form().bnOchistit);
  EXPECT_FALSE(driver::IsVisible(view.ToolTipWindow()));
}

}  // namespace
