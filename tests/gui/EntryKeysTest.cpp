// Entry in the grid as in a spreadsheet, key by key on the Qt window: the table of cases that
// the memory and Windows windows run too (tests/support/EntryKeyCases.h), and one line per cell.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "platform/qt/QtGridModel.h"
#include "tests/gui/WindowTest.h"
#include "tests/support/EntryKeyCases.h"

namespace {

using namespace entry_keys;

class EntryKeysTest : public WindowTest {
 protected:
  platform::QtGridModel& Model() const { return GridView().Model(); }
  TStringGrid& Grid() const { return *Form().gdSistema; }
  void Select(int row, int col) const {
    GridView().setCurrentIndex(Model().index(row - 1, col - 1));
  }
  // Keys as the keyboard sends them: Backtab is Shift+Tab's, and the keypad's Enter says so.
  static void Press(QWidget* target, const char* keys) {
    const QKeyCombination key =
        QKeySequence::fromString(QString::fromLatin1(keys), QKeySequence::PortableText)[0];
    Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
    if (key.key() == Qt::Key_Enter) modifiers |= Qt::KeypadModifier;
    QTest::keyClick(target, key.key(), modifiers);
  }
  void Do(const Input& input) const {
    QWidget* target = QApplication::focusWidget();
    if (input.text != nullptr) {
      for (const QChar ch : QString::fromUtf8(input.text)) {
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                            static_cast<Qt::Key>(ch.toUpper().unicode()), QString(ch),
                            Qt::NoModifier);
      }
    } else if (input.doubleClickRow > 0) {
      QWidget* viewport = GridView().viewport();
      const QPoint at =
          GridView()
              .visualRect(Model().index(input.doubleClickRow - 1, input.doubleClickCol - 1))
              .center();
      QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
      QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    } else {
      Press(target, input.keys);
    }
  }
  Editor EditorState() const {
    if (!GridView().IsEditing()) return Editor::kNone;
    return GridView().IsEntry() ? Editor::kEntry : Editor::kInPlace;
  }
  std::string FocusedControl() const {
    const QWidget* focus = QApplication::focusWidget();
    if (focus == &GridView() || GridView().isAncestorOf(focus)) return "gdSistema";
    for (const char* name : {"bnOchistit", "bnVstavit", "bnReshit", "bnKopirovat", "ckSortirovat",
                             "ckGlavnyi", "ckTochno", "ckDrobi"}) {
      if (focus == WidgetOf(name)) return name;
    }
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
        EXPECT_GT(current.row() + 1, 2);
      } else {
        EXPECT_EQ(current.row() + 1, step.row);
      }
      EXPECT_EQ(current.column() + 1, step.col);
      EXPECT_EQ(EditorState(), step.editor);
      EXPECT_EQ(FocusedControl(), step.focus);
      if (step.sheet != nullptr) {
        EXPECT_EQ(Sheet([this](int r, int col) { return std::string(Grid().At(r, col)); }),
                  step.sheet);
      }
      EXPECT_TRUE(Grid().Selection.IsOneCell());
      EXPECT_EQ(Grid().Selection.Left, current.column() + 1);
      EXPECT_EQ(Grid().Selection.Top, current.row() + 1);
    }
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

// A block pasted into the editor goes to the window's Paste role, whatever key Paste has; the
// editor has handed its text over first.
TEST_F(EntryKeysTest, BlockGoesToThePasteRole) {
  int pasted = 0;
  std::string typed;
  window->SetRole(platform::CommandRole::kPaste, [&] {
    ++pasted;
    typed = Grid().At(1, 1);
  });
  ASSERT_TRUE(window->BindKey("Ctrl+V", platform::KeyScope::kOutsideCellEditors, [] {}));
  QGuiApplication::clipboard()->setText(QStringLiteral("4\t6\r\n"));
  Focus(&GridView());
  Select(1, 1);
  Do(Text("1"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(pasted, 1);
  EXPECT_EQ(typed, "1");
  EXPECT_FALSE(GridView().IsEditing());
}

}  // namespace
