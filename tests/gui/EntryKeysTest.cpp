// Entry in the grid as in a spreadsheet, key by key on the window: where the focus is, whether
// an editor is open and what the cells hold after every key.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "platform/qt/QtGridModel.h"
#include "tests/gui/WindowTest.h"

namespace {

// Plays tables of key sequences on the real window and checks the grid after each step.
// KeySequences writes a case's starting cells, focuses its first cell and passes each step to Do;
// the current index, EditorState, FocusedControl and Sheet then give what is compared with the
// table. State runs on from step to step within a case, and all cases share one window, so each
// starts by emptying the cells and ends by closing an editor still open. Tables count rows and
// columns from 1 as the grid does, the model from 0, hence the shifts by one.
enum class Editor { kNone, kEntry, kInPlace };

// One thing the user does: a key with its modifiers, a text typed character by character, or a
// double click on a cell.
struct Input {
  // Do looks at the text first, then at the double click, and takes the key only when neither is
  // set.
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  const char* text = nullptr;
  // Data rows start at 1, so row 0 means that there is no double click.
  int doubleClickRow = 0, doubleClickCol = 0;
};

Input Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  return {key, modifiers};
}
Input Text(const char* text) {
  return {Qt::Key_unknown, Qt::NoModifier, text};
}
Input DoubleClick(int row, int col) {
  return {Qt::Key_unknown, Qt::NoModifier, nullptr, row, col};
}

// A row some way down the grid: how far Page Down goes depends on the window's height.
constexpr int kAPageDown = 0;

struct Step {
  Input input;
  int row, col;  // the focused cell afterwards, in grid rows and columns (or kAPageDown)
  // An entry was begun by typing and an arrow commits it; in an edit in place Left and Right move
  // the caret instead.
  Editor editor;
  // Rows 1 to 3 and columns 1 to 3 afterwards: rows split by '/', cells by ' ', '_' for an
  // empty cell; null when the step changes no cell.
  const char* sheet = nullptr;
  const char* focus = "gdSistema";  // the control with the focus (an open editor is the grid's)
};

struct KeyCase {
  const char* name;
  int row, col;                                                    // the focused cell at the start
  // Keep these within rows 1 to 4 and columns 1 to 3: nothing else is emptied between cases, so a
  // text further out would stay for the cases after it.
  std::vector<std::pair<std::pair<int, int>, const char*>> cells;  // (row, col) and text
  std::vector<Step> steps;
};

// The sheets show the stored cells, not the editor's text: after typing 3 over 12 the sheet still
// reads 12, and only Return makes it 3. A step without a sheet compares no cells, so a commit
// needs one to be noticed.
std::vector<KeyCase> KeyCases() {
  using E = Editor;
  // Shift+Tab comes in two forms, Key_Tab with Shift and Key_Backtab with Shift, and both have to
  // move left.
  const auto shift = Qt::ShiftModifier;
  const auto ctrl = Qt::ControlModifier;
  // The edit in place of 12 shows where the caret is: it starts at the end, Left puts it before
  // the 2, typing 5 gives 152, Right returns it to the end and 0 gives 1520. Had the arrows
  // committed, the cell would have changed earlier.
  return {
      {"typing starts an entry that an arrow commits",
       1,
       1,
       {},
       {{Text("5"), 1, 1, E::kEntry, "_ _ _/_ _ _/_ _ _"},
        {Key(Qt::Key_Right), 1, 2, E::kNone, "5 _ _/_ _ _/_ _ _"},
        {Text("6"), 1, 2, E::kEntry},
        {Key(Qt::Key_Down), 2, 2, E::kNone, "5 6 _/_ _ _/_ _ _"},
        {Text("7"), 2, 2, E::kEntry},
        {Key(Qt::Key_Left), 2, 1, E::kNone, "5 6 _/_ 7 _/_ _ _"},
        {Text("8"), 2, 1, E::kEntry},
        {Key(Qt::Key_Up), 1, 1, E::kNone, "5 6 _/8 7 _/_ _ _"}}},
      {"typing replaces the cell's text",
       1,
       1,
       {{{1, 1}, "12"}},
       {{Text("3"), 1, 1, E::kEntry, "12 _ _/_ _ _/_ _ _"},
        {Key(Qt::Key_Return), 2, 1, E::kNone, "3 _ _/_ _ _/_ _ _"}}},
      {"F2 edits in place, where Left and Right move the caret",
       1,
       1,
       {{{1, 1}, "12"}},
       {{Key(Qt::Key_F2), 1, 1, E::kInPlace},
        {Key(Qt::Key_Left), 1, 1, E::kInPlace},
        {Text("5"), 1, 1, E::kInPlace},
        {Key(Qt::Key_Right), 1, 1, E::kInPlace},
        {Text("0"), 1, 1, E::kInPlace, "12 _ _/_ _ _/_ _ _"},
        {Key(Qt::Key_Down), 2, 1, E::kNone, "1520 _ _/_ _ _/_ _ _"}}},
      {"Enter on a cell edits in place; in the editor it commits and moves down",
       1,
       2,
       {{{1, 2}, "7"}},
       {{Key(Qt::Key_Return), 1, 2, E::kInPlace},
        {Key(Qt::Key_Left), 1, 2, E::kInPlace},
        {Text("-"), 1, 2, E::kInPlace},
        {Key(Qt::Key_Enter, Qt::KeypadModifier), 2, 2, E::kNone, "_ -7 _/_ _ _/_ _ _"}}},
      {"a double click edits in place",
       3,
       3,
       {{{1, 2}, "8"}},
       {{DoubleClick(1, 2), 1, 2, E::kInPlace},
        {Text("1"), 1, 2, E::kInPlace},
        {Key(Qt::Key_Left), 1, 2, E::kInPlace},
        {Key(Qt::Key_Return), 2, 2, E::kNone, "_ 81 _/_ _ _/_ _ _"}}},
      {"Shift+Enter commits and moves up, also outside an editor",
       3,
       1,
       {},
       {{Text("4"), 3, 1, E::kEntry},
        {Key(Qt::Key_Return, shift), 2, 1, E::kNone, "_ _ _/_ _ _/4 _ _"},
        {Key(Qt::Key_Return, shift), 1, 1, E::kNone}}},
      {"Tab commits and moves right; Enter goes to where the typed row began",
       1,
       1,
       {},
       {{Text("2"), 1, 1, E::kEntry},
        {Key(Qt::Key_Tab), 1, 2, E::kNone, "2 _ _/_ _ _/_ _ _"},
        {Text("1"), 1, 2, E::kEntry},
        {Key(Qt::Key_Tab), 1, 3, E::kNone, "2 1 _/_ _ _/_ _ _"},
        {Text("5"), 1, 3, E::kEntry},
        {Key(Qt::Key_Return), 2, 1, E::kNone, "2 1 5/_ _ _/_ _ _"},
        {Text("1"), 2, 1, E::kEntry},
        {Key(Qt::Key_Tab), 2, 2, E::kNone, "2 1 5/1 _ _/_ _ _"},
        {Key(Qt::Key_Right), 2, 3, E::kNone},
        {Key(Qt::Key_Return), 2, 3, E::kInPlace},  // an arrow ended the typed row
        {Key(Qt::Key_Return), 3, 3, E::kNone}}},
      {"Shift+Tab commits and moves left, and stays at the first column",
       2,
       2,
       {},
       {{Text("3"), 2, 2, E::kEntry},
        {Key(Qt::Key_Tab, shift), 2, 1, E::kNone, "_ _ _/_ 3 _/_ _ _"},
        {Key(Qt::Key_Tab, shift), 2, 1, E::kNone},
        {Key(Qt::Key_Tab), 2, 2, E::kNone},
        {Key(Qt::Key_Backtab, shift), 2, 1, E::kNone},  // as a keyboard sends Shift+Tab
        {Text("9"), 2, 1, E::kEntry},
        {Key(Qt::Key_Backtab, shift), 2, 1, E::kNone, "_ _ _/9 3 _/_ _ _"}}},
      {"Tab stays in the grid at the last column",
       1,
       513,
       {},
       {{Key(Qt::Key_Tab), 1, 513, E::kNone},
        {Key(Qt::Key_Right), 1, 513, E::kNone},
        {Key(Qt::Key_Tab, shift), 1, 512, E::kNone}}},
      {"Ctrl+Tab and Ctrl+Shift+Tab commit and leave the grid",
       1,
       1,
       {},
       {{Text("9"), 1, 1, E::kEntry},
        {Key(Qt::Key_Tab, ctrl), 1, 1, E::kNone, "9 _ _/_ _ _/_ _ _", "ckGlavnyi"},
        {Key(Qt::Key_Tab, shift), 1, 1, E::kNone, nullptr},  // back along the tab order
        {Key(Qt::Key_Down), 2, 1, E::kNone},
        {Text("8"), 2, 1, E::kEntry},
        {Key(Qt::Key_Backtab, ctrl | shift), 2, 1, E::kNone, "9 _ _/8 _ _/_ _ _", "ckSortirovat"},
        {Key(Qt::Key_Tab), 2, 1, E::kNone}}},
      {"Escape drops the entry and the edit in place",
       1,
       1,
       {{{1, 1}, "12"}},
       {{Text("3"), 1, 1, E::kEntry},
        {Key(Qt::Key_Escape), 1, 1, E::kNone, "12 _ _/_ _ _/_ _ _"},
        {Key(Qt::Key_F2), 1, 1, E::kInPlace},
        {Text("4"), 1, 1, E::kInPlace},
        {Key(Qt::Key_Escape), 1, 1, E::kNone, "12 _ _/_ _ _/_ _ _"},
        {Key(Qt::Key_Escape), 1, 1, E::kNone}}},
      {"Home goes to the row's first column, Ctrl+Home to cell (1, 1)",
       3,
       3,
       {},
       {{Key(Qt::Key_Home), 3, 1, E::kNone},
        {Key(Qt::Key_Right), 3, 2, E::kNone},
        {Key(Qt::Key_Down), 4, 2, E::kNone},
        {Key(Qt::Key_Home, ctrl), 1, 1, E::kNone}}},
      {"Page Down commits an entry and moves",
       1,
       1,
       {},
       {{Text("1"), 1, 1, E::kEntry},
        {Key(Qt::Key_PageDown), kAPageDown, 1, E::kNone, "1 _ _/_ _ _/_ _ _"}}},
  };
}

class EntryKeysTest : public WindowTest {
 protected:
  platform::QtGridModel& Model() const { return GridView().Model(); }
  TStringGrid& Grid() const { return *Form().gdSistema; }
  // Moves the focused cell without a key or a click, so no editor opens; Select(3, 1) is model
  // index (2, 0).
  void Select(int row, int col) const {
    GridView().setCurrentIndex(Model().index(row - 1, col - 1));
  }
  void Do(const Input& input) const {
    QWidget* target = QApplication::focusWidget();
    if (input.text != nullptr) {
      for (const QChar ch : QString::fromUtf8(input.text)) {
        // The focus is looked up again for each character, because the first one opens an editor
        // that takes the focus and the rest belong there. Key codes of letters are those of the
        // capitals, while the event's text keeps the case as typed.
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                            static_cast<Qt::Key>(ch.toUpper().unicode()), QString(ch),
                            Qt::NoModifier);
      }
    } else if (input.doubleClickRow > 0) {
      // An item view gets its mouse events on the viewport, and visualRect is in the viewport's
      // coordinates, so the cell has to be in view.
      QWidget* viewport = GridView().viewport();
      const QPoint at =
          GridView()
              .visualRect(Model().index(input.doubleClickRow - 1, input.doubleClickCol - 1))
              .center();
      // The view accepts a double click only on the cell pressed last, so a plain click comes
      // first, as from a real mouse.
      QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
      QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    } else {
      // The key goes to the open editor, to the grid, or to a check box once Ctrl+Tab has left the
      // grid.
      QTest::keyClick(target, input.key, input.modifiers);
    }
  }
  // With 5 in cell (1, 1) and 7 in cell (2, 2) the result is "5 _ _/_ 7 _/_ _ _". Text still in an
  // editor does not appear.
  std::string Sheet() const {
    std::string sheet;
    for (int r = 1; r <= 3; ++r) {
      for (int c = 1; c <= 3; ++c) {
        const std::string& cell = Grid().At(r, c);
        sheet += cell.empty() ? "_" : cell;
        if (c < 3) sheet += ' ';
      }
      if (r < 3) sheet += '/';
    }
    return sheet;
  }
  Editor EditorState() const {
    // Whether it is an entry is asked only while an editor is open.
    if (!GridView().IsEditing()) return Editor::kNone;
    return GridView().IsEntry() ? Editor::kEntry : Editor::kInPlace;
  }
  std::string FocusedControl() const {
    const QWidget* focus = QApplication::focusWidget();
    // An open editor is a descendant of the view, so it counts as the grid; EditorState tells the
    // two apart.
    if (focus == &GridView() || GridView().isAncestorOf(focus)) return "gdSistema";
    for (const char* name :
         {"bnOchistit", "bnVstavit", "bnReshit", "bnKopirovat", "ckSortirovat", "ckGlavnyi"}) {
      if (focus == WidgetOf(name)) return name;
    }
    // Matches no name in the tables, so focus that strays elsewhere fails the step.
    return "another widget";
  }
};

// The window opens with the keyboard in the grid, on cell (1, 1).
TEST_F(EntryKeysTest, FocusStartsInTheGrid) {
  // A window system may activate the window some time after it is shown, so the focus is waited
  // for.
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &GridView(); }));
  EXPECT_EQ(GridView().currentIndex(), Model().index(0, 0));
  EXPECT_TRUE(window->isActiveWindow());
  QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_4, QString("4"),
                      Qt::NoModifier);
  // The 4 has opened an entry, so Right goes to the editor and commits it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_EQ(Grid().At(1, 1), "4");
}

TEST_F(EntryKeysTest, KeySequences) {
  for (const KeyCase& c : KeyCases()) {
    SCOPED_TRACE(c.name);
    // Row 4 is included although Sheet stops at row 3.
    for (int r = 1; r <= 4; ++r) {
      for (int col = 1; col <= 3; ++col) Grid().At(r, col).clear();
    }
    for (const auto& [cell, text] : c.cells) Grid().At(cell.first, cell.second) = text;
    Focus(&GridView());
    Select(c.row, c.col);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      SCOPED_TRACE(testing::Message() << "step " << i + 1);
      Do(step.input);
      const QModelIndex current = GridView().currentIndex();
      if (step.row == kAPageDown) {
        // Down or Enter from row 1 would reach row 2, so only a row beyond it proves a move by a
        // page.
        EXPECT_GT(current.row() + 1, 2);
      } else {
        EXPECT_EQ(current.row() + 1, step.row);
      }
      EXPECT_EQ(current.column() + 1, step.col);
      EXPECT_EQ(EditorState(), step.editor);
      EXPECT_EQ(FocusedControl(), step.focus);
      if (step.sheet != nullptr) {
        EXPECT_EQ(Sheet(), step.sheet);
      }
      // Moves with Shift held, such as Shift+Enter, must not stretch the selection: it stays one
      // cell and follows the current index.
      EXPECT_TRUE(Grid().Selection.IsOneCell());
      EXPECT_EQ(Grid().Selection.Left, current.column() + 1);
      EXPECT_EQ(Grid().Selection.Top, current.row() + 1);
    }
    // Escape rather than a commit, so that no leftover text lands in the next case's cells.
    if (GridView().IsEditing()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  }
}

// A window without a Paste command takes the first line of a pasted block into the editor; a
// text with a line break written into the grid keeps what comes before it.
TEST_F(EntryKeysTest, CellHoldsOneLine) {
  QGuiApplication::clipboard()->setText(QStringLiteral("4,5\t6\r\n7\t8\r\n"));
  Focus(&GridView());
  Select(1, 1);
  Do(Text("1"));
  // The paste goes in behind the typed 1: 1 and 4,5 make 14,5, and the tab and all that follows it
  // are dropped.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("14,5"));
  // Set directly, not typed, to get a line break into the editor; the commit must store only the
  // 2.
  editor->setText(QStringLiteral("2\n3"));
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(Grid().At(1, 1), "2");
  const struct {
    const char* written;
    const char* stored;
  } lines[] = {{"5\t6", "5"}, {"7\r8", "7"}, {"8\n9", "8"}, {"\n9", ""}};
  for (const auto& line : lines) {
    SCOPED_TRACE(line.written);
    // Cutting a text is no refusal: setData returns true even for a text that starts with a line
    // break and leaves the cell empty.
    EXPECT_TRUE(
        Model().setData(Model().index(0, 1), QString::fromLatin1(line.written), Qt::EditRole));
    EXPECT_EQ(Grid().At(1, 2), line.stored);
  }
}

}  // namespace
