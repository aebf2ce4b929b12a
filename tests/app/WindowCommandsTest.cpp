// The desktop's keys and undo on a window in memory: which key runs which command and when,
// what a command or an edit adds to the history, the texts the window is given, and the
// desktop event loop that sets it all up. That a toolkit's window really delivers the keys is
// the GUI tests' part.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Unit1/AnswerWindow.h"
#include "Unit1/Startup.h"
#include "Unit1/Unit1.h"
#include "Unit1/WorksheetState.h"
#include "app/DesktopEventLoop.h"
#include "app/UndoHistory.h"
#include "app/WinMain.h"
#include "app/WindowCommands.h"
#include "platform/Application.h"
#include "platform/Cp1251.h"
#include "platform/memory/MemoryFormWindow.h"
#include "tests/support/TestSupport.h"

namespace {

class MemoryWindowCommandsTest : public NumberTextTest {
 protected:
  void SetUp() override {
    NumberTextTest::SetUp();
    StartUnits();
    Application->Title = cp1251::FromUtf8("Tavrel").str();
    Application->CreateForm(frmTavrel);
    window = std::make_unique<platform::MemoryFormWindow>(*frmTavrel);
    commands = std::make_unique<WindowCommands>(*window, *frmTavrel, WorksheetState);
    Grid().OnInvalidate = [this] { ++repaints; };
  }
  void TearDown() override {
    commands.reset();
    window.reset();
    Application->DestroyForms();
    StopUnits();
    NumberTextTest::TearDown();
  }

  static TfrmTavrel& Form() { return *frmTavrel; }
  static TStringGrid& Grid() { return *frmTavrel->gdSistema; }
  UndoHistory& History() const { return commands->History(); }
  platform::MemoryClipboard& Clipboard() { return platform_.clipboard; }
  // Types text into cell (row, col) and hands it over, as Enter does.
  void Type(int row, int col, const std::string& text) const {
    window->EditCell(Grid(), row, col, text);
    window->CommitEdits();
  }
  static void SetRows(const std::vector<std::vector<std::string>>& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (std::size_t c = 0; c < rows[r].size(); ++c) {
        Grid().At(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = rows[r][c];
      }
    }
  }
  static std::vector<std::string> Cells() {
    std::vector<std::string> cells;
    for (int r = 0; r < Grid().RowCount(); ++r) {
      for (int c = 0; c < Grid().ColCount(); ++c) cells.push_back(Grid().At(r, c));
    }
    return cells;
  }
  // A system of two equations, and what Solve makes of it.
  static void SetSystem() { SetRows({{"1", "1", "3"}, {"1", "-1", "1"}}); }
  static void ExpectSolved() {
    EXPECT_EQ(Grid().At(1, 3), "2");
    EXPECT_EQ(Grid().At(2, 3), "1");
  }
  static UndoableFields Fields() { return UndoableFields::Of(WorksheetState); }
  void ExpectOneBox(const std::string& text) {
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, Cp(text)) << cp1251::ToUtf8(boxes[0].text);
  }

  std::unique_ptr<platform::MemoryFormWindow> window;
  std::unique_ptr<WindowCommands> commands;
  int repaints = 0;
};

// Every bound key, when no cell is being edited, runs its command.
TEST_F(MemoryWindowCommandsTest, KeysRunTheCommands) {
  const struct {
    const char* keys;
    std::function<void()> prepare;
    std::function<void()> check;
  } cases[] = {
      {"Ctrl+V", [this] { Clipboard().SetBytes("1\t2\t3\r\n4\t5,5\t6\r\n"); },
       [] {
         EXPECT_EQ(Grid().At(1, 1), "1");
         EXPECT_EQ(Grid().At(2, 2), "5,5");
       }},
      {"Ctrl+C", SetSystem, [this] { EXPECT_EQ(Clipboard().bytes, "1\t1\t3\r\n1\t-1\t1\r\n"); }},
      {"Ctrl+Return", SetSystem, ExpectSolved},
      {"Ctrl+Enter", SetSystem, ExpectSolved},
      {"Ctrl+Z", [this] { Type(1, 1, "7"); }, [] { EXPECT_EQ(Grid().At(1, 1), ""); }},
      {"Ctrl+Shift+Z",
       [this] {
         Type(1, 1, "7");
         commands->Undo();
       },
       [] { EXPECT_EQ(Grid().At(1, 1), "7"); }},
      {"Ctrl+Y",
       [this] {
         Type(1, 1, "8");
         commands->Undo();
       },
       [] { EXPECT_EQ(Grid().At(1, 1), "8"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Form().bnOchistit->Click();
    c.prepare();
    const int before = repaints;
    EXPECT_TRUE(window->Press(c.keys));
    c.check();
    EXPECT_GT(repaints, before) << "the grid was not told";
  }
  ExpectNoBoxes();
}

// Ctrl+C copies the selected rectangle when it holds more than one cell, and the worksheet as
// the Copy button does when one cell is selected; neither is a step.
TEST_F(MemoryWindowCommandsTest, CtrlCCopiesTheSelectedCells) {
  const struct {
    const char* name;
    TGridRect selection;
    std::string copied;
  } cases[] = {
      {"the solution column", {3, 1, 3, 2}, "2\r\n1\r\n"},
      {"a rectangle", {1, 1, 2, 2}, "1\t0\r\n0\t1\r\n"},
      {"one cell: the worksheet", {3, 2, 3, 2}, "1\t0\t2\r\n0\t1\t1\r\n"},
  };
  SetSystem();
  EXPECT_TRUE(window->Press("Ctrl+Return"));
  ExpectSolved();
  const std::size_t steps = History().UndoCount();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Clipboard().SetBytes("old contents");
    Grid().Selection = c.selection;
    const int before = repaints;
    EXPECT_TRUE(window->Press("Ctrl+C"));
    EXPECT_EQ(Clipboard().bytes, c.copied);
    EXPECT_GT(repaints, before) << "not run as a handler";
    EXPECT_EQ(History().UndoCount(), steps);
  }
  ExpectNoBoxes();
}

// While a cell is being edited only Ctrl+Enter acts: it hands the typed text over first. The
// other keys belong to the editor and reach neither the grid nor the history.
TEST_F(MemoryWindowCommandsTest, KeysWhileACellIsEdited) {
  const struct {
    const char* keys;
    bool acts;
  } cases[] = {
      {"Ctrl+V", false}, {"Ctrl+C", false},       {"Ctrl+Return", true}, {"Ctrl+Enter", true},
      {"Ctrl+Z", false}, {"Ctrl+Shift+Z", false}, {"Ctrl+Y", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Form().bnOchistit->Click();
    SetRows({{"1", "1", "3"}, {"1", "-1"}});
    Type(5, 5, "5");  // something to undo, outside the system
    Clipboard().SetBytes("9\t9\t9\r\n9\t9\t9\r\n");
    const std::vector<std::string> before = Cells();
    const std::size_t steps = History().UndoCount();
    window->EditCell(Grid(), 2, 3, "1");
    EXPECT_EQ(window->Press(c.keys), c.acts);
    if (c.acts) {
      EXPECT_FALSE(window->IsEditingCell());
      ExpectSolved();
      EXPECT_EQ(History().UndoCount(), steps + 2);
    } else {
      EXPECT_TRUE(window->IsEditingCell());
      EXPECT_TRUE(Cells() == before);
      EXPECT_EQ(History().UndoCount(), steps);
      EXPECT_EQ(Clipboard().bytes, "9\t9\t9\r\n9\t9\t9\r\n");
      window->CancelEdit();
    }
  }
}

// Ctrl+Enter and the mnemonics work while a cell is being edited; the typed text is handed to
// the grid first, and is a step of its own.
TEST_F(MemoryWindowCommandsTest, CommandWhileEditingTakesTheTypedText) {
  const struct {
    const char* name;
    std::function<bool(platform::MemoryFormWindow&)> press;
  } cases[] = {
      {"Ctrl+Return", [](auto& window) { return window.Press("Ctrl+Return"); }},
      {"Alt+Р", [](auto& window) { return window.PressMnemonic(cp1251::FromUtf8("Р").view()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Form().bnOchistit->Click();
    SetRows({{"1", "1", "3"}, {"1", "-1"}});
    const std::vector<std::string> before = Cells();
    const std::size_t steps = History().UndoCount();
    window->EditCell(Grid(), 2, 3, "1");
    EXPECT_TRUE(c.press(*window));
    ExpectSolved();
    EXPECT_EQ(History().UndoCount(), steps + 2);
    commands->Undo();
    EXPECT_EQ(Grid().At(1, 3), "3");
    EXPECT_EQ(Grid().At(2, 3), "1");
    commands->Undo();
    EXPECT_TRUE(Cells() == before);
  }
}

// Ctrl+Z takes back Clear, Paste and Solve one by one, every cell byte for byte with the
// worksheet state; Ctrl+Shift+Z and Ctrl+Y do them again.
TEST_F(MemoryWindowCommandsTest, UndoAndRedoAcrossClearPasteSolve) {
  SetRows({{Cp("ё"), "7"}});
  struct Stage {
    std::vector<std::string> cells;
    UndoableFields fields;
  };
  std::vector<Stage> stages{{Cells(), Fields()}};
  Clipboard().SetBytes("2;1;5\n1;-1.5;0.5\n");
  window->Press("Ctrl+V");
  stages.push_back({Cells(), Fields()});
  EXPECT_EQ(WorksheetState.colSeparator, ";");
  window->Press("Ctrl+Return");
  stages.push_back({Cells(), Fields()});
  Form().bnOchistit->Click();
  stages.push_back({Cells(), Fields()});
  ASSERT_EQ(History().UndoCount(), 3u);
  for (std::size_t k = 1; k < stages.size(); ++k) {
    ASSERT_FALSE(stages[k].cells == stages[k - 1].cells) << k;
  }

  for (std::size_t k = stages.size() - 1; k-- > 0;) {
    const int before = repaints;
    window->Press("Ctrl+Z");
    EXPECT_TRUE(Cells() == stages[k].cells) << "undo to stage " << k;
    EXPECT_TRUE(Fields() == stages[k].fields) << "undo to stage " << k;
    EXPECT_EQ(repaints, before + 1) << "undo to stage " << k;
  }
  window->Press("Ctrl+Z");  // nothing left to undo
  EXPECT_TRUE(Cells() == stages[0].cells);
  EXPECT_EQ(Grid().At(1, 1), Cp("ё"));

  const char* redo[] = {"Ctrl+Shift+Z", "Ctrl+Y", "Ctrl+Shift+Z"};
  for (std::size_t k = 1; k < stages.size(); ++k) {
    window->Press(redo[k - 1]);
    EXPECT_TRUE(Cells() == stages[k].cells) << "redo to stage " << k;
    EXPECT_TRUE(Fields() == stages[k].fields) << "redo to stage " << k;
  }
  EXPECT_EQ(History().RedoCount(), 0u);
}

// A handed-over edit that changes the text is one step; one that keeps it, or one dropped, is
// none.
TEST_F(MemoryWindowCommandsTest, EditIsOneStep) {
  Type(2, 2, "12,5");
  ASSERT_EQ(Grid().At(2, 2), "12,5");
  EXPECT_EQ(History().UndoCount(), 1u);
  window->EditCell(Grid(), 2, 2, "7");
  window->CancelEdit();
  Type(2, 2, "12,5");
  EXPECT_EQ(Grid().At(2, 2), "12,5");
  EXPECT_EQ(History().UndoCount(), 1u);
  window->Press("Ctrl+Z");
  EXPECT_EQ(Grid().At(2, 2), "");
  window->Press("Ctrl+Y");
  EXPECT_EQ(Grid().At(2, 2), "12,5");
}

// A command that stops with a message and changes nothing adds no step: the next Ctrl+Z still
// takes back what came before it.
TEST_F(MemoryWindowCommandsTest, FailedCommandAddsNoStep) {
  const struct {
    const char* name;
    std::function<void()> prepare;
    const char* keys;
    std::string message;
  } cases[] = {
      {"paste of text without numbers", [this] { Clipboard().SetBytes("a;b\nc;d\n"); }, "Ctrl+V",
       "Буфер обмена не содержит чисел"},
      {"paste of an empty clipboard", [this] { Clipboard().SetEmpty(); }, "Ctrl+V",
       "Буфер обмена ничего не содержит"},
      {"paste of one row", [this] { Clipboard().SetBytes("1 2 3\n"); }, "Ctrl+V",
       "Буфер обмена содержит только одну строку чисел"},
      {"solve with a cell that is no number", [] { Grid().At(2, 2) = "x"; }, "Ctrl+Return",
       "Строка не содержит цифр между разделителями.\nЯчейка: строка 2, столбец 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Form().bnOchistit->Click();
    SetRows({{"1", "2", "3"}, {"4", "5", "6"}});
    Type(2, 3, "");
    const std::size_t steps = History().UndoCount();
    c.prepare();
    const std::vector<std::string> before = Cells();
    window->Press(c.keys);
    ExpectOneBox(c.message);
    EXPECT_TRUE(Cells() == before);
    EXPECT_EQ(History().UndoCount(), steps);
    window->Press("Ctrl+Z");
    EXPECT_EQ(Grid().At(2, 3), "6");
  }
}

// The buttons and the check box get a letter of their caption, which Alt clicks, and a tool
// tip that names their keys; the grid and the panels get names for assistive technology.
TEST_F(MemoryWindowCommandsTest, MnemonicsToolTipsAndNames) {
  const struct {
    TControl* control;
    const char* letter;  // UTF-8, as the other texts
    const char* tip;
  } described[] = {
      {Form().bnOchistit, "О", "Очистить все ячейки (Alt+О)"},
      {Form().bnVstavit, "В", "Вставить числа из буфера обмена (Ctrl+V, Alt+В)"},
      {Form().bnReshit, "Р", "Решить систему (Ctrl+Enter, Alt+Р)"},
      {Form().bnKopirovat, "К", "Копировать таблицу в буфер обмена (Ctrl+C, Alt+К)"},
      {Form().ckSortirovat, "С", "После решения вернуть переменные в порядок X1, X2, ... (Alt+С)"},
      {Form().ckGlavnyi, "Г",
       "Решать методом Гаусса с выбором главного элемента: надёжно и для вырожденных систем "
       "(Alt+Г)"},
      {Form().bnObshchee, "Б",
       "Все решения системы: x = x0 + t1·v1 + ..., в отдельном окне (Ctrl+G, Alt+Б)"},
      {Form().bnKvadraty, "Н",
       "Наилучшее приближение по методу наименьших квадратов и невязки уравнений, в отдельном "
       "окне (Ctrl+L, Alt+Н)"},
  };
  for (const auto& c : described) {
    SCOPED_TRACE(c.control->Name);
    EXPECT_EQ(window->Mnemonic(*c.control), Cp(c.letter));
    EXPECT_EQ(window->ToolTip(*c.control), Cp(c.tip));
  }
  const struct {
    TControl* control;
    const char* name;
  } named[] = {
      {Form().gdSistema, "Система уравнений"}, {Form().pnDannie, "Данные"},
      {Form().pnUpravlenie, "Управление"},     {Form().pnKnopki, "Кнопки"},
      {Form().pnSostoyanie, "Итог решения"},
  };
  for (const auto& c : named) {
    SCOPED_TRACE(c.control->Name);
    EXPECT_EQ(window->AccessibleName(*c.control), Cp(c.name));
  }

  // Each letter clicks its control, in either case.
  const auto alt = [this](const char* letter) { return window->PressMnemonic(Cp(letter)); };
  Clipboard().SetBytes("1\t1\t3\r\n1\t-1\t1\r\n");
  EXPECT_TRUE(alt("в"));
  EXPECT_EQ(Grid().At(2, 3), "1");
  Clipboard().SetBytes("x");
  EXPECT_TRUE(alt("К"));
  EXPECT_EQ(Clipboard().bytes, "1\t1\t3\r\n1\t-1\t1\r\n");
  EXPECT_TRUE(alt("Р"));
  EXPECT_EQ(Grid().At(1, 3), "2");
  EXPECT_TRUE(alt("о"));
  EXPECT_TRUE(Grid().At(1, 1).empty());
  EXPECT_TRUE(alt("С"));
  EXPECT_TRUE(Form().ckSortirovat->Checked);
  EXPECT_FALSE(alt("Ж"));
  EXPECT_EQ(History().UndoCount(), 3u);  // Paste, Solve, Clear; Copy makes none
}

// Ctrl+G and Ctrl+L, or Alt+Б and Alt+Н, open an answer's window only when the strip offers
// it; an answer changes no cell and makes no step, and an edit withdraws the offer.
TEST_F(MemoryWindowCommandsTest, AnswerKeysFollowTheOffer) {
  const auto alt = [this](const char* letter) { return window->PressMnemonic(Cp(letter)); };
  SetRows({{"1", "2", "3"}, {"2", "4", "6"}});
  EXPECT_TRUE(window->Press("Ctrl+G"));
  EXPECT_TRUE(platform_.windows.shown.empty()) << "offered before a Solve";
  EXPECT_TRUE(window->Press("Ctrl+Return"));
  const std::vector<std::string> solved = Cells();
  const std::size_t steps = History().UndoCount();
  EXPECT_TRUE(window->Press("Ctrl+G"));
  EXPECT_TRUE(alt("б"));
  EXPECT_TRUE(window->Press("Ctrl+L"));
  EXPECT_TRUE(alt("Н"));
  ASSERT_EQ(platform_.windows.shown.size(), 2u);
  EXPECT_EQ(platform_.windows.shown[0], Form().otvetObshchee->window.get());
  EXPECT_EQ(Form().otvetKvadraty, nullptr) << "least squares of a consistent square system";
  EXPECT_EQ(Cells(), solved);
  EXPECT_EQ(History().UndoCount(), steps);
  Type(1, 1, "5");
  EXPECT_FALSE(Form().bnObshchee->Enabled);
  EXPECT_EQ(Form().pnOtvety->Width, 0);
  commands->Undo();
  EXPECT_TRUE(Form().bnObshchee->Enabled) << "undo brings the verdict, and the offer, back";
  ExpectNoBoxes();
}

// The status line and the grid's marks belong to the state shown: an edit clears them, undo and
// redo bring back those of the state they restore, Clear and Paste start without.
TEST_F(MemoryWindowCommandsTest, UndoKeepsTheVerdictWithItsStep) {
  const auto line = [] { return cp1251::ToUtf8(Form().lbItog->Caption); };
  const std::string dependent =
      "Бесконечно много решений: X2 свободная; ранг 1. Невязка 0. Обусловленность ведущего "
      "блока 1. Внимание: ведущий элемент в строке 2 — остаток округления, а не данные: "
      "таблица показывает одно из решений.";
  SetRows({{"3", "3", "3"}, {"1", "1", "1"}});
  Form().bnReshit->Click();
  EXPECT_EQ(line(), dependent);
  const auto solved = WorksheetState.verdict;
  ASSERT_NE(solved, nullptr);
  const std::size_t marks = Grid().CellMarkCount();
  // The free column X2 in both rows; in row 2 the mark of the residue pivot takes the place.
  EXPECT_EQ(marks, 2u);
  ASSERT_NE(Grid().MarkAt(2, 2), nullptr);
  EXPECT_EQ(Grid().MarkAt(2, 2)->kind, CellMarkKind::Residue);

  Type(1, 1, "2");
  EXPECT_EQ(WorksheetState.verdict, nullptr);
  EXPECT_EQ(line(), "");
  EXPECT_EQ(Grid().CellMarkCount(), 0u);
  commands->Undo();
  EXPECT_EQ(Grid().At(1, 1), "1");
  EXPECT_EQ(WorksheetState.verdict, solved);
  EXPECT_EQ(line(), dependent);
  EXPECT_EQ(Grid().CellMarkCount(), marks);
  commands->Undo();  // before the solve, which had no verdict
  EXPECT_EQ(Grid().At(1, 1), "3");
  EXPECT_EQ(line(), "");
  EXPECT_EQ(Grid().CellMarkCount(), 0u);
  commands->Redo();
  EXPECT_EQ(line(), dependent);
  commands->Redo();
  EXPECT_EQ(line(), "");

  // The stable method, then Clear; undoing the Clear brings the verdict back.
  Form().ckGlavnyi->Checked = true;
  SetRows({{"3", "3", "3"}, {"1", "1", "2"}});
  Form().bnReshit->Click();
  EXPECT_EQ(Grid().At(2, 3), "1");
  const std::string none = line();
  EXPECT_EQ(none.rfind("Решений нет: уравнение 2 противоречит остальным; ранг 1.", 0), 0u) << none;
  Form().bnOchistit->Click();
  EXPECT_EQ(line(), "");
  commands->Undo();
  EXPECT_EQ(line(), none);
  Clipboard().SetBytes("1\t1\t3\r\n1\t-1\t1\r\n");
  Form().bnVstavit->Click();
  EXPECT_EQ(line(), "");
}

// The paste's note is the line of the state the paste made: it goes with an edit or a solve
// and comes back with the step that restores that state.
TEST_F(MemoryWindowCommandsTest, UndoKeepsThePastesNoteWithItsStep) {
  const auto line = [] { return cp1251::ToUtf8(Form().lbItog->Caption); };
  const std::string note = "пустых полей прочитано как 0: 1 (первое: строка 1, столбец 2)";
  Clipboard().SetBytes("1\t\t3\r\n1\t-1\t1\r\n");
  Form().bnVstavit->Click();
  EXPECT_EQ(Grid().At(1, 2), "0");
  EXPECT_EQ(line(), note);

  Type(2, 3, "2");
  EXPECT_EQ(line(), "");
  commands->Undo();
  EXPECT_EQ(line(), note);
  commands->Redo();
  EXPECT_EQ(line(), "");
  commands->Undo();

  Form().bnReshit->Click();
  EXPECT_EQ(Grid().At(2, 3), "2");
  const std::string solved = line();
  EXPECT_NE(solved, note);
  commands->Undo();
  EXPECT_EQ(line(), note);
  commands->Redo();
  EXPECT_EQ(line(), solved);
  commands->Undo();

  // Delete on the cells and Clear take it away too; undoing them brings it back.
  Grid().Selection = {1, 1, 1, 1};
  commands->ClearCells();
  EXPECT_EQ(line(), "");
  commands->Undo();
  EXPECT_EQ(line(), note);
  Form().bnOchistit->Click();
  EXPECT_EQ(line(), "");
  commands->Undo();
  EXPECT_EQ(line(), note);
}

// The window's rules for a mnemonic, which a toolkit's window shares.
TEST_F(MemoryWindowCommandsTest, MnemonicNeedsALetterOfTheCaption) {
  platform::MemoryFormWindow bare(Form());
  const struct {
    const char* name;
    TControl* control;
    std::string letter;
    bool set;
  } cases[] = {
      {"a letter of the caption", Form().bnReshit, Cp("ш"), true},
      {"in the other case", Form().bnReshit, Cp("Ш"), true},
      {"not in the caption", Form().bnReshit, Cp("Ж"), false},
      {"two letters", Form().bnReshit, Cp("Ре"), false},
      {"no letter", Form().bnReshit, "", false},
      {"a panel", Form().pnKnopki, Cp("К"), false},
  };
  Form().pnKnopki->Caption = Cp("Кнопки");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(bare.SetMnemonic(*c.control, c.letter), c.set);
  }
  TButton stranger(nullptr);
  stranger.Caption = Cp("Решить");
  EXPECT_FALSE(bare.SetMnemonic(stranger, Cp("Р"))) << "a button of no window";
}

// Ended, the commands give the form its handlers back: the buttons add no step and edits are
// no longer followed.
TEST_F(MemoryWindowCommandsTest, EndingGivesTheHandlersBack) {
  commands.reset();
  EXPECT_FALSE(Grid().OnUserEdit);
  Grid().At(1, 1) = "5";
  Form().bnOchistit->Click();
  EXPECT_EQ(Grid().At(1, 1), "");
  Clipboard().SetBytes("1\t1\t3\r\n1\t-1\t1\r\n");
  Form().bnVstavit->Click();
  Form().bnReshit->Click();
  ExpectSolved();
}

// The program's own event loop makes the main window from the installed window backend, with
// the keys bound and undo at work, and takes everything back when the window closes.
using MemoryDesktopEventLoopTest = NumberTextTest;

TEST_F(MemoryDesktopEventLoopTest, TheProgramsWindowHasTheKeys) {
  DesktopEventLoop desktop;
  platform::Backends backends = platform::CurrentBackends();
  backends.eventLoop = &desktop;
  platform::InstallBackends(backends);
  StartUnits();

  struct {
    bool showsMainForm = false;
    std::string mnemonic, pasted, undone;
  } seen;
  platform_.windows.onRun = [&](platform::MemoryFormWindow& window) {
    seen.showsMainForm = &window.Form() == Application->MainForm;
    seen.mnemonic = window.Mnemonic(*frmTavrel->bnVstavit);
    platform_.clipboard.SetBytes("1\t1\t3\r\n1\t-1\t1\r\n");
    window.Press("Ctrl+V");
    seen.pasted = frmTavrel->gdSistema->At(2, 3);
    window.Press("Ctrl+Z");
    seen.undone = frmTavrel->gdSistema->At(2, 3);
  };

  EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 0);
  EXPECT_EQ(platform_.windows.runs, 1);
  EXPECT_TRUE(seen.showsMainForm);
  EXPECT_EQ(seen.mnemonic, Cp("В"));
  EXPECT_EQ(seen.pasted, "1");
  EXPECT_EQ(seen.undone, "");
  frmTavrel->gdSistema->At(1, 1) = "5";
  frmTavrel->bnOchistit->Click();
  EXPECT_EQ(frmTavrel->gdSistema->At(1, 1), "");
  EXPECT_FALSE(frmTavrel->gdSistema->OnUserEdit);

  Application->DestroyForms();
  StopUnits();
}

}  // namespace
