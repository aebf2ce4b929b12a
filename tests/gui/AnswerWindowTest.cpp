// The answers after a verdict on the screen: the strip's buttons appear, enabled, only when
// their answer applies, and each opens a window of its own beside the system, which closing
// only hides.
#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "Unit1/AnswerWindow.h"
#include "platform/Cp1251.h"
#include "tests/gui/WindowTest.h"

namespace {

class AnswerWindowTest : public WindowTest {
 protected:
  void SetRows(const std::vector<std::vector<std::string>>& rows) const {
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (std::size_t c = 0; c < rows[r].size(); ++c) {
        Form().gdSistema->At(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = rows[r][c];
      }
    }
  }
  // The shown top-level window captioned so; null when there is none.
  static QWidget* ShownWindow(const char* caption) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->isVisible() && widget->windowTitle() == QString::fromUtf8(caption)) return widget;
    }
    return nullptr;
  }
  // Whether the button is seen: enabled, and inside its panel's area.
  bool Offered(const TButton* button) const {
    QPushButton* shown = ButtonOf(button);
    const QWidget* panel = shown->parentWidget();
    return shown->isEnabled() && panel->width() > 0 && panel->rect().contains(shown->geometry());
  }
};

TEST_F(AnswerWindowTest, TheStripOffersAndTheWindowShowsTheTable) {
  EXPECT_FALSE(Offered(Form().bnObshchee));
  EXPECT_FALSE(Offered(Form().bnKvadraty));
  SetRows({{"1", "1", "1", "3"}, {"2", "2", "2", "6"}});
  Click(Form().bnReshit);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Offered(Form().bnObshchee); }));
  EXPECT_FALSE(Offered(Form().bnKvadraty));

  Click(Form().bnObshchee);
  QWidget* answer = nullptr;
  EXPECT_TRUE(QTest::qWaitFor([&] { return (answer = ShownWindow("Общее решение")) != nullptr; }));
  ASSERT_NE(answer, nullptr);
  EXPECT_NE(answer, window.get());
  const auto* line = answer->findChild<QLabel*>("lbPoyasnenie");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(
      line->text(),
      QString::fromUtf8("Общее решение: x = x0 + t1·v1 + t2·v2: X2 = t1, X3 = t2 — любые числа."));
  const auto* table = answer->findChild<QAbstractItemView*>("gdOtvet");
  ASSERT_NE(table, nullptr);
  const QAbstractItemModel& model = *table->model();
  ASSERT_EQ(model.rowCount(), 3);
  ASSERT_EQ(model.columnCount(), 3);
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("t1 (X2)"));
  EXPECT_EQ(model.headerData(2, Qt::Vertical).toString(), QString::fromUtf8("X3"));
  EXPECT_EQ(model.data(model.index(0, 0)).toString(), QString::fromUtf8("3"));
  EXPECT_EQ(model.data(model.index(0, 2)).toString(), QString::fromUtf8("-1"));

  // Closed, it is hidden and the program's window stays.
  answer->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !answer->isVisible(); }));
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(answer->testAttribute(Qt::WA_QuitOnClose));

  Click(Form().bnOchistit);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Offered(Form().bnObshchee); }));
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
