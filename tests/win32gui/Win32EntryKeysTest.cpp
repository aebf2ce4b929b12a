// Entry in the grid as in a spreadsheet, key by key on the Windows window: the table of cases
// that the memory and Qt windows run too (tests/support/EntryKeyCases.h); rectangles of cells by
// Shift and by the mouse; one line per cell.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/EntryKeyCases.h"
#include "tests/support/TestSupport.h"
#include "tests/win32gui/Win32WindowTest.h"

namespace {

using namespace entry_keys;

class Win32EntryKeysTest : public Win32WindowTest {
 protected:
  void* GridHandle() const { return GridView().Handle(); }
  void Select(int row, int col) const {
    driver::Focus(GridHandle());
    GridView().SetCurrent(row, col);
  }
  void ClearCells() const {
    for (int r = 1; r <= 4; ++r) {
      for (int c = 1; c <= 3; ++c) Grid().At(r, c).clear();
    }
  }
  // The centre of a cell in sight, in the grid window's coordinates.
  std::pair<int, int> CellCentre(int row, int col) const {
    const platform::Win32Grid& view = GridView();
    int x = view.ColWidth(0);
    for (int c = view.LeftCol(); c < col; ++c) x += view.ColWidth(c);
    const int y = view.RowHeight() * (1 + row - view.TopRow());
    return {x + view.ColWidth(col) / 2, y + view.RowHeight() / 2};
  }
  void Do(const Input& input) const {
    if (input.text != nullptr) {
      const std::string_view text(input.text);
      driver::Type(std::wstring(text.begin(), text.end()));  // the table types ASCII
    } else if (input.doubleClickRow > 0) {
      const auto [x, y] = CellCentre(input.doubleClickRow, input.doubleClickCol);
      driver::DoubleClickAt(GridHandle(), x, y);
    } else {
      driver::Press(KeysOnOtherBackends(input.keys));
    }
  }
  Editor EditorState() const {
    if (!GridView().IsEditing()) return Editor::kNone;
    return GridView().IsEntry() ? Editor::kEntry : Editor::kInPlace;
  }
  std::string FocusedControl() const {
    void* focus = driver::Focused();
    if (focus == GridHandle() || focus == GridView().Editor()) return "gdSistema";
    for (const TControl* control : {static_cast<const TControl*>(Form().bnOchistit),
                                    static_cast<const TControl*>(Form().bnVstavit),
                                    static_cast<const TControl*>(Form().bnReshit),
                                    static_cast<const TControl*>(Form().bnKopirovat),
                                    static_cast<const TControl*>(Form().ckSortirovat),
                                    static_cast<const TControl*>(Form().ckGlavnyi),
                                    static_cast<const TControl*>(Form().ckTochno),
                                    static_cast<const TControl*>(Form().ckDrobi)}) {
      if (focus == Handle(control)) return control->Name;
    }
    return "another window";
  }
};

// The window opens with the keyboard in the grid, on cell (1, 1).
TEST_F(Win32EntryKeysTest, FocusStartsInTheGrid) {
  EXPECT_EQ(driver::Focused(), GridHandle());
  EXPECT_EQ(GridView().Row(), 1);
  EXPECT_EQ(GridView().Col(), 1);
  driver::Type(L"4");
  driver::Press("Right");
  EXPECT_EQ(Grid().At(1, 1), "4");
}

TEST_F(Win32EntryKeysTest, KeySequences) {
  for (const KeyCase& c : KeyCases()) {
    SCOPED_TRACE(c.name);
    ClearCells();
    for (const auto& [cell, text] : c.cells) Grid().At(cell.first, cell.second) = text;
    Select(c.row, c.col);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      SCOPED_TRACE(testing::Message() << "step " << i + 1);
      Do(step.input);
      if (step.row == kAPageDown) {
        EXPECT_GT(GridView().Row(), 2);
      } else {
        EXPECT_EQ(GridView().Row(), step.row);
      }
      EXPECT_EQ(GridView().Col(), step.col);
      EXPECT_EQ(EditorState(), step.editor);
      EXPECT_EQ(FocusedControl(), step.focus);
      if (step.sheet != nullptr) {
        EXPECT_EQ(Sheet([this](int r, int col) { return std::string(Grid().At(r, col)); }),
                  step.sheet);
      }
      EXPECT_TRUE(Grid().Selection.IsOneCell());
      EXPECT_EQ(Grid().Selection.Left, GridView().Col());
      EXPECT_EQ(Grid().Selection.Top, GridView().Row());
    }
    if (GridView().IsEditing()) driver::Press("Esc");
  }
  EXPECT_TRUE(TakeBoxes().empty());
}

// Shift with the arrows, a click with Shift and a drag mark a rectangle; Ctrl+C copies just its
// cells; a plain move leaves one cell marked again.
TEST_F(Win32EntryKeysTest, RectanglesOfCells) {
  const char* rows[3][3] = {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) Grid().At(r + 1, c + 1) = rows[r][c];
  }
  Select(1, 1);
  driver::Press("Shift+Right");
  driver::Press("Shift+Down");
  EXPECT_EQ(Grid().Selection, (TGridRect{1, 1, 2, 2}));
  EXPECT_EQ(GridView().Row(), 2);
  EXPECT_EQ(GridView().Col(), 2);
  driver::Press("Ctrl+C");
  EXPECT_EQ(driver::ClipboardUnicode(), L"1\t2\r\n4\t5\r\n");

  driver::Press("Down");
  EXPECT_TRUE(Grid().Selection.IsOneCell());
  EXPECT_EQ(Grid().Selection, (TGridRect{2, 3, 2, 3}));

  // A click with Shift spans from the focused cell; a drag marks the cells it passes.
  const auto [x1, y1] = CellCentre(1, 1);
  driver::ShiftClickAt(GridHandle(), x1, y1);
  EXPECT_EQ(Grid().Selection, (TGridRect{1, 1, 2, 3}));
  EXPECT_EQ(GridView().Row(), 1);
  const auto [x3, y3] = CellCentre(3, 3);
  driver::Drag(GridHandle(), CellCentre(3, 1).first, y3, x3);
  EXPECT_EQ(Grid().Selection, (TGridRect{1, 3, 3, 3}));
  EXPECT_EQ(GridView().Col(), 3);
}

// A block pasted into the editor hands the typed text over and then does what Paste does; a
// window without Paste gives the editor the block's first line. A text with a line break set
// into the editor keeps what comes before it.
TEST_F(Win32EntryKeysTest, CellHoldsOneLine) {
  driver::SetClipboardUnicode(L"4,5\t6\t1\r\n7\t8\t2\r\n");
  Select(3, 3);
  driver::Type(L"1");
  driver::Press("Ctrl+V");
  EXPECT_FALSE(GridView().IsEditing());
  EXPECT_EQ(Grid().At(1, 1), "4,5");
  EXPECT_EQ(Grid().At(2, 3), "2");
  EXPECT_EQ(Grid().At(3, 3), "");  // the block replaced the grid, the typed 1 with it
  EXPECT_EQ(commands->History().UndoCount(), 2u);

  // The same form in a window of its own, without the commands and their keys.
  commands.reset();
  window.reset();
  window = std::make_unique<platform::Win32FormWindow>(Form());
  window->Show(1);
  driver::Pump();
  Select(3, 3);
  driver::Type(L"1");
  driver::Press("Ctrl+V");
  ASSERT_TRUE(GridView().IsEditing());
  EXPECT_EQ(driver::Text(GridView().Editor()), L"14,5");
  driver::SetText(GridView().Editor(), L"2\n3");
  driver::Press("Return");
  EXPECT_EQ(Grid().At(3, 3), "2");
}

}  // namespace
