// The main window as the desktop program shows it on Qt: real key presses reach the commands
// and the grid, the cell editor keeps its own keys, mnemonics are underlined, tooltips and
// accessible names reach the widgets, and where the window opens. Which key does what, and
// undo, are tested on a window in memory (tests/app).
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Unit1/Startup.h"
#include "Unit1/WorksheetState.h"
#include "app/DesktopEventLoop.h"
#include "app/UndoHistory.h"
#include "app/WinMain.h"
#include "app/WindowCommands.h"
#include "platform/Application.h"
#include "platform/Backends.h"
#include "platform/Cp1251.h"
#include "platform/memory/MemoryBackends.h"
#include "platform/qt/QtGridModel.h"
#include "tests/gui/WindowTest.h"
#include "tests/support/TestSupport.h"

namespace {

QClipboard& System() {
  return *QGuiApplication::clipboard();
}

class WindowCommandsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (HasFatalFailure()) return;
    commands = std::make_unique<WindowCommands>(*window, Form(), WorksheetState);
    System().clear(QClipboard::Clipboard);
  }
  void TearDown() override {
    commands.reset();
    WindowTest::TearDown();
  }

  TStringGrid& Grid() const { return *Form().gdSistema; }
  platform::QtGridModel& Model() const { return GridView().Model(); }
  UndoHistory& History() const { return commands->History(); }
  // Grid row and column, counted as the grid does: data cells from 1.
  void Select(int row, int col) const {
    GridView().setCurrentIndex(Model().index(row - 1, col - 1));
  }
  QString Shown(int row, int col) const {
    return Model().data(Model().index(row - 1, col - 1), Qt::DisplayRole).toString();
  }
  void FocusGrid() const { Focus(&GridView()); }
  // To the widget with the focus; a letter beyond ASCII (a Cyrillic one is its own key code)
  // goes with its text, which the test library cannot look up for it.
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    if (key >= 0x80 && key <= 0xFFFF) {
      QTest::sendKeyEvent(QTest::Click, target, key, QString(QChar(static_cast<char16_t>(key))),
                          modifiers);
    } else {
      QTest::keyClick(target, key, modifiers);
    }
  }
  // Each character goes to the widget that has the focus, as on a keyboard; the first one
  // opens the editor of the focused cell.
  static void Type(const QString& text) {
    for (const QChar ch : text) {
      const auto key = static_cast<Qt::Key>(ch.toUpper().unicode());
      QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key, QString(ch),
                          Qt::NoModifier);
    }
  }
  static QLineEdit* Editor() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
  // Enter hands the editor's text to the grid once the key has been processed.
  void Commit() const {
    Press(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &GridView(); }));
  }
  void SetRows(const std::vector<std::vector<std::string>>& rows) const {
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (std::size_t c = 0; c < rows[r].size(); ++c) {
        Grid().At(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = rows[r][c];
      }
    }
  }
  std::vector<std::string> Snapshot() const {
    std::vector<std::string> cells;
    for (int r = 0; r < Grid().RowCount(); ++r) {
      for (int c = 0; c < Grid().ColCount(); ++c) cells.push_back(Grid().At(r, c));
    }
    return cells;
  }

  std::unique_ptr<WindowCommands> commands;
};

// The commands' keys, from the grid and from the other controls, when no cell is being edited.
TEST_F(WindowCommandsTest, KeysRunTheCommands) {
  const auto system = [this] { SetRows({{"1", "1", "3"}, {"1", "-1", "1"}}); };
  const auto solved = [this] {
    EXPECT_EQ(Grid().At(1, 3), "2");
    EXPECT_EQ(Grid().At(2, 3), "1");
  };
  const struct {
    const char* name;
    const char* focus;  // the control with the focus
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::function<void()> prepare;
    std::function<void()> check;
  } cases[] = {
      {"Ctrl+V in the grid pastes", "gdSistema", Qt::Key_V, Qt::ControlModifier,
       [] { System().setText("1\t2\t3\r\n4\t5,5\t6\r\n"); },
       [this] {
         EXPECT_EQ(Grid().At(1, 1), "1");
         EXPECT_EQ(Grid().At(2, 2), "5,5");
         EXPECT_EQ(Shown(2, 2), "5,5");
       }},
      {"Ctrl+V on a button pastes", "bnKopirovat", Qt::Key_V, Qt::ControlModifier,
       [] { System().setText("1\t2\t3\r\n4\t5\t6\r\n"); },
       [this] { EXPECT_EQ(Grid().At(2, 3), "6"); }},
      {"Ctrl+C in the grid copies", "gdSistema", Qt::Key_C, Qt::ControlModifier, system,
       [] { EXPECT_EQ(System().text(), "1\t1\t3\r\n1\t-1\t1\r\n"); }},
      {"Ctrl+Return in the grid solves", "gdSistema", Qt::Key_Return, Qt::ControlModifier, system,
       solved},
      {"Ctrl+Enter on the keypad solves", "gdSistema", Qt::Key_Enter,
       Qt::ControlModifier | Qt::KeypadModifier, system, solved},
      {"Ctrl+Return on the check box solves", "ckSortirovat", Qt::Key_Return, Qt::ControlModifier,
       system, solved},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Click(Form().bnOchistit);
    c.prepare();
    Focus(WidgetOf(c.focus));
    Press(c.key, c.modifiers);
    c.check();
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(c.focus));
  }
}

// Enter and F2 open the editor on the focused cell, Delete empties it as one step; arrows and
// Page keys move.
TEST_F(WindowCommandsTest, GridKeys) {
  FocusGrid();
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_F2}) {
    SCOPED_TRACE(key);
    Grid().At(3, 2) = "42";
    Select(3, 2);
    Press(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    ASSERT_NE(Editor(), nullptr) << "no editor opened";
    EXPECT_EQ(Editor()->text(), "42");
    Press(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &GridView(); }));
  }
  EXPECT_EQ(History().UndoCount(), 0u);

  Press(Qt::Key_Delete);
  EXPECT_EQ(Grid().At(3, 2), "");
  EXPECT_EQ(Shown(3, 2), "");
  EXPECT_EQ(History().UndoCount(), 1u);
  Press(Qt::Key_Delete);  // an empty cell stays empty: no step
  EXPECT_EQ(History().UndoCount(), 1u);
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Grid().At(3, 2), "42");
  EXPECT_EQ(Shown(3, 2), "42");

  const struct {
    Qt::Key key;
    int row, col;  // where the focus is afterwards, from row 3, column 2
  } moves[] = {
      {Qt::Key_Right, 3, 3}, {Qt::Key_Left, 3, 1}, {Qt::Key_Down, 4, 2},
      {Qt::Key_Up, 2, 2},    {Qt::Key_Home, 3, 1},
  };
  for (const auto& move : moves) {
    SCOPED_TRACE(move.key);
    Select(3, 2);
    Press(move.key);
    EXPECT_EQ(GridView().currentIndex(), Model().index(move.row - 1, move.col - 1));
  }
  Select(3, 2);
  Press(Qt::Key_PageDown);
  const int paged = GridView().currentIndex().row();
  EXPECT_GT(paged, 3);
  Press(Qt::Key_PageUp);
  EXPECT_LT(GridView().currentIndex().row(), paged);
  EXPECT_EQ(GridView().currentIndex().column(), 1);
}

// While a cell is being edited the editor keeps copy, paste and undo for its own text.
TEST_F(WindowCommandsTest, EditorKeepsItsKeys) {
  Grid().At(2, 1) = "9";
  FocusGrid();
  Select(2, 1);
  Press(Qt::Key_Delete);
  ASSERT_EQ(History().UndoCount(), 1u);

  System().setText("5,5");
  Select(1, 1);
  Type("1");
  ASSERT_NE(Editor(), nullptr);
  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Editor()->text(), "15,5");
  Press(Qt::Key_A, Qt::ControlModifier);
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(System().text(), "15,5");
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(Editor()->text(), "15,5");
  Press(Qt::Key_Y, Qt::ControlModifier);
  ASSERT_NE(Editor(), nullptr) << "the editor closed";
  // Nothing reached the grid or the history.
  EXPECT_EQ(Grid().At(1, 1), "");
  EXPECT_EQ(Grid().At(2, 1), "");
  EXPECT_EQ(History().UndoCount(), 1u);
  EXPECT_EQ(History().RedoCount(), 0u);
  Press(Qt::Key_Escape);
}

// A cell holds one line: a block pasted into the editor, by key or by its menu, is pasted as the
// Paste command does once the typed text is handed over; one line goes into the editor.
TEST_F(WindowCommandsTest, BlockPastedIntoTheEditorIsAPaste) {
  const auto byKey = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
    return [key, modifiers] { Press(key, modifiers); };
  };
  const auto byMenu = [] {
    QLineEdit* editor = Editor();
    const QPoint at(2, 2);
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, editor->mapToGlobal(at));
    QApplication::sendEvent(editor, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
    ASSERT_NE(paste, nullptr);
    menu->close();
    paste->trigger();
  };
  const std::string block = "1\t2\t3\r\n4\t5,5\t6\r\n";
  const struct {
    const char* name;
    std::string clipboard;
    std::function<void()> paste;
    bool pasted;             // the Paste command ran and the editor closed
    const char* editorText;  // else what the editor holds
    const char* message;     // the Paste command's message, if any
  } cases[] = {
      {"Ctrl+V of a block", block, byKey(Qt::Key_V, Qt::ControlModifier), true, "", nullptr},
      {"Shift+Insert of a block", block, byKey(Qt::Key_Insert, Qt::ShiftModifier), true, "",
       nullptr},
      {"the menu's Paste of a block", block, byMenu, true, "", nullptr},
      {"a block of lines", "1 2 3\n4 5 6\n", byKey(Qt::Key_V, Qt::ControlModifier), true, "",
       nullptr},
      {"a block without numbers", "a\tb\n", byKey(Qt::Key_V, Qt::ControlModifier), false, "",
       "Буфер обмена не содержит чисел"},
      {"one line", "5,5", byKey(Qt::Key_V, Qt::ControlModifier), false, "75,5", nullptr},
      {"one line by the menu", "5,5", byMenu, false, "75,5", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Click(Form().bnOchistit);
    History().Clear();
    System().setText(QString::fromStdString(c.clipboard));
    FocusGrid();
    Select(3, 4);
    Type("7");
    ASSERT_NE(Editor(), nullptr);
    c.paste();
    if (c.message != nullptr) {
      const auto boxes = TakeBoxes();
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, Cp(c.message));
      EXPECT_EQ(Grid().At(3, 4), "7") << "the typed text was lost";
    }
    if (!c.pasted) {
      if (c.message == nullptr) {
        ASSERT_NE(Editor(), nullptr) << "the editor closed";
        EXPECT_EQ(Editor()->text(), c.editorText);
        Press(Qt::Key_Escape);
      }
      continue;
    }
    EXPECT_EQ(Editor(), nullptr) << "the editor is still open";
    EXPECT_EQ(QApplication::focusWidget(), &GridView());
    EXPECT_EQ(Grid().At(1, 1), "1");
    EXPECT_EQ(Grid().At(2, 3), "6");
    EXPECT_EQ(Grid().At(3, 4), "");
    EXPECT_EQ(Shown(2, 2), c.clipboard == block ? "5,5" : "5");
    // The typed text was a step of its own, before the paste.
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Grid().At(3, 4), "7");
    EXPECT_EQ(Grid().At(1, 1), "");
  }
}

// Ctrl+C with a rectangle marked by Shift and the mouse copies just those cells, in the layout
// of the last paste: the solution column goes back to the spreadsheet alone.
TEST_F(WindowCommandsTest, CtrlCCopiesTheMarkedCells) {
  System().setText("1;1;3\n1;-1;1,5\n");
  FocusGrid();
  Press(Qt::Key_V, Qt::ControlModifier);
  Press(Qt::Key_Return, Qt::ControlModifier);
  ASSERT_EQ(Grid().At(1, 3), "2,25");
  const auto click = [this](int row, int col, Qt::KeyboardModifiers modifiers) {
    const QRect cell = GridView().visualRect(Model().index(row - 1, col - 1));
    QTest::mouseClick(GridView().viewport(), Qt::LeftButton, modifiers, cell.center());
  };
  click(1, 3, Qt::NoModifier);
  click(2, 3, Qt::ShiftModifier);
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(System().text(), "2,25\n0,75\n");
  click(1, 1, Qt::NoModifier);
  Press(Qt::Key_Right, Qt::ShiftModifier);
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(System().text(), "1;0\n");
  Press(Qt::Key_Left);
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(System().text(), "1;0;2,25\n0;1;0,75\n");
}

// Ctrl+Enter and the mnemonics work while a cell is being edited; the typed text is handed to
// the grid first, and is a step of its own.
TEST_F(WindowCommandsTest, CommandWhileEditingTakesTheTypedText) {
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } cases[] = {
      {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier},
      {"Alt+Р", static_cast<Qt::Key>(0x0420), Qt::AltModifier},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Click(Form().bnOchistit);
    SetRows({{"1", "1", "3"}, {"1", "-1"}});
    const std::vector<std::string> before = Snapshot();
    const std::size_t steps = History().UndoCount();
    FocusGrid();
    Select(2, 3);
    Type("1");
    ASSERT_NE(Editor(), nullptr);
    Press(c.key, c.modifiers);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Grid().At(1, 3) == "2"; }));
    EXPECT_EQ(Grid().At(2, 3), "1");
    EXPECT_EQ(History().UndoCount(), steps + 2);
    commands->Undo();
    EXPECT_EQ(Grid().At(1, 3), "3");
    EXPECT_EQ(Grid().At(2, 3), "1");
    commands->Undo();
    EXPECT_TRUE(Snapshot() == before);
  }
}

// After Ctrl+Z the grid view shows the restored texts, a letter beyond ASCII included.
TEST_F(WindowCommandsTest, UndoShowsTheRestoredText) {
  SetRows({{Cp("ё"), "7"}});
  FocusGrid();
  System().setText("2;1;5\n1;-1.5;0.5\n");
  Press(Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(Shown(1, 1), "2");
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Shown(1, 1), QString::fromUtf8("ё"));
  EXPECT_EQ(Shown(1, 2), "7");
  Press(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Shown(1, 2), "1");
}

// Text typed into a cell and handed over with Enter is one step; an edit dropped with Escape
// or one that keeps the text is none.
TEST_F(WindowCommandsTest, TypingIsOneStep) {
  FocusGrid();
  Select(2, 2);
  Type("12,5");
  Commit();
  ASSERT_EQ(Grid().At(2, 2), "12,5");
  EXPECT_EQ(History().UndoCount(), 1u);

  Type("7");
  Press(Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &GridView(); }));
  EXPECT_EQ(Grid().At(2, 2), "12,5");
  Press(Qt::Key_F2);
  Commit();
  EXPECT_EQ(History().UndoCount(), 1u);

  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Grid().At(2, 2), "");
  EXPECT_EQ(Shown(2, 2), "");
  Press(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Grid().At(2, 2), "12,5");
}

// The buttons and the check box show an underlined letter of their caption, which Alt clicks;
// the stored captions stay as they are.
TEST_F(WindowCommandsTest, Mnemonics) {
  const struct {
    const char* name;
    const char* text;     // UTF-8
    const char* caption;  // UTF-8
    char16_t letter;
  } cases[] = {
      {"bnOchistit", "&Очистить", "Очистить", u'О'},
      {"bnVstavit", "&Вставить", "Вставить", u'В'},
      {"bnReshit", "&Решить", "Решить", u'Р'},
      {"bnKopirovat", "&Копировать", "Копировать", u'К'},
      {"ckSortirovat", "&Сортировать переменные", "Сортировать переменные", u'С'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* button = qobject_cast<QAbstractButton*>(WidgetOf(c.name));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(button->shortcut(), QKeySequence(Qt::ALT | static_cast<Qt::Key>(c.letter)));
    EXPECT_EQ(Control(c.name)->Caption, Cp(c.caption));
  }

  FocusGrid();
  const auto alt = [](char16_t letter) { Press(static_cast<Qt::Key>(letter), Qt::AltModifier); };
  System().setText("1\t1\t3\r\n1\t-1\t1\r\n");
  alt(u'В');
  EXPECT_TRUE(QTest::qWaitFor([&] { return Grid().At(2, 3) == "1"; }));
  System().setText("x");
  alt(u'К');
  EXPECT_TRUE(QTest::qWaitFor([&] { return System().text() == "1\t1\t3\r\n1\t-1\t1\r\n"; }));
  alt(u'Р');
  EXPECT_TRUE(QTest::qWaitFor([&] { return Grid().At(1, 3) == "2"; }));
  alt(u'О');
  EXPECT_TRUE(QTest::qWaitFor([&] { return Grid().At(1, 1).empty(); }));
  alt(u'С');
  EXPECT_TRUE(QTest::qWaitFor([&] { return Form().ckSortirovat->Checked; }));
}

// The tool tips reach the widgets in Unicode.
TEST_F(WindowCommandsTest, ToolTipsAreShown) {
  EXPECT_EQ(WidgetOf("bnReshit")->toolTip(),
            QString::fromUtf8("Решить систему (Ctrl+Enter, Alt+Р)"));
  EXPECT_EQ(WidgetOf("ckSortirovat")->toolTip(),
            QString::fromUtf8("После решения вернуть переменные в порядок X1, X2, ... (Alt+С)"));
}

// Every control has a name for assistive technology, and a cell is read with the labels of its
// column and row, as the grid holds them.
TEST_F(WindowCommandsTest, AccessibleNames) {
  const struct {
    const char* name;
    const char* accessible;  // UTF-8
  } cases[] = {
      {"bnOchistit", "Очистить"},
      {"bnVstavit", "Вставить"},
      {"bnReshit", "Решить"},
      {"bnKopirovat", "Копировать"},
      {"ckSortirovat", "Сортировать переменные"},
      {"gdSistema", "Система уравнений"},
      {"pnDannie", "Данные"},
      {"pnUpravlenie", "Управление"},
      {"pnKnopki", "Кнопки"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(WidgetOf(c.name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->text(QAccessible::Name), QString::fromUtf8(c.accessible));
  }

  Grid().At(0, 2) = "X3";
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(&GridView());
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(grid->tableInterface(), nullptr);
  const struct {
    int row, col;  // data cells from 0, as the view counts them
    const char* column;
    const char* line;
  } cells[] = {{0, 0, "X1", "1"}, {4, 1, "X3", "5"}, {511, 512, "X513", "512"}};
  for (const auto& cell : cells) {
    SCOPED_TRACE(cell.column);
    QAccessibleInterface* item = grid->tableInterface()->cellAt(cell.row, cell.col);
    ASSERT_NE(item, nullptr);
    QAccessibleTableCellInterface* table = item->tableCellInterface();
    ASSERT_NE(table, nullptr);
    const auto columns = table->columnHeaderCells();
    const auto rows = table->rowHeaderCells();
    ASSERT_EQ(columns.size(), 1);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(columns[0]->text(QAccessible::Name), cell.column);
    EXPECT_EQ(rows[0]->text(QAccessible::Name), cell.line);
  }
}

// The window opens at the designed place when all of it fits on the screen there, else centred.
using WindowPlacementTest = WindowTest;

TEST_F(WindowPlacementTest, OpensOnTheScreen) {
  window.reset();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QSize frame(platform::QtFormWindow::kDesignedFrameWidth,
                    platform::QtFormWindow::kDesignedFrameHeight);
  const struct {
    const char* name;
    int left, top, width;
    bool designed;  // opens at the designed place
  } cases[] = {
      {"designed", 192, 114, 561, true},
      {"top left corner", area.left(), area.top(), 561, true},
      {"beyond the right edge", area.right() + 100, 114, 561, false},
      {"partly beyond the bottom", 192, area.bottom() - 100, 561, false},
      {"above and left of the screen", area.left() - 800, area.top() - 400, 561, false},
      {"wider than the screen", 192, 114, area.width() + 200, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Form().Left = c.left;
    Form().Top = c.top;
    Form().ClientWidth = c.width;
    platform::QtFormWindow placed(Form());
    const QRect outer(placed.pos(), placed.size() + frame);
    if (c.designed) {
      EXPECT_EQ(placed.pos(), QPoint(c.left, c.top));
    } else if (outer.width() > area.width()) {
      EXPECT_EQ(outer.left(), area.left());
      EXPECT_LE(std::abs((outer.top() - area.top()) - (area.bottom() - outer.bottom())), 1);
    } else {
      EXPECT_TRUE(area.contains(outer));
      EXPECT_LE(std::abs((outer.left() - area.left()) - (area.right() - outer.right())), 1);
      EXPECT_LE(std::abs((outer.top() - area.top()) - (area.bottom() - outer.bottom())), 1);
    }
  }
}

// The program's own event loop shows the main window with the keys bound and undo at work.
TEST(DesktopEventLoopTest, TheProgramsWindowHasTheKeys) {
  platform::RecordingMessageBox boxes;
  platform::FixedLocale locale(",");
  DesktopEventLoop desktop;
  const platform::Backends previous = platform::CurrentBackends();
  platform::Backends backends = previous;
  backends.messageBox = &boxes;
  backends.locale = &locale;
  backends.eventLoop = &desktop;
  platform::InstallBackends(backends);
  StartUnits();

  struct {
    bool shown = false;
    QString paste;
    std::string pasted, undone;
  } seen;
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    QWidget* window = QApplication::activeWindow();
    if (window == nullptr) {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<platform::QtFormWindow*>(widget) && widget->isVisible()) {
          widget->activateWindow();
        }
      }
      return;
    }
    driver.stop();
    seen.shown = true;
    seen.paste = window->findChild<QPushButton*>("bnVstavit")->text();
    System().setText("1\t1\t3\r\n1\t-1\t1\r\n");
    QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    seen.pasted = frmTavrel->gdSistema->At(2, 3);
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    seen.undone = frmTavrel->gdSistema->At(2, 3);
    window->close();
  });
  driver.start(10);
  QTimer giveUp;  // ends the loop should the window never show
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, qApp, &QCoreApplication::quit);
  giveUp.start(10000);

  EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 0);
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.paste, QString::fromUtf8("&Вставить"));
  EXPECT_EQ(seen.pasted, "1");
  EXPECT_EQ(seen.undone, "");
  // The window has given the form its handlers back.
  frmTavrel->gdSistema->At(1, 1) = "5";
  frmTavrel->bnOchistit->Click();
  EXPECT_EQ(frmTavrel->gdSistema->At(1, 1), "");
  EXPECT_FALSE(frmTavrel->gdSistema->OnUserEdit);

  Application->DestroyForms();
  StopUnits();
  platform::InstallBackends(previous);
  EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace

// Every key of the commands' table is one that the window knows; a name it does not know binds
// nothing.
TEST_F(WindowCommandsTest, EveryCommandKeyBinds) {
  platform::QtFormWindow bare(Form());
  for (const std::string_view keys : WindowCommands::CommandKeys()) {
    SCOPED_TRACE(keys);
    EXPECT_TRUE(bare.BindKey(keys, platform::KeyScope::kAnywhere, [] {}));
  }
  for (const char* unknown : {"Ctrl+Menu", "Hyper+V", "F25", "+", ""}) {
    SCOPED_TRACE(unknown);
    EXPECT_FALSE(bare.BindKey(unknown, platform::KeyScope::kAnywhere, [] {}));
  }
}

// A check box's letter toggles it and leaves the keyboard where the user types, an open editor
// having handed its text over.
TEST_F(WindowCommandsTest, CheckBoxLettersKeepTheKeyboard) {
  FocusGrid();
  Select(1, 1);
  const bool sorted = Form().ckSortirovat->Checked;
  Press(static_cast<Qt::Key>(u'С'), Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Form().ckSortirovat->Checked != sorted; }));
  EXPECT_EQ(QApplication::focusWidget(), &GridView());
  Type("5");
  Press(static_cast<Qt::Key>(u'Г'), Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Grid().At(1, 1) == "5"; }));
  EXPECT_FALSE(GridView().IsEditing());
  EXPECT_EQ(QApplication::focusWidget(), &GridView());
  Type("6");
  Press(Qt::Key_Return);
  EXPECT_EQ(Grid().At(1, 1), "6");
}

// Delete on a marked rectangle empties its cells as one step of undo, and only them.
TEST_F(WindowCommandsTest, DeleteEmptiesTheMarkedCells) {
  SetRows({{"11", "12", "13"}, {"21", "22", "23"}});
  FocusGrid();
  Select(1, 2);
  Press(Qt::Key_Right, Qt::ShiftModifier);
  Press(Qt::Key_Down, Qt::ShiftModifier);
  const std::size_t steps = History().UndoCount();
  Press(Qt::Key_Delete);
  EXPECT_EQ(Grid().At(1, 1), "11");
  for (const auto& [r, c] : {std::pair{1, 2}, {1, 3}, {2, 2}, {2, 3}})
    EXPECT_EQ(Grid().At(r, c), "");
  EXPECT_EQ(History().UndoCount(), steps + 1);
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Grid().At(2, 3) == "23"; }));
  EXPECT_EQ(Grid().At(1, 2), "12");
}

// Ctrl+A marks the whole extent, its first cell the focused one; in a cell editor it selects
// the editor's text.
TEST_F(WindowCommandsTest, CtrlAMarksTheExtent) {
  SetRows({{"1", "1", "1"}, {"2"}});
  FocusGrid();
  Select(5, 5);
  Press(Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Grid().Selection == TGridRect{1, 1, 3, 2}; }));
  EXPECT_EQ(GridView().currentIndex(), Model().index(0, 0));
  Select(4, 4);
  Type("12");
  Press(Qt::Key_A, Qt::ControlModifier);
  Type("3");
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editor()->text(), QStringLiteral("3"));
  Press(Qt::Key_Escape);
}

// The grid's menu offers Paste, Copy of the marked cells and Delete's clearing, each as its key
// does it.
TEST_F(WindowCommandsTest, GridMenu) {
  const auto choose = [this](platform::CommandRole role) {
    const QPoint at = GridView().visualRect(Model().index(0, 0)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, GridView().viewport()->mapToGlobal(at));
    QApplication::sendEvent(GridView().viewport(), &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().size(), 3);
    const QString name = QStringLiteral("grid-role-%1").arg(static_cast<int>(role));
    QAction* action = menu->findChild<QAction*>(name);
    ASSERT_NE(action, nullptr) << name.toStdString();
    menu->close();
    action->trigger();
    QCoreApplication::processEvents();
  };
  SetRows({{"1", "2", "3"}, {"4", "5", "6"}});
  FocusGrid();
  Select(1, 1);
  Press(Qt::Key_Right, Qt::ShiftModifier);
  choose(platform::CommandRole::kCopy);
  EXPECT_EQ(System().text(), QStringLiteral("1\t2\r\n"));
  choose(platform::CommandRole::kClearCells);
  EXPECT_EQ(Grid().At(1, 1), "");
  EXPECT_EQ(Grid().At(1, 2), "");
  EXPECT_EQ(Grid().At(1, 3), "3");
  System().setText(QStringLiteral("7\t8\t9\r\n1\t1\t1\r\n"));
  choose(platform::CommandRole::kPaste);
  EXPECT_EQ(Grid().At(1, 2), "8");
  EXPECT_TRUE(TakeBoxes().empty());
}
