// The method's check boxes on the Qt window: the table that the memory and Windows windows run
// too (tests/support/MethodChoiceCases.h), checked on the widgets as well as on the form.
#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <memory>

#include "Unit1/WorksheetState.h"
#include "app/WindowCommands.h"
#include "tests/gui/WindowTest.h"
#include "tests/support/MethodChoiceCases.h"

namespace {

using namespace method_choice;

class MethodChoiceTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (HasFatalFailure()) return;
    commands = std::make_unique<WindowCommands>(*window, Form(), WorksheetState);
  }
  void TearDown() override {
    commands.reset();
    WindowTest::TearDown();
  }
  QAbstractButton* Box(const char* name) const {
    return qobject_cast<QAbstractButton*>(WidgetOf(name));
  }
  // On the box's square, where a click surely lands.
  void Tick(const char* name) const {
    QTest::mouseClick(Box(name), Qt::LeftButton, {}, QPoint(7, Box(name)->height() / 2));
  }
  void Expect(const Boxes& boxes) const {
    EXPECT_EQ(Form().ckGlavnyi->Checked, boxes.pivoting);
    EXPECT_EQ(Form().ckTochno->Checked, boxes.exact);
    EXPECT_EQ(Form().ckDrobi->Checked, boxes.fractions);
    EXPECT_EQ(Form().ckDrobi->Enabled, boxes.fractionsEnabled);
    EXPECT_EQ(Box("ckGlavnyi")->isChecked(), boxes.pivoting);
    EXPECT_EQ(Box("ckTochno")->isChecked(), boxes.exact);
    EXPECT_EQ(Box("ckDrobi")->isChecked(), boxes.fractions);
    EXPECT_EQ(Box("ckDrobi")->isEnabled(), boxes.fractionsEnabled);
  }

  std::unique_ptr<WindowCommands> commands;
};

TEST_F(MethodChoiceTest, OneMethodOfThree) {
  Focus(&GridView());
  for (std::size_t i = 0; i < MethodSteps().size(); ++i) {
    const Step& step = MethodSteps()[i];
    SCOPED_TRACE(testing::Message() << "step " << i + 1 << ", Alt+" << Utf8(step.letter));
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                        static_cast<Qt::Key>(step.letter), QString(QChar(step.letter)),
                        Qt::AltModifier);
    Expect(step.after);
    EXPECT_EQ(QApplication::focusWidget(), &GridView());
  }
}

// The mouse chooses as the letters do.
TEST_F(MethodChoiceTest, ClicksChoose) {
  Tick("ckTochno");
  Expect({false, true, false, true});
  Tick("ckDrobi");
  Tick("ckGlavnyi");
  Expect({true, false, true, false});
  Tick("ckDrobi");  // disabled: nothing
  Expect({true, false, true, false});
}

}  // namespace
