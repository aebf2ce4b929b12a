// The main window's keys on Windows, driven by the key messages the keyboard makes: the
// commands' keys from any control, the grid's own keys, the cell editor keeping its keys, Alt
// mnemonics in the Russian letters, Tab between the controls, and undo.
#include <functional>
#include <string>

#include "app/UndoHistory.h"
#include "platform/WinApi.h"
#include "platform/win32/Win32MessageBox.h"
#include "tests/support/TestSupport.h"
#include "tests/win32gui/Win32WindowTest.h"

namespace {

class Win32KeysTest : public Win32WindowTest {
 protected:
  UndoHistory& History() const { return commands->History(); }
  void* GridHandle() const { return GridView().Handle(); }
  void* Editor() const { return GridView().Editor(); }
  void Select(int row, int col) const {
    driver::Focus(GridHandle());
    GridView().SetCurrent(row, col);
  }
  void SetRows(const std::vector<std::vector<std::string>>& rows) const {
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (std::size_t c = 0; c < rows[r].size(); ++c) {
        Grid().At(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = rows[r][c];
      }
    }
  }
};

// The commands' keys, from the grid and from the other controls, when no cell is being edited.
TEST_F(Win32KeysTest, KeysRunTheCommands) {
  const auto system = [this] { SetRows({{"1", "1", "3"}, {"1", "-1", "1"}}); };
  const auto solved = [this] {
    EXPECT_EQ(Grid().At(1, 3), "2");
    EXPECT_EQ(Grid().At(2, 3), "1");
  };
  const struct {
    const char* name;
    bool inGrid;  // else on a button
    const char* keys;
    std::function<void()> prepare;
    std::function<void()> check;
  } cases[] = {
      {"Ctrl+V in the grid pastes", true, "Ctrl+V",
       [] { driver::SetClipboardUnicode(L"1\t2\t3\r\n4\t5,5\t6\r\n"); },
       [this] { EXPECT_EQ(Grid().At(2, 2), "5,5"); }},
      {"Ctrl+V on a button pastes", false, "Ctrl+V",
       [] { driver::SetClipboardUnicode(L"1\t2\t3\r\n4\t5\t6\r\n"); },
       [this] { EXPECT_EQ(Grid().At(2, 3), "6"); }},
      {"Ctrl+C in the grid copies", true, "Ctrl+C", system,
       [] { EXPECT_EQ(driver::ClipboardUnicode(), L"1\t1\t3\r\n1\t-1\t1\r\n"); }},
      {"Ctrl+Return solves", true, "Ctrl+Return", system, solved},
      {"Ctrl+Enter on the keypad solves", true, "Ctrl+Enter", system, solved},
      {"Ctrl+Return on a button solves", false, "Ctrl+Return", system, solved},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Click(Form().bnOchistit);
    c.prepare();
    void* focus = c.inGrid ? Handle(Form().gdSistema) : Handle(Form().bnKopirovat);
    driver::Focus(focus);
    driver::Press(c.keys);
    c.check();
    EXPECT_EQ(driver::Focused(), focus);
  }
  EXPECT_TRUE(TakeBoxes().empty());
}

// Enter and F2 open the editor with the cell's text, Escape drops what was typed, Enter hands
// it over as one step of undo; Delete empties a cell as one step; arrows and Page keys move
// (the entry keys' sequences are in Win32EntryKeysTest).
TEST_F(Win32KeysTest, GridKeys) {
  for (const char* keys : {"Return", "Enter", "F2"}) {
    SCOPED_TRACE(keys);
    Grid().At(3, 2) = "42";
    Select(3, 2);
    driver::Press(keys);
    ASSERT_TRUE(GridView().IsEditing());
    EXPECT_EQ(driver::Focused(), Editor());
    EXPECT_EQ(driver::Text(Editor()), L"42");
    driver::Type(L"7");  // the caret was at the end
    EXPECT_EQ(driver::Text(Editor()), L"427");
    driver::Press("Esc");
    EXPECT_FALSE(GridView().IsEditing());
    EXPECT_EQ(driver::Focused(), GridHandle());
    EXPECT_EQ(Grid().At(3, 2), "42");
  }
  EXPECT_EQ(History().UndoCount(), 0u);

  driver::Type(L"-1,5");  // a character opens the editor with itself
  driver::Press("Return");
  EXPECT_EQ(Grid().At(3, 2), "-1,5");
  EXPECT_EQ(History().UndoCount(), 1u);
  driver::Press("Shift+Return");  // back up from the row below
  driver::Press("Delete");
  EXPECT_EQ(Grid().At(3, 2), "");
  EXPECT_EQ(History().UndoCount(), 2u);
  driver::Press("Delete");  // an empty cell stays empty: no step
  EXPECT_EQ(History().UndoCount(), 2u);
  driver::Press("Ctrl+Z");
  EXPECT_EQ(Grid().At(3, 2), "-1,5");
  driver::Press("Ctrl+Z");
  EXPECT_EQ(Grid().At(3, 2), "42");
  driver::Press("Ctrl+Y");
  EXPECT_EQ(Grid().At(3, 2), "-1,5");
  driver::Press("Ctrl+Shift+Z");
  EXPECT_EQ(Grid().At(3, 2), "");

  const struct {
    const char* keys;
    int row, col;  // where the focus is afterwards, from row 3, column 2
  } moves[] = {
      {"Right", 3, 3}, {"Left", 3, 1},  {"Down", 4, 2},         {"Up", 2, 2},
      {"Home", 3, 1},  {"End", 3, 513}, {"Ctrl+End", 512, 513}, {"Ctrl+Home", 1, 1},
  };
  for (const auto& move : moves) {
    SCOPED_TRACE(move.keys);
    Select(3, 2);
    driver::Press(move.keys);
    EXPECT_EQ(GridView().Row(), move.row);
    EXPECT_EQ(GridView().Col(), move.col);
    EXPECT_GE(move.row, GridView().TopRow());
    EXPECT_GE(move.col, GridView().LeftCol());
  }
  Select(3, 2);
  driver::Press("PgDown");
  const int paged = GridView().Row();
  EXPECT_GT(paged, 4);
  EXPECT_GT(GridView().TopRow(), 1);
  driver::Press("PgUp");
  EXPECT_LT(GridView().Row(), paged);
}

// While a cell is being edited the editor keeps copy, paste and undo for its own text;
// Ctrl+Enter hands the text over and solves.
TEST_F(Win32KeysTest, EditorKeepsItsKeys) {
  driver::SetClipboardUnicode(L"5,5");
  Select(1, 1);
  driver::Type(L"1");
  ASSERT_TRUE(GridView().IsEditing());
  driver::Press("Ctrl+V");
  EXPECT_EQ(driver::Text(Editor()), L"15,5");
  EXPECT_TRUE(GridView().IsEditing());
  EXPECT_EQ(Grid().At(1, 1), "");
  EXPECT_EQ(History().UndoCount(), 0u);
  driver::Press("Ctrl+Z");
  EXPECT_TRUE(GridView().IsEditing());
  EXPECT_EQ(History().UndoCount(), 0u);
  driver::Press("Esc");

  SetRows({{"1", "1", "3"}, {"1", "-1", ""}});
  Select(2, 3);
  driver::Type(L"1");
  driver::Press("Ctrl+Return");
  EXPECT_FALSE(GridView().IsEditing());
  EXPECT_EQ(Grid().At(1, 3), "2");
  EXPECT_EQ(Grid().At(2, 3), "1");
  EXPECT_TRUE(TakeBoxes().empty());
}

// The editor takes only characters that Windows-1251 holds; a minus sign of another form is '-'.
TEST_F(Win32KeysTest, EditorRefusesForeignCharacters) {
  Select(1, 1);
  driver::Type(L"1\u4E2D2");
  EXPECT_EQ(driver::Text(Editor()), L"12");
  EXPECT_NE(GridView().RefusalShown().find(L"\u4E2D"), std::wstring::npos);
  driver::Type(L"\u2212");
  EXPECT_EQ(driver::Text(Editor()), L"12-");
  driver::Press("Return");
  EXPECT_EQ(Grid().At(1, 1), "12-");
  EXPECT_TRUE(GridView().RefusalShown().empty());
}

// Alt with the underlined Russian letter clicks the button or the check box, also while a cell
// is being edited: the typed text counts.
TEST_F(Win32KeysTest, Mnemonics) {
  driver::SetClipboardUnicode(L"1\t2\t3\r\n4\t5\t6\r\n");
  Select(1, 1);
  driver::PressAlt(L'\u0432');  // в, lower case
  EXPECT_EQ(Grid().At(2, 3), "6");
  EXPECT_FALSE(Form().ckSortirovat->Checked);
  driver::PressAlt(L'\u0421');  // С
  EXPECT_TRUE(Form().ckSortirovat->Checked);
  driver::PressAlt(L'\u0421');
  EXPECT_FALSE(Form().ckSortirovat->Checked);

  Select(1, 1);
  driver::Type(L"9");
  driver::PressAlt(L'\u041A');  // К: Copy, with the typed 9
  EXPECT_FALSE(GridView().IsEditing());
  EXPECT_EQ(driver::ClipboardUnicode(), L"9\t2\t3\r\n4\t5\t6\r\n");
  driver::PressAlt(L'\u041E');  // О: Clear
  EXPECT_EQ(Grid().At(1, 1), "");
  EXPECT_TRUE(TakeBoxes().empty());
}

// Tab follows the screen: the grid, the sort check box and the buttons beside it, the strip's
// check boxes («Дроби» once «Точно» offers it), and back to the grid; Shift+Tab goes back. In
// the grid Ctrl+Tab leaves it.
TEST_F(Win32KeysTest, TabOrder) {
  Click(Form().ckTochno);
  const TControl* order[] = {Form().gdSistema, Form().ckSortirovat, Form().bnOchistit,
                             Form().bnVstavit, Form().bnReshit,     Form().bnKopirovat,
                             Form().ckGlavnyi, Form().ckTochno,     Form().ckDrobi,
                             Form().gdSistema};
  driver::Focus(Handle(order[0]));
  for (std::size_t i = 1; i < std::size(order); ++i) {
    driver::Press(order[i - 1] == Form().gdSistema ? "Ctrl+Tab" : "Tab");
    EXPECT_EQ(driver::Focused(), Handle(order[i])) << order[i]->Name;
  }
  driver::Press("Ctrl+Shift+Tab");
  EXPECT_EQ(driver::Focused(), Handle(Form().ckDrobi));
  driver::Press("Shift+Tab");
  EXPECT_EQ(driver::Focused(), Handle(Form().ckTochno));
}

// Every key of the commands' table is one that the window knows; a name it does not know binds
// nothing.
TEST_F(Win32KeysTest, EveryCommandKeyBinds) {
  platform::Win32FormWindow bare(Form());
  for (const std::string_view keys : WindowCommands::CommandKeys()) {
    SCOPED_TRACE(keys);
    EXPECT_TRUE(bare.BindKey(keys, platform::KeyScope::kAnywhere, [] {}));
  }
  for (const char* unknown : {"Ctrl+Menu", "Hyper+V", "F25", "+", ""}) {
    SCOPED_TRACE(unknown);
    EXPECT_FALSE(bare.BindKey(unknown, platform::KeyScope::kAnywhere, [] {}));
  }
}

// After a box the keyboard is back on the control that had it, not on the window's frame; a
// cell editor open then has handed its text over, and the grid has the keyboard.
TEST_F(Win32KeysTest, FocusComesBackAfterABox) {
  const auto box = [] {
    return driver::CloseBoxShownBy(
        [] { platform::Win32MessageBox().Show("?", "Tavrel", MB_ICONERROR); });
  };
  for (const TControl* control : {static_cast<const TControl*>(Form().gdSistema),
                                  static_cast<const TControl*>(Form().bnReshit),
                                  static_cast<const TControl*>(Form().ckGlavnyi)}) {
    SCOPED_TRACE(control->Name);
    driver::Focus(Handle(control));
    ASSERT_TRUE(box().shown);
    driver::Pump();
    EXPECT_EQ(driver::Focused(), Handle(control));
  }
  Select(1, 1);
  driver::Type(L"7");
  ASSERT_TRUE(box().shown);
  driver::Pump();
  EXPECT_EQ(driver::Focused(), GridHandle());
  EXPECT_EQ(Grid().At(1, 1), "7");
  driver::Type(L"4");
  driver::Press("Return");
  EXPECT_EQ(Grid().At(1, 1), "4");
}

// A check box's letter toggles it and leaves the keyboard where the user types, an open editor
// having handed its text over.
TEST_F(Win32KeysTest, CheckBoxLettersKeepTheKeyboard) {
  Select(1, 1);
  const bool sorted = Form().ckSortirovat->Checked;
  driver::PressAlt(L'\u0421');  // С
  EXPECT_NE(Form().ckSortirovat->Checked, sorted);
  EXPECT_EQ(driver::Focused(), GridHandle());
  driver::Type(L"5");
  const bool pivoting = Form().ckGlavnyi->Checked;
  driver::PressAlt(L'\u0433');  // г
  EXPECT_NE(Form().ckGlavnyi->Checked, pivoting);
  EXPECT_FALSE(GridView().IsEditing());
  EXPECT_EQ(Grid().At(1, 1), "5");
  EXPECT_EQ(driver::Focused(), GridHandle());
  driver::Type(L"6");
  driver::Press("Return");
  EXPECT_EQ(Grid().At(1, 1), "6");
}

// Delete on a marked rectangle empties its cells as one step of undo, and only them.
TEST_F(Win32KeysTest, DeleteEmptiesTheMarkedCells) {
  SetRows({{"11", "12", "13"}, {"21", "22", "23"}});
  Select(1, 2);
  driver::Press("Shift+Right");
  driver::Press("Shift+Down");
  const std::size_t steps = History().UndoCount();
  driver::Press("Del");
  EXPECT_EQ(Grid().At(1, 1), "11");
  for (const auto& [r, c] : {std::pair{1, 2}, {1, 3}, {2, 2}, {2, 3}})
    EXPECT_EQ(Grid().At(r, c), "");
  EXPECT_EQ(History().UndoCount(), steps + 1);
  driver::Press("Ctrl+Z");
  EXPECT_EQ(Grid().At(2, 3), "23");
  EXPECT_EQ(Grid().At(1, 2), "12");
}

// Ctrl+A marks the whole extent, its first cell the focused one; in a cell editor it selects
// the editor's text.
TEST_F(Win32KeysTest, CtrlAMarksTheExtent) {
  SetRows({{"1", "1", "1"}, {"2"}});
  Select(5, 5);
  driver::Press("Ctrl+A");
  EXPECT_EQ(Grid().Selection, (TGridRect{1, 1, 3, 2}));
  EXPECT_EQ(GridView().Row(), 1);
  EXPECT_EQ(GridView().Col(), 1);
  Select(4, 4);
  driver::Type(L"12");
  driver::Press("Ctrl+A");
  driver::Type(L"3");
  EXPECT_EQ(driver::Text(Editor()), L"3");
  driver::Press("Esc");
}

// The grid's menu offers Paste, Copy of the marked cells and Delete's clearing, each as its key
// does it.
TEST_F(Win32KeysTest, GridMenu) {
  const auto choose = [this](int index) {
    const int x = GridView().ColWidth(0) + 5;
    const int y = GridView().RowHeight() + 5;
    return driver::ChooseFromMenuOpenedBy(index, [&] { driver::RightClickAt(GridHandle(), x, y); });
  };
  SetRows({{"1", "2", "3"}, {"4", "5", "6"}});
  Select(1, 1);
  driver::Press("Shift+Right");
  const driver::Menu menu = choose(1);
  ASSERT_TRUE(menu.shown);
  EXPECT_EQ(menu.items, (std::vector<std::wstring>{
                            L"\u0412\u0441\u0442\u0430\u0432\u0438\u0442\u044C\tCtrl+V",
                            L"\u041A\u043E\u043F\u0438\u0440\u043E\u0432\u0430\u0442\u044C\tCtrl+C",
                            L"\u041E\u0447\u0438\u0441\u0442\u0438\u0442\u044C "
                            L"\u044F\u0447\u0435\u0439\u043A\u0438\tDel"}));
  EXPECT_EQ(driver::ClipboardUnicode(), L"1\t2\r\n");
  ASSERT_TRUE(choose(2).shown);
  EXPECT_EQ(Grid().At(1, 1), "");
  EXPECT_EQ(Grid().At(1, 2), "");
  EXPECT_EQ(Grid().At(1, 3), "3");
  driver::SetClipboardUnicode(L"7\t8\t9\r\n1\t1\t1\r\n");
  ASSERT_TRUE(choose(0).shown);
  EXPECT_EQ(Grid().At(1, 2), "8");
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
