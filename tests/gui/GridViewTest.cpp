// The grid on the screen: its headers, its fixed geometry, selection, typing into cells, and
// how the view learns of what a command wrote.
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <functional>

#include "platform/Cp1251.h"
#include "platform/qt/QtCellDelegate.h"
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
  Grid().At(1, 1) = "7";
  EXPECT_EQ(Shown(0, 0), "7");
}

TEST_F(GridViewTest, FixedRowsAndColumns) {
  QHeaderView& top = *GridView().horizontalHeader();
  QHeaderView& left = *GridView().verticalHeader();
  EXPECT_EQ(top.height(), 19);
  EXPECT_EQ(left.width(), 64);
  for (int section : {0, 1, 512}) EXPECT_EQ(top.sectionSize(section), 64);
  for (int section : {0, 1, 511}) EXPECT_EQ(left.sectionSize(section), 19);
  EXPECT_EQ(top.sectionResizeMode(0), QHeaderView::Interactive);  // columns can be widened
  EXPECT_EQ(left.sectionResizeMode(0), QHeaderView::Fixed);
  EXPECT_TRUE(GridView().showGrid());
  EXPECT_TRUE(GridView().horizontalScrollBar()->isVisible());
  EXPECT_TRUE(GridView().verticalScrollBar()->isVisible());
}

// A click selects one cell; Shift with a click or an arrow, or dragging, marks the rectangle
// from the anchor cell, and the grid's Selection follows in grid rows and columns.
TEST_F(GridViewTest, SelectionIsARectangle) {
  auto selected = [&] { return GridView().selectionModel()->selectedIndexes().size(); };
  const auto drag = [&](int row, int col, int toRow, int toCol) {
    QWidget* viewport = GridView().viewport();
    const QPoint from = GridView().visualRect(Model().index(row, col)).center();
    const QPoint to = GridView().visualRect(Model().index(toRow, toCol)).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
  };
  const struct {
    const char* name;
    std::function<void()> act;
    TGridRect selection;
    qsizetype cells;
  } cases[] = {
      {"at start", [] {}, {1, 1, 1, 1}, 1},
      {"a click", [&] { ClickCell(2, 3); }, {4, 3, 4, 3}, 1},
      {"shift-click",
       [&] {
         ClickCell(1, 1);
         ClickCell(3, 2, Qt::ShiftModifier);
       },
       {2, 2, 3, 4},
       6},
      {"shift-click above and left of the anchor",
       [&] {
         ClickCell(3, 2);
         ClickCell(1, 0, Qt::ShiftModifier);
       },
       {1, 2, 3, 4},
       9},
      {"shift and arrows",
       [&] {
         ClickCell(0, 0);
         QTest::keyClick(&GridView(), Qt::Key_Down, Qt::ShiftModifier);
         QTest::keyClick(&GridView(), Qt::Key_Right, Qt::ShiftModifier);
       },
       {1, 1, 2, 2},
       4},
      {"an arrow after a rectangle",
       [&] {
         ClickCell(0, 0);
         ClickCell(2, 2, Qt::ShiftModifier);
         QTest::keyClick(&GridView(), Qt::Key_Right);
       },
       {4, 3, 4, 3},
       1},
      {"dragging", [&] { drag(4, 1, 1, 2); }, {2, 2, 3, 5}, 8},
  };
  Focus(&GridView());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    EXPECT_EQ(Grid().Selection, c.selection);
    EXPECT_EQ(selected(), c.cells);
  }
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
      {"beyond the code page is refused", "", "x中y", Qt::Key_Return, "xy"},
      {"a surrogate pair is refused", "", "1😀2", Qt::Key_Return, "12"},
      {"minus sign", "", "−2", Qt::Key_Return, "-2"},
      {"small minus sign", "", "1e﹣3", Qt::Key_Return, "1e-3"},
      {"full-width minus sign", "", "－4,5", Qt::Key_Return, "-4,5"},
      {"typing replaces the text", "12", "3", Qt::Key_Return, "3"},
      {"escape keeps the text", "12", "3", Qt::Key_Escape, "12"},
  };
  Focus(&GridView());
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Grid().At(row + 1, 2) = c.before;
    ClickCell(row, 1);
    Type(QString::fromUtf8(c.typed));
    ASSERT_NE(QApplication::focusWidget(), &GridView()) << "no editor opened";
    QTest::keyClick(QApplication::focusWidget(), c.end);
    // The editor hands its text over once the key has been processed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &GridView(); }));
    EXPECT_EQ(Grid().At(row + 1, 2), c.stored);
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
  Grid().At(0, 1) = "X2";
  Grid().At(3, 4) = "5";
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
    for (int c = 1; c <= 513; c += 51) Grid().At(r, c) = "1";
  }
  Grid().At(0, 1) = "X2";
  Grid().At(0, 2) = "X1";
  Click(Form().bnOchistit);
  for (int r = 1; r <= 512; ++r) {
    for (int c = 1; c <= 513; ++c) ASSERT_EQ(Grid().At(r, c), "") << r << ", " << c;
  }
  EXPECT_EQ(Header(Qt::Horizontal, 0), "X1");
  EXPECT_EQ(Header(Qt::Horizontal, 1), "X2");
  EXPECT_EQ(Header(Qt::Vertical, 511), "512");
  EXPECT_EQ(Shown(0, 0), "");
}

// A character the cells cannot hold is refused as it is typed, and the editor says which one.
TEST_F(GridViewTest, RefusedCharacterIsSaid) {
  Focus(&GridView());
  ClickCell(0, 0);
  Type("1");
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, &GridView()) << "no editor opened";
  Type(QString::fromUtf8("中"));
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), platform::RefusedCharacterText(QString::fromUtf8("中")));
  EXPECT_NE(QToolTip::text().indexOf(QString::fromUtf8("нельзя ввести")), -1);
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &GridView(); }));
  EXPECT_EQ(Grid().At(1, 1), "1");
  QToolTip::hideText();
  // Text handed to the model by other ways is refused as well.
  EXPECT_FALSE(Model().setData(Model().index(0, 0), QString::fromUtf8("2中"), Qt::EditRole));
  EXPECT_EQ(Grid().At(1, 1), "1");
}

// A text wider than its cell is elided in the middle and shown whole as its tool tip; one that
// fits has no tool tip of its own.
TEST_F(GridViewTest, LongTextIsElidedAndShownWholeAsToolTip) {
  EXPECT_EQ(GridView().textElideMode(), Qt::ElideMiddle);
  auto* delegate = qobject_cast<platform::QtCellDelegate*>(GridView().itemDelegate());
  ASSERT_NE(delegate, nullptr);
  const struct {
    const char* text;
    bool elided;
  } cases[] = {
      {"-1,8014398509482e16", true},
      {"-0,33333333333333", true},
      {"1", false},
      {"-2,5e-7", false},
  };
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Grid().At(row + 1, 1) = c.text;
    const QModelIndex cell = Model().index(row, 0);
    GridView().scrollTo(cell);
    QStyleOptionViewItem option;
    option.initFrom(&GridView());
    option.rect = GridView().visualRect(cell);
    option.widget = &GridView();
    option.font = GridView().font();
    option.fontMetrics = QFontMetrics(option.font);
    EXPECT_EQ(delegate->IsElided(option, cell), c.elided);
    QHelpEvent help(QEvent::ToolTip, option.rect.center(),
                    GridView().viewport()->mapToGlobal(option.rect.center()));
    // The model offers no tool tip of its own, so only an elided text has one.
    EXPECT_EQ(delegate->helpEvent(&help, &GridView(), option, cell), c.elided);
    if (c.elided) {
      EXPECT_TRUE(QToolTip::isVisible());
      EXPECT_EQ(QToolTip::text(), QString::fromUtf8(c.text));
    }
    ++row;
  }
  QToolTip::hideText();
}

// A number too wide for its cell keeps its size in sight and sits at the right; other texts
// sit at the left.
TEST_F(GridViewTest, NumbersKeepTheirSizeAndSitAtTheRight) {
  Grid().At(1, 1) = "3.3333333333333e-021";
  Grid().At(2, 1) = "-0,00066711140760507";
  Grid().At(3, 1) = "x";
  const auto alignment = [&](int row) {
    return Model().data(Model().index(row, 0), Qt::TextAlignmentRole).value<Qt::Alignment>();
  };
  EXPECT_EQ(alignment(0), Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_EQ(alignment(1), Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_EQ(alignment(2), Qt::AlignLeft | Qt::AlignVCenter);
  const QFontMetricsF metrics(GridView().font());
  const auto width = [&](const QString& text) { return metrics.horizontalAdvance(text); };
  const QString ellipsis(QChar(0x2026));
  const QString small = QString::fromUtf8("3.3333333333333e-021");
  const QString shown = platform::ShortenedNumber(small, GridView().columnWidth(0) - 6, width);
  EXPECT_TRUE(shown.startsWith("3.") && shown.endsWith(ellipsis + "e-021")) << shown.toStdString();
  const QString tiny = QString::fromUtf8("-0,00066711140760507");
  EXPECT_EQ(platform::ShortenedNumber(tiny, width("-0,0006") + width(ellipsis), width),
            "-0,0006" + ellipsis);
  EXPECT_EQ(platform::ShortenedNumber(tiny, width(tiny), width), tiny);
}

// A tip still up when a command changes the cells goes, instead of showing the old text.
TEST_F(GridViewTest, CommandTakesAStaleTipAway) {
  Grid().At(1, 1) = "-1,8014398509482e16";
  const QModelIndex cell = Model().index(0, 0);
  const QPoint at = GridView().visualRect(cell).center();
  QHelpEvent help(QEvent::ToolTip, at, GridView().viewport()->mapToGlobal(at));
  QApplication::sendEvent(GridView().viewport(), &help);
  ASSERT_TRUE(QToolTip::isVisible());
  Form().bnOchistit->Click();
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
}

// A double click on a column's divider fits the column to its texts; widths are the view's:
// a Copy writes the same text, and Clear keeps the width.
TEST_F(GridViewTest, DoubleClickOnTheDividerFitsTheColumn) {
  QHeaderView& top = *GridView().horizontalHeader();
  Grid().At(1, 1) = "-1,8014398509482e16";
  Grid().At(2, 1) = "1";
  Grid().At(1, 2) = "2";
  Grid().At(1, 3) = "3";
  Grid().Invalidate();
  QClipboard& system = *QGuiApplication::clipboard();
  Click(Form().bnKopirovat);
  const QString copied = system.text(QClipboard::Clipboard);
  ASSERT_EQ(top.sectionSize(0), 64);
  const int divider = top.sectionViewportPosition(0) + top.sectionSize(0) - 1;
  QTest::mouseDClick(top.viewport(), Qt::LeftButton, Qt::NoModifier,
                     QPoint(divider, top.height() / 2));
  const int fitted = top.sectionSize(0);
  EXPECT_GT(fitted, 64);
  EXPECT_GE(fitted, GridView().fontMetrics().horizontalAdvance("-1,8014398509482e16"));
  EXPECT_EQ(top.sectionSize(1), 64);
  Click(Form().bnKopirovat);
  EXPECT_EQ(system.text(QClipboard::Clipboard), copied);
  Click(Form().bnOchistit);
  EXPECT_EQ(top.sectionSize(0), fitted);
}

// After a paste or a solve the view shows the data's top-left corner; a solve that stops at a
// bad cell makes that cell current and scrolls it into view.
TEST_F(GridViewTest, CommandsShowTheCellTheyConcern) {
  QClipboard& system = *QGuiApplication::clipboard();
  const QRect viewport = GridView().viewport()->rect();
  auto inView = [&](int row, int col) {
    return viewport.intersects(GridView().visualRect(Model().index(row, col)));
  };
  auto scrollAway = [&] {
    GridView().scrollTo(Model().index(400, 400));
    GridView().setCurrentIndex(Model().index(400, 400));
    ASSERT_FALSE(inView(0, 0));
  };
  scrollAway();
  system.setText("1\t2\t3\n4\t5\t6\n", QClipboard::Clipboard);
  Click(Form().bnVstavit);
  EXPECT_EQ(GridView().currentIndex(), Model().index(0, 0));
  EXPECT_EQ(GridView().horizontalScrollBar()->value(), 0);
  EXPECT_EQ(GridView().verticalScrollBar()->value(), 0);

  scrollAway();
  Click(Form().bnReshit);
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(GridView().currentIndex(), Model().index(0, 0));
  EXPECT_TRUE(inView(0, 0));

  // A bad cell far down and right: row 300, column 200.
  for (int r = 1; r <= 300; ++r) {
    for (int c = 1; c <= 301; ++c) Grid().At(r, c) = r == c ? "1" : "0";
  }
  Grid().At(300, 200) = "x";
  Click(Form().bnReshit);
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, Cp("Строка не содержит цифр между разделителями.\n"
                              "Ячейка: строка 300, столбец 200"));
  EXPECT_EQ(GridView().currentIndex(), Model().index(299, 199));
  EXPECT_TRUE(inView(299, 199));
}

}  // namespace
