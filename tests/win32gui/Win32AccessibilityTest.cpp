// What a screen reader gets from the window: the status line tells of its new name when a
// verdict appears, and the grid is a table whose cells are named by their row, column and value.
#include <algorithm>
#include <string>

#include "tests/support/TestSupport.h"
#include "tests/win32gui/Win32WindowTest.h"

namespace {

using Win32AccessibilityTest = Win32WindowTest;

constexpr long kTable = 0x18;  // ROLE_SYSTEM_TABLE
constexpr long kCell = 0x1D;   // ROLE_SYSTEM_CELL

TEST_F(Win32AccessibilityTest, TheVerdictIsAnnouncedByName) {
  Grid().At(1, 1) = "3";
  Grid().At(1, 2) = "3";
  Grid().At(1, 3) = "3";
  Grid().At(2, 1) = "1";
  Grid().At(2, 2) = "1";
  Grid().At(2, 3) = "2";
  driver::WatchNameChanges();
  Click(Form().bnReshit);
  const std::vector<void*> changed = driver::TakeNameChanges();
  EXPECT_NE(std::find(changed.begin(), changed.end(), Handle(Form().lbItog)), changed.end());
  EXPECT_EQ(driver::Text(Handle(Form().lbItog)).rfind(L"Решений нет", 0), 0u);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(Win32AccessibilityTest, CellsAreNamedByRowColumnAndValue) {
  void* grid = GridView().Handle();
  const long cols = Grid().ColCount() - 1;
  Grid().At(2, 3) = "-1,5";
  Grid().At(0, 3) = "X3";
  const driver::Accessible table = driver::AccessibleOf(grid, 0);
  EXPECT_EQ(table.role, kTable);
  EXPECT_EQ(table.children, cols * (Grid().RowCount() - 1));
  const int lastRow = Grid().RowCount() - 1;
  const int lastCol = static_cast<int>(cols);
  const struct {
    int row, col;
    std::wstring name;
  } cases[] = {
      {2, 3, L"строка 2, столбец 3: -1,5"},
      {1, 1, L"строка 1, столбец 1: пусто"},
      {lastRow, lastCol,
       L"строка " + std::to_wstring(lastRow) + L", столбец " + std::to_wstring(lastCol) +
           L": пусто"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << ", " << c.col);
    const driver::Accessible cell = driver::AccessibleOf(grid, (c.row - 1) * cols + c.col);
    EXPECT_EQ(cell.role, kCell);
    EXPECT_EQ(cell.name, c.name);
  }
  // Past the last cell there is none.
  EXPECT_TRUE(driver::AccessibleOf(grid, cols * (Grid().RowCount() - 1) + 1).name.empty());
}

}  // namespace
