// The method's check boxes on Windows: the table that the memory and Qt windows run too
// (tests/support/MethodChoiceCases.h), checked on the check boxes' windows as well as on the form.
#include "tests/support/MethodChoiceCases.h"
#include "tests/win32gui/Win32WindowTest.h"

namespace {

using namespace method_choice;

class Win32MethodChoiceTest : public Win32WindowTest {
 protected:
  void Expect(const Boxes& boxes) const {
    EXPECT_EQ(Form().ckGlavnyi->Checked, boxes.pivoting);
    EXPECT_EQ(Form().ckTochno->Checked, boxes.exact);
    EXPECT_EQ(Form().ckDrobi->Checked, boxes.fractions);
    EXPECT_EQ(Form().ckDrobi->Enabled, boxes.fractionsEnabled);
    EXPECT_EQ(driver::IsChecked(Handle(Form().ckGlavnyi)), boxes.pivoting);
    EXPECT_EQ(driver::IsChecked(Handle(Form().ckTochno)), boxes.exact);
    EXPECT_EQ(driver::IsChecked(Handle(Form().ckDrobi)), boxes.fractions);
    EXPECT_EQ(driver::IsEnabled(Handle(Form().ckDrobi)), boxes.fractionsEnabled);
  }
};

TEST_F(Win32MethodChoiceTest, OneMethodOfThree) {
  void* grid = Handle(Form().gdSistema);
  driver::Focus(grid);
  for (std::size_t i = 0; i < MethodSteps().size(); ++i) {
    const Step& step = MethodSteps()[i];
    SCOPED_TRACE(testing::Message() << "step " << i + 1 << ", Alt+" << Utf8(step.letter));
    driver::PressAlt(static_cast<wchar_t>(step.letter));
    Expect(step.after);
    EXPECT_EQ(driver::Focused(), grid);
  }
}

// The mouse chooses as the letters do. (A disabled window gets no click from the system; the
// driver's posted one would reach it, so none is tried.)
TEST_F(Win32MethodChoiceTest, ClicksChoose) {
  Click(Form().ckTochno);
  Expect({false, true, false, true});
  Click(Form().ckDrobi);
  Expect({false, true, true, true});
  Click(Form().ckGlavnyi);
  Expect({true, false, true, false});
}

}  // namespace
