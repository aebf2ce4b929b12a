// The window as designed, after the user enlarges it, and at its smallest.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QStyle>
#include <QTest>
#include <string>

#include "tests/gui/WindowTest.h"

namespace {

struct Bounds {
  int left, top, width, height;
};

struct Placement {
  const char* name;
  Bounds designed;  // client area 561 x 317
  Bounds enlarged;  // client area 800 x 479
  Bounds smallest;  // client area 561 x 284
};

// The bottom panel keeps its height and the button panel its width at the right edge; the grid
// takes the rest inside its panel's 8-pixel border. Below all of them lie the row of the
// pivoting check box and the verdict's strip, its line under the whole grid within the same
// 8-pixel margins, so that every designed control keeps its place from the top left.
const Placement kPlacements[] = {
    {"pnDannie", {0, 0, 561, 201}, {0, 0, 800, 363}, {0, 0, 561, 168}},
    {"gdSistema", {8, 8, 545, 185}, {8, 8, 784, 347}, {8, 8, 545, 152}},
    {"pnUpravlenie", {0, 201, 561, 37}, {0, 363, 800, 37}, {0, 168, 561, 37}},
    {"ckSortirovat", {16, 8, 169, 17}, {16, 8, 169, 17}, {16, 8, 169, 17}},
    {"pnKnopki", {228, 4, 329, 29}, {467, 4, 329, 29}, {228, 4, 329, 29}},
    {"bnOchistit", {0, 0, 75, 25}, {0, 0, 75, 25}, {0, 0, 75, 25}},
    {"bnVstavit", {80, 0, 75, 25}, {80, 0, 75, 25}, {80, 0, 75, 25}},
    {"bnReshit", {160, 0, 75, 25}, {160, 0, 75, 25}, {160, 0, 75, 25}},
    {"bnKopirovat", {240, 0, 75, 25}, {240, 0, 75, 25}, {240, 0, 75, 25}},
    {"pnMetod", {0, 238, 561, 29}, {0, 400, 800, 29}, {0, 205, 561, 29}},
    {"ckGlavnyi", {16, 6, 184, 17}, {16, 6, 184, 17}, {16, 6, 184, 17}},
    {"ckTochno", {204, 6, 68, 17}, {204, 6, 68, 17}, {204, 6, 68, 17}},
    {"ckDrobi", {272, 6, 72, 17}, {272, 6, 72, 17}, {272, 6, 72, 17}},
    {"pnSostoyanie", {0, 267, 561, 50}, {0, 429, 800, 50}, {0, 234, 561, 50}},
    {"lbItog", {8, 8, 545, 34}, {8, 8, 784, 34}, {8, 8, 545, 34}},
};

class LayoutTest : public WindowTest {
 protected:
  bool SizeBecomes(QSize size) const {
    return QTest::qWaitFor([&] { return window->size() == size; });
  }
  // Every control has the expected bounds, and its widget shows them; a button or check box
  // may be wider on the screen, to show its whole caption (CaptionsShowWhole).
  void ExpectPlacements(Bounds Placement::*which) {
    for (const Placement& placement : kPlacements) {
      SCOPED_TRACE(placement.name);
      const Bounds& expected = placement.*which;
      TControl* control = Control(placement.name);
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(control->Left, expected.left);
      EXPECT_EQ(control->Top, expected.top);
      EXPECT_EQ(control->Width, expected.width);
      EXPECT_EQ(control->Height, expected.height);
      QWidget* widget = window->WidgetOf(control);
      ASSERT_NE(widget, nullptr);
      const QRect shown = widget->geometry();
      EXPECT_EQ(shown.topLeft(), QPoint(expected.left, expected.top));
      EXPECT_EQ(shown.height(), expected.height);
      if (qobject_cast<QAbstractButton*>(widget) != nullptr) {
        EXPECT_GE(shown.width(), expected.width);
        EXPECT_LE(shown.width(), FreeWidth(*control));
      } else {
        EXPECT_EQ(shown.width(), expected.width);
      }
    }
  }
};

TEST_F(LayoutTest, DesignedWindow) {
  EXPECT_EQ(window->windowTitle(), QString("Tavrel"));
  EXPECT_EQ(window->size(), QSize(561, 317));
  EXPECT_EQ(window->pos(), QPoint(192, 114));
  ExpectPlacements(&Placement::designed);
  EXPECT_EQ(qobject_cast<QPushButton*>(WidgetOf("bnVstavit"))->text(),
            QString::fromUtf8("Вставить"));
  auto* check = qobject_cast<QCheckBox*>(WidgetOf("ckSortirovat"));
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->text(), QString::fromUtf8("Сортировать переменные"));
  EXPECT_FALSE(check->isChecked());
  auto* pivoting = qobject_cast<QCheckBox*>(WidgetOf("ckGlavnyi"));
  ASSERT_NE(pivoting, nullptr);
  EXPECT_EQ(pivoting->text(), QString::fromUtf8("Выбор главного элемента"));
  EXPECT_FALSE(pivoting->isChecked());
  // The caption is never cut: the box is as wide as its text needs, at least.
  EXPECT_LE(pivoting->sizeHint().width(), pivoting->width());
  auto* status = qobject_cast<QLabel*>(WidgetOf("lbItog"));
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->text().isEmpty());
  EXPECT_TRUE(status->wordWrap());  // as many lines as the text needs (StatusStripTest)
}

TEST_F(LayoutTest, EnlargedWindow) {
  window->resize(800, 479);
  EXPECT_TRUE(SizeBecomes(QSize(800, 479)));
  EXPECT_EQ(Form().ClientWidth, 800);
  EXPECT_EQ(Form().ClientHeight, 479);
  ExpectPlacements(&Placement::enlarged);
  window->resize(561, 317);
  EXPECT_TRUE(SizeBecomes(QSize(561, 317)));
  ExpectPlacements(&Placement::designed);
}

// 569 x 311 with the designed frame is a client area of 561 x 284: the window can get no
// narrower than designed and 33 pixels lower.
TEST_F(LayoutTest, SmallestWindow) {
  EXPECT_EQ(window->minimumSize(), QSize(561, 284));
  window->resize(300, 100);
  EXPECT_TRUE(SizeBecomes(QSize(561, 284)));
  ExpectPlacements(&Placement::smallest);
}

TEST_F(LayoutTest, EveryControlUsesTheFormsFont) {
  EXPECT_EQ(window->font().pointSize(), 8);
  for (const Placement& placement : kPlacements) {
    SCOPED_TRACE(placement.name);
    EXPECT_EQ(WidgetOf(placement.name)->font(), window->font());
  }
}

// Tab follows the screen: the grid, the sort check box and the buttons beside it, the strip's
// check boxes («Дроби» once «Точно» offers it), and from there back to the grid; in the grid Tab
// moves between cells (EntryKeysTest), and Ctrl+Tab goes on.
TEST_F(LayoutTest, TabOrder) {
  QWidget* exact = WidgetOf("ckTochno");
  QTest::mouseClick(exact, Qt::LeftButton, {}, QPoint(7, exact->height() / 2));
  const char* const order[] = {"gdSistema", "ckSortirovat", "bnOchistit", "bnVstavit",
                               "bnReshit",  "bnKopirovat",  "ckGlavnyi",  "ckTochno",
                               "ckDrobi",   "gdSistema"};
  Focus(WidgetOf(order[0]));
  for (std::size_t i = 1; i < std::size(order); ++i) {
    const bool fromGrid = std::string(order[i - 1]) == "gdSistema";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                    fromGrid ? Qt::ControlModifier : Qt::NoModifier);
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(order[i])) << "after " << order[i - 1];
  }
  EXPECT_EQ(GridView().currentIndex().row(), 0);
  EXPECT_EQ(GridView().currentIndex().column(), 0);
}

// Whatever font the system substitutes for the designed one, every caption shows whole: a check
// box grows into the free space of its panel, up to a gap before the button row, and where even
// that is too little its text gets smaller.
TEST_F(LayoutTest, CaptionsShowWhole) {
  const auto needed = [](const QAbstractButton& button) {
    if (qobject_cast<const QCheckBox*>(&button) != nullptr) return button.sizeHint().width();
    const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    return button.fontMetrics().horizontalAdvance(button.text().remove(QLatin1Char('&'))) +
           2 * frame;
  };
  const double designed = window->font().pointSizeF();
  for (double points : {designed, 10.0, 14.0}) {
    SCOPED_TRACE(points);
    QFont font = window->font();
    font.setPointSizeF(points);
    window->setFont(font);
    window->resize(561, 317);
    window->resize(562, 317);  // lays the window out again in the new font
    EXPECT_TRUE(SizeBecomes(QSize(562, 317)));
    for (const char* name :
         {"ckSortirovat", "ckGlavnyi", "bnOchistit", "bnVstavit", "bnReshit", "bnKopirovat"}) {
      SCOPED_TRACE(name);
      auto* button = qobject_cast<QAbstractButton*>(WidgetOf(name));
      ASSERT_NE(button, nullptr);
      EXPECT_LE(needed(*button), button->width());
      EXPECT_LE(button->width(), FreeWidth(*Control(name)));
    }
    const QWidget* check = WidgetOf("ckSortirovat");
    EXPECT_LE(check->geometry().right() + kSiblingGap, WidgetOf("pnKnopki")->geometry().left());
  }
}

TEST_F(LayoutTest, CheckBoxSetsChecked) {
  auto* check = qobject_cast<QCheckBox*>(WidgetOf("ckSortirovat"));
  QTest::mouseClick(check, Qt::LeftButton);
  EXPECT_TRUE(Form().ckSortirovat->Checked);
  QTest::mouseClick(check, Qt::LeftButton);
  EXPECT_FALSE(Form().ckSortirovat->Checked);
}

}  // namespace
