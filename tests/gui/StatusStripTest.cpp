// The verdict's strip on the screen: the status line follows the commands, and the grid shows
// the verdict's marks as tints with tool tips, for the view only.
#include <QAccessible>
#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/Colours.h"
#include "platform/Cp1251.h"
#include "platform/qt/QtGridModel.h"
#include "tests/gui/WindowTest.h"

namespace {

class StatusStripTest : public WindowTest {
 protected:
  QLabel& Line() const { return *qobject_cast<QLabel*>(WidgetOf("lbItog")); }
  platform::QtGridModel& Model() const { return GridView().Model(); }
  QVariant Data(int row, int col, int role) const {
    return Model().data(Model().index(row - 1, col - 1), role);
  }
  void SetRows(const std::vector<std::vector<std::string>>& rows) const {
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (std::size_t c = 0; c < rows[r].size(); ++c) {
        Form().gdSistema->At(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = rows[r][c];
      }
    }
  }
};

TEST_F(StatusStripTest, LineAndTintsFollowTheCommands) {
  SetRows({{"3", "3", "3"}, {"1", "1", "1"}});
  Click(Form().bnReshit);
  EXPECT_EQ(Line().text(), QString::fromUtf8(cp1251::ToUtf8(Form().lbItog->Caption).c_str()));
  EXPECT_TRUE(Line().text().startsWith(QString::fromUtf8("Бесконечно много решений")));
  // The whole text, should the line be too short, in a tool tip that wraps.
  EXPECT_TRUE(Qt::mightBeRichText(Line().toolTip()));
  EXPECT_EQ(QTextDocumentFragment::fromHtml(Line().toolTip()).toPlainText(), Line().text());
  QToolTip::showText(Line().mapToGlobal(QPoint(2, 2)), Line().toolTip(), &Line());
  const QLabel* tip = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->inherits("QTipLabel")) tip = qobject_cast<QLabel*>(widget);
  }
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->wordWrap());
  QToolTip::hideText();
  // X2 is free: its column is tinted and says why; the residue pivot in row 2 says so.
  EXPECT_TRUE(Data(1, 2, Qt::BackgroundRole).canConvert<QBrush>());
  EXPECT_TRUE(
      Data(1, 2, Qt::ToolTipRole).toString().startsWith(QString::fromUtf8("X2 — свободная")));
  EXPECT_TRUE(Data(2, 2, Qt::ToolTipRole).toString().contains(QString::fromUtf8("остатком")));
  EXPECT_NE(Data(1, 2, Qt::BackgroundRole), Data(2, 2, Qt::BackgroundRole));
  EXPECT_FALSE(Data(1, 1, Qt::BackgroundRole).isValid());
  EXPECT_FALSE(Data(1, 3, Qt::ToolTipRole).isValid());
  // The tint is no text: the cell still shows and copies its value only.
  EXPECT_EQ(Data(1, 2, Qt::DisplayRole).toString(), QString("0"));

  // The stable method, by its check box on the screen.
  auto* pivoting = qobject_cast<QCheckBox*>(WidgetOf("ckGlavnyi"));
  QTest::mouseClick(pivoting, Qt::LeftButton);
  EXPECT_TRUE(Form().ckGlavnyi->Checked);
  Click(Form().bnOchistit);
  EXPECT_TRUE(Line().text().isEmpty());
  EXPECT_FALSE(Data(1, 2, Qt::BackgroundRole).isValid());
  SetRows({{"3", "3", "3"}, {"1", "1", "2"}});
  Click(Form().bnReshit);
  EXPECT_TRUE(Line().text().startsWith(QString::fromUtf8("Решений нет: уравнение 2")));
  EXPECT_EQ(Data(2, 3, Qt::DisplayRole).toString(), QString("1"));
  EXPECT_TRUE(Data(2, 1, Qt::BackgroundRole).isValid());
  EXPECT_TRUE(TakeBoxes().empty());
}

// The line writes a residual's exponent without padding zeros, while the cells keep the
// program's number text.
TEST_F(StatusStripTest, ExponentsInTheLineAreNotPadded) {
  SetRows({{"0,1", "0,7", "0,3"}, {"0,3", "0,4", "0,9"}});
  Click(Form().bnReshit);
  const QString text = Line().text();
  EXPECT_TRUE(text.contains(QRegularExpression("e-[1-9]"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QRegularExpression("e[-+]0"))) << text.toStdString();
  EXPECT_TRUE(TakeBoxes().empty());
}

// A screen reader hears the verdict: the line's accessible name is its text, and its widget
// tells of the new name as the verdict appears. The toolkit hands such events on only while a
// screen reader's bridge is active, which a platform without one (offscreen) never is: there the
// name is checked alone.
std::vector<std::pair<QObject*, QString>>* namesSeen = nullptr;

void RecordNameChanges(QAccessibleEvent* event) {
  if (namesSeen == nullptr || event->type() != QAccessible::NameChanged) return;
  QAccessibleInterface* shown = event->accessibleInterface();
  namesSeen->emplace_back(event->object(),
                          shown != nullptr ? shown->text(QAccessible::Name) : QString());
}

TEST_F(StatusStripTest, TheVerdictIsAnnouncedByName) {
  std::vector<std::pair<QObject*, QString>> seen;
  namesSeen = &seen;
  QAccessible::installUpdateHandler(RecordNameChanges);
  SetRows({{"3", "3", "3"}, {"1", "1", "2"}});
  Click(Form().bnReshit);
  QAccessible::installUpdateHandler(nullptr);
  namesSeen = nullptr;
  QAccessibleInterface* line = QAccessible::queryAccessibleInterface(&Line());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(QAccessible::Name), Line().text());
  EXPECT_TRUE(Line().text().startsWith(QString::fromUtf8("Решений нет")));
  if (!QAccessible::isActive()) return;
  const auto told = std::find_if(seen.begin(), seen.end(),
                                 [&](const auto& change) { return change.first == &Line(); });
  ASSERT_NE(told, seen.end());
  EXPECT_EQ(told->second, Line().text());
}

// The tints come from the application's palette: on a dark one the light text stays readable
// on every tint, and a tinted cell stands out from a plain one.
TEST_F(StatusStripTest, TintsFollowADarkPalette) {
  const QPalette before = QGuiApplication::palette();
  QPalette dark = before;
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Text, QColor(235, 235, 235));
  QApplication::setPalette(dark);
  Form().gdSistema->SetCellMark(1, 1, CellMarkKind::Free, "");
  Form().gdSistema->SetCellMark(2, 1, CellMarkKind::Contradiction, "");
  Form().gdSistema->SetCellMark(2, 2, CellMarkKind::Residue, "");
  const platform::Rgb base{30, 30, 30};
  const platform::Rgb text{235, 235, 235};
  for (const auto& [row, col] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{2, 2}}) {
    SCOPED_TRACE(testing::Message() << row << ", " << col);
    const QVariant brush = Data(row, col, Qt::BackgroundRole);
    ASSERT_TRUE(brush.isValid());
    const QColor tint = brush.value<QBrush>().color();
    const platform::Rgb rgb{static_cast<unsigned char>(tint.red()),
                            static_cast<unsigned char>(tint.green()),
                            static_cast<unsigned char>(tint.blue())};
    EXPECT_GE(platform::ContrastRatio(text, rgb), platform::kTextContrast);
    EXPECT_GE(platform::ContrastRatio(rgb, base), platform::kTintContrast);
    EXPECT_LT(platform::RelativeLuminance(rgb), 0.1);  // a dark tint, not a light one
  }
  QApplication::setPalette(before);
}

// Ten systems x + y = 1, x + y = 2 side by side: ten contradictions and ten residue pivots, the
// longest lists the line shows.
std::vector<std::vector<std::string>> TenContradictions() {
  std::vector<std::vector<std::string>> rows(20, std::vector<std::string>(21, "0"));
  for (std::size_t k = 0; k < 10; ++k) {
    rows[2 * k][2 * k] = rows[2 * k][2 * k + 1] = rows[2 * k][20] = "3";
    rows[2 * k + 1][2 * k] = rows[2 * k + 1][2 * k + 1] = "1";
    rows[2 * k + 1][20] = "2";
  }
  return rows;
}

// No line is cut: the strip grows to hold the whole text at the window's width, the window and
// its minimum grow with it so that the grid keeps its height, and both shrink back with the text.
TEST_F(StatusStripTest, TheLineShowsWhole) {
  const QSize designed = window->size();
  const QSize smallest = window->minimumSize();
  const int gridHeight = WidgetOf("gdSistema")->height();
  const struct {
    const char* name;
    std::vector<std::vector<std::string>> rows;
  } cases[] = {
      {"a residue pivot", {{"3", "3", "3"}, {"1", "1", "1"}}},
      {"two warnings", {{"-3", "3", "3"}, {"-1", "1", "1"}, {"-1", "0", "-1"}}},
      {"ten contradictions", TenContradictions()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Click(Form().bnOchistit);
    SetRows(c.rows);
    Click(Form().bnReshit);
    QLabel& line = Line();
    ASSERT_FALSE(line.text().isEmpty());
    const int needed = line.heightForWidth(line.width());
    EXPECT_TRUE(QTest::qWaitFor([&] { return line.height() >= needed; }))
        << line.height() << " < " << needed;
    EXPECT_EQ(WidgetOf("gdSistema")->height(), gridHeight);
    const int grown = window->height() - designed.height();
    EXPECT_EQ(window->minimumSize(), QSize(smallest.width(), smallest.height() + grown));
    // Under the whole grid, within the margins of the grid's panel.
    const QRect grid = WidgetOf("gdSistema")->geometry();
    EXPECT_EQ(line.geometry().left(), grid.left());
    EXPECT_EQ(line.width(), grid.width());
    EXPECT_EQ(line.geometry().bottom() + 1 + grid.left(), WidgetOf("pnSostoyanie")->height());
    EXPECT_EQ(WidgetOf("pnSostoyanie")->geometry().bottom() + 1, window->height());
  }
  // Resized by the user, the strip follows the width and the grid takes the rest.
  for (const int width : {1000, designed.width()}) {
    SCOPED_TRACE(width);
    window->resize(width, window->height());
    QLabel& line = Line();
    EXPECT_TRUE(QTest::qWaitFor([&] {
      return window->width() == width && line.height() >= line.heightForWidth(line.width());
    }));
    EXPECT_EQ(WidgetOf("pnSostoyanie")->geometry().bottom() + 1, window->height());
  }
  Click(Form().bnOchistit);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->size() == designed; }));
  EXPECT_EQ(window->minimumSize(), smallest);
  EXPECT_EQ(WidgetOf("gdSistema")->height(), gridHeight);
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
