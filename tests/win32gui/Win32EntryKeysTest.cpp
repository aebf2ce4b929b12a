// Entry in the grid as in a spreadsheet, key by key on the Windows window: where the focus is,
// whether an editor is open and what the cells hold after every key; rectangles of cells by
// Shift and by the mouse; one line per cell.
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/win32gui/Win32WindowTest.h"

namespace {

enum class Editor { kNone, kEntry, kInPlace };

// One thing the user does: keys as the driver names them, a text typed character by character,
// or a double click on a cell.
struct Input {
  const char* keys = nullptr;
  const wchar_t* text = nullptr;
  int doubleClickRow = 0, doubleClickCol = 0;
};

Input Key(const char* keys) {
  return {keys};
}
Input Text(const wchar_t* text) {
  return {nullptr, text};
}
Input DoubleClick(int row, int col) {
  return {nullptr, nullptr, row, col};
}

// A row some way down the grid: how far Page Down goes depends on the window's height.
constexpr int kAPageDown = 0;

struct Step {
  Input input;
  int row, col;  // the focused cell afterwards (or kAPageDown)
  Editor editor;
  // Rows 1 to 3 and columns 1 to 3 afterwards: rows split by '/', cells by ' ', '_' for an
  // empty cell; null when the step changes no cell.
  const char* sheet = nullptr;
  const char* focus = "gdSistema";  // the control with the focus (an open editor is the grid's)
};

struct KeyCase {
  const char* name;
  int row, col;                                                    // the focused cell at the start
  std::vector<std::pair<std::pair<int, int>, const char*>> cells;  // (row, col) and text
  std::vector<Step> steps;
};

std::vector<KeyCase> KeyCases() {
  using E = Editor;
  return {
      {"typing starts an entry that an arrow commits",
       1,
       1,
       {},
       {{Text(L"5"), 1, 1, E::kEntry, "_ _ _/_ _ _/_ _ _"},
        {Key("Right"), 1, 2, E::kNone, "5 _ _/_ _ _/_ _ _"},
        {Text(L"6"), 1, 2, E::kEntry},
        {Key("Down"), 2, 2, E::kNone, "5 6 _/_ _ _/_ _ _"},
        {Text(L"7"), 2, 2, E::kEntry},
        {Key("Left"), 2, 1, E::kNone, "5 6 _/_ 7 _/_ _ _"},
        {Text(L"8"), 2, 1, E::kEntry},
        {Key("Up"), 1, 1, E::kNone, "5 6 _/8 7 _/_ _ _"}}},
      {"typing replaces the cell's text",
       1,
       1,
       {{{1, 1}, "12"}},
       {{Text(L"3"), 1, 1, E::kEntry, "12 _ _/_ _ _/_ _ _"},
        {Key("Return"), 2, 1, E::kNone, "3 _ _/_ _ _/_ _ _"}}},
      {"F2 edits in place, where Left and Right move the caret",
       1,
       1,
       {{{1, 1}, "12"}},
       {{Key("F2"), 1, 1, E::kInPlace},
        {Key("Left"), 1, 1, E::kInPlace},
        {Text(L"5"), 1, 1, E::kInPlace},
        {Key("Right"), 1, 1, E::kInPlace},
        {Text(L"0"), 1, 1, E::kInPlace, "12 _ _/_ _ _/_ _ _"},
        {Key("Down"), 2, 1, E::kNone, "1520 _ _/_ _ _/_ _ _"}}},
      {"Enter on a cell edits in place; in the editor it commits and moves down",
       1,
       2,
       {{{1, 2}, "7"}},
       {{Key("Return"), 1, 2, E::kInPlace},
        {Key("Left"), 1, 2, E::kInPlace},
        {Text(L"-"), 1, 2, E::kInPlace},
        {Key("Enter"), 2, 2, E::kNone, "_ -7 _/_ _ _/_ _ _"}}},  // the keypad's
      {"a double click edits in place",
       3,
       3,
       {{{1, 2}, "8"}},
       {{DoubleClick(1, 2), 1, 2, E::kInPlace},
        {Text(L"1"), 1, 2, E::kInPlace},
        {Key("Left"), 1, 2, E::kInPlace},
        {Key("Return"), 2, 2, E::kNone, "_ 81 _/_ _ _/_ _ _"}}},
      {"Shift+Enter commits and moves up, also outside an editor",
       3,
       1,
       {},
       {{Text(L"4"), 3, 1, E::kEntry},
        {Key("Shift+Return"), 2, 1, E::kNone, "_ _ _/_ _ _/4 _ _"},
        {Key("Shift+Return"), 1, 1, E::kNone}}},
      {"Tab commits and moves right; Enter goes to where the typed row began",
       1,
       1,
       {},
       {{Text(L"2"), 1, 1, E::kEntry},
        {Key("Tab"), 1, 2, E::kNone, "2 _ _/_ _ _/_ _ _"},
        {Text(L"1"), 1, 2, E::kEntry},
        {Key("Tab"), 1, 3, E::kNone, "2 1 _/_ _ _/_ _ _"},
        {Text(L"5"), 1, 3, E::kEntry},
        {Key("Return"), 2, 1, E::kNone, "2 1 5/_ _ _/_ _ _"},
        {Text(L"1"), 2, 1, E::kEntry},
        {Key("Tab"), 2, 2, E::kNone, "2 1 5/1 _ _/_ _ _"},
        {Key("Right"), 2, 3, E::kNone},
        {Key("Return"), 2, 3, E::kInPlace},  // an arrow ended the typed row
        {Key("Return"), 3, 3, E::kNone}}},
      {"Shift+Tab commits and moves left, and stays at the first column",
       2,
       2,
       {},
       {{Text(L"3"), 2, 2, E::kEntry},
        {Key("Shift+Tab"), 2, 1, E::kNone, "_ _ _/_ 3 _/_ _ _"},
        {Key("Shift+Tab"), 2, 1, E::kNone},
        {Key("Tab"), 2, 2, E::kNone},
        {Key("Shift+Tab"), 2, 1, E::kNone}}},
      {"Tab stays in the grid at the last column",
       1,
       513,
       {},
       {{Key("Tab"), 1, 513, E::kNone},
        {Key("Right"), 1, 513, E::kNone},
        {Key("Shift+Tab"), 1, 512, E::kNone}}},
      {"Ctrl+Tab and Ctrl+Shift+Tab commit and leave the grid",
       1,
       1,
       {},
       {{Text(L"9"), 1, 1, E::kEntry},
        {Key("Ctrl+Tab"), 1, 1, E::kNone, "9 _ _/_ _ _/_ _ _", "ckGlavnyi"},
        {Key("Shift+Tab"), 1, 1, E::kNone, nullptr},  // back along the tab order
        {Key("Down"), 2, 1, E::kNone},
        {Text(L"8"), 2, 1, E::kEntry},
        {Key("Ctrl+Shift+Tab"), 2, 1, E::kNone, "9 _ _/8 _ _/_ _ _", "ckSortirovat"},
        {Key("Tab"), 2, 1, E::kNone}}},
      {"Escape drops the entry and the edit in place",
       1,
       1,
       {{{1, 1}, "12"}},
       {{Text(L"3"), 1, 1, E::kEntry},
        {Key("Esc"), 1, 1, E::kNone, "12 _ _/_ _ _/_ _ _"},
        {Key("F2"), 1, 1, E::kInPlace},
        {Text(L"4"), 1, 1, E::kInPlace},
        {Key("Esc"), 1, 1, E::kNone, "12 _ _/_ _ _/_ _ _"},
        {Key("Esc"), 1, 1, E::kNone}}},
      {"Home goes to the row's first column, Ctrl+Home to cell (1, 1)",
       3,
       3,
       {},
       {{Key("Home"), 3, 1, E::kNone},
        {Key("Right"), 3, 2, E::kNone},
        {Key("Down"), 4, 2, E::kNone},
        {Key("Ctrl+Home"), 1, 1, E::kNone}}},
      {"Page Down commits an entry and moves",
       1,
       1,
       {},
       {{Text(L"1"), 1, 1, E::kEntry},
        {Key("PgDown"), kAPageDown, 1, E::kNone, "1 _ _/_ _ _/_ _ _"}}},
  };
}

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
      driver::Type(input.text);
    } else if (input.doubleClickRow > 0) {
      const auto [x, y] = CellCentre(input.doubleClickRow, input.doubleClickCol);
      driver::DoubleClickAt(GridHandle(), x, y);
    } else {
      driver::Press(input.keys);
    }
  }
  std::string Sheet() const {
    std::string sheet;
    for (int r = 1; r <= 3; ++r) {
      for (int c = 1; c <= 3; ++c) {
        const std::string cell = Grid().At(r, c);
        sheet += cell.empty() ? "_" : cell;
        if (c < 3) sheet += ' ';
      }
      if (r < 3) sheet += '/';
    }
    return sheet;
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
                                    static_cast<const TControl*>(Form().ckGlavnyi)}) {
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
        EXPECT_EQ(Sheet(), step.sheet);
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
