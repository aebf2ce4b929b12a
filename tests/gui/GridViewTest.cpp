// The grid on the screen: its headers, its fixed geometry, selection, typing into cells, and
// how the view learns of what a command wrote.
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "platform/Cp1251.h"
#include "platform/qt/QtGridModel.h"
#include "tests/gui/WindowTest.h"
#include "tests/support/TestSupport.h"

namespace {

class GridViewTest : public WindowTest {
 protected:
  platform::QtGridModel& Model() const { return GridView().Model(); }
  TStringGrid& Grid() const { return *Form().gdSistema; }
  QString Shown(int row, int col) const {
    return Model().data(Model().index(row, col), Qt::DisplayRole).toString();
  }
  QString Header(Qt::Orientation orientation, int section) const {
    return Model().headerData(section, orientation, Qt::DisplayRole).toString();
  }
  // Each character goes to the widget that has the focus when it is typed, as on a keyboard;
  // the first one opens the editor.
  static void Type(const QString& text) {
    for (const QChar ch : text) {
      const auto key = static_cast<Qt::Key>(ch.toUpper().unicode());
      QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key, QString(ch),
                          Qt::NoModifier);
    }
  }
  void ClickCell(int row, int col, Qt::KeyboardModifiers modifiers = {}) const {
    const QRect cell = GridView().visualRect(Model().index(row, col));
    QTest::mouseClick(GridView().viewport(), Qt::LeftButton, modifiers, cell.center());
  }
};

// Data cells are grid rows 1 to 512 and columns 1 to 513; row 0 and column 0 are the headers.
TEST_F(GridViewTest, HeadersShowTheLabels) {
  EXPECT_EQ(Model().rowCount(), 512);
  EXPECT_EQ(Model().columnCount(), 513);
  EXPECT_EQ(Header(Qt::Horizontal, 0), "X1");
  EXPECT_EQ(Header(Qt::Horizontal, 512), "X513");
  EXPECT_EQ(Header(Qt::Vertical, 0), "1");
  EXPECT_EQ(Header(Qt::Vertical, 511), "512");
  EXPECT_EQ(GridView().horizontalHeader()->count(), 513);
  EXPECT_EQ(GridView().verticalHeader()->count(), 512);
  EXPECT_FALSE(GridView().isCornerButtonEnabled());
  Grid().Cell(1, 1) = "7";
  EXPECT_EQ(Shown(0, 0), "7");
}

TEST_F(GridViewTest, FixedRowsAndColumns) {
  QHeaderView& top = *GridView().horizontalHeader();
  QHeaderView& left = *GridView().verticalHeader();
  EXPECT_EQ(top.height(), 19);
  EXPECT_EQ(left.width(), 64);
  for (int section : {0, 1, 512}) EXPECT_EQ(top.sectionSize(section), 64);
  for (int section : {0, 1, 511}) EXPECT_EQ(left.sectionSize(section), 19);
  EXPECT_EQ(top.sectionResizeMode(0), QHeaderView::Fixed);
  EXPECT_EQ(left.sectionResizeMode(0), QHeaderView::Fixed);
  EXPECT_TRUE(GridView().showGrid());
  EXPECT_TRUE(GridView().horizontalScrollBar()->isVisible());
  EXPECT_TRUE(GridView().verticalScrollBar()->isVisible());
}

// One cell at a time is selected, and it is the focused one: a shift-click selects no range.
TEST_F(GridViewTest, SelectionIsTheFocusedCell) {
  auto selected = [&] { return GridView().selectionModel()->selectedIndexes(); };
  ASSERT_EQ(selected().size(), 1);
  EXPECT_EQ(selected()[0], Model().index(0, 0));
  ClickCell(1, 1);
  ClickCell(3, 2, Qt::ShiftModifier);
  ASSERT_EQ(selected().size(), 1);
  EXPECT_EQ(selected()[0], Model().index(3, 2));
  EXPECT_EQ(GridView().currentIndex(), Model().index(3, 2));
  QTest::keyClick(&GridView(), Qt::Key_Down, Qt::ShiftModifier);
  ASSERT_EQ(selected().size(), 1);
  EXPECT_EQ(selected()[0], Model().index(4, 2));
}

// Typing into a cell opens the editor on it; Enter writes the text into the store as
// Windows-1251, Escape leaves the cell as it was.
TEST_F(GridViewTest, TypingWritesTheStore) {
  const struct {
    const char* name;
    const char* before;
    const char* typed;  // UTF-8
    Qt::Key end;
    std::string stored;
  } cases[] = {
      {"number", "", "-1,5e3", Qt::Key_Return, "-1,5e3"},
      {"cyrillic", "", "Ряд ёЁ", Qt::Key_Return, Cp("Ряд ёЁ")},
      {"beyond the code page", "", "x中y", Qt::Key_Return, "x?y"},
      {"typing replaces the text", "12", "3", Qt::Key_Return, "3"},
      {"escape keeps the text", "12", "3", Qt::Key_Escape, "12"},
  };
  Focus(&GridView());
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Grid().Cell(2, row + 1) = c.before;
    ClickCell(row, 1);
    Type(QString::fromUtf8(c.typed));
    ASSERT_NE(QApplication::focusWidget(), &GridView()) << "no editor opened";
    QTest::keyClick(QApplication::focusWidget(), c.end);
    // The editor hands its text over once the key has been processed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &GridView(); }));
    EXPECT_EQ(Grid().Cell(2, row + 1), c.stored);
    EXPECT_EQ(Shown(row, 1), QString::fromStdString(cp1251::ToUtf8(c.stored)));
    ++row;
  }
}

// A command that rewrites every cell tells the view once, without a reset that would lose the
// focused cell.
TEST_F(GridViewTest, ViewIsToldOnceAfterACommand) {
  QSignalSpy data(&Model(), &QAbstractItemModel::dataChanged);
  QSignalSpy headers(&Model(), &QAbstractItemModel::headerDataChanged);
  QSignalSpy reset(&Model(), &QAbstractItemModel::modelReset);
  ClickCell(2, 3);
  Grid().Cell(1, 0) = "X2";
  Grid().Cell(4, 3) = "5";
  Click(Form().bnOchistit);
  EXPECT_EQ(data.size(), 1);
  EXPECT_EQ(headers.size(), 2);
  EXPECT_EQ(reset.size(), 0);
  ASSERT_FALSE(data.isEmpty());
  EXPECT_EQ(data[0][0].value<QModelIndex>(), Model().index(0, 0));
  EXPECT_EQ(data[0][1].value<QModelIndex>(), Model().index(511, 512));
  EXPECT_EQ(GridView().currentIndex(), Model().index(2, 3));
}

TEST_F(GridViewTest, ClearEmptiesTheCells) {
  for (int r = 1; r <= 512; r += 73) {
    for (int c = 1; c <= 513; c += 51) Grid().Cell(c, r) = "1";
  }
  Grid().Cell(1, 0) = "X2";
  Grid().Cell(2, 0) = "X1";
  Click(Form().bnOchistit);
  for (int r = 1; r <= 512; ++r) {
    for (int c = 1; c <= 513; ++c) ASSERT_EQ(Grid().Cell(c, r), "") << r << ", " << c;
  }
  EXPECT_EQ(Header(Qt::Horizontal, 0), "X1");
  EXPECT_EQ(Header(Qt::Horizontal, 1), "X2");
  EXPECT_EQ(Header(Qt::Vertical, 511), "512");
  EXPECT_EQ(Shown(0, 0), "");
}

}  // namespace
