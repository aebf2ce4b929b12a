// The verdict's strip on the screen: the status line follows the commands, and the grid shows
// the verdict's marks as tints with tool tips, for the view only.
#include <QBrush>
#include <QCheckBox>
#include <QLabel>
#include <QTest>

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
  void SetRows(const std::vector<std::vector<const char*>>& rows) const {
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
  EXPECT_EQ(Line().toolTip(), Line().text());  // the whole text, should the line be too short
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

}  // namespace
