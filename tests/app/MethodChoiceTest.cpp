// The method's check boxes on the window in memory: the table that the Qt and Windows windows
// run too (tests/support/MethodChoiceCases.h).
#include <gtest/gtest.h>

#include <memory>

#include "Unit1/Startup.h"
#include "Unit1/Unit1.h"
#include "Unit1/WorksheetState.h"
#include "app/WindowCommands.h"
#include "platform/Application.h"
#include "platform/Cp1251.h"
#include "platform/TabStops.h"
#include "platform/memory/MemoryFormWindow.h"
#include "tests/support/MethodChoiceCases.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace method_choice;

class MemoryMethodChoiceTest : public NumberTextTest {
 protected:
  void SetUp() override {
    NumberTextTest::SetUp();
    StartUnits();
    Application->CreateForm(frmTavrel);
    window = std::make_unique<platform::MemoryFormWindow>(*frmTavrel);
    commands = std::make_unique<WindowCommands>(*window, *frmTavrel, WorksheetState);
  }
  void TearDown() override {
    commands.reset();
    window.reset();
    Application->DestroyForms();
    StopUnits();
    NumberTextTest::TearDown();
  }

  static TfrmTavrel& Form() { return *frmTavrel; }

  std::unique_ptr<platform::MemoryFormWindow> window;
  std::unique_ptr<WindowCommands> commands;
};

TEST_F(MemoryMethodChoiceTest, OneMethodOfThree) {
  for (std::size_t i = 0; i < MethodSteps().size(); ++i) {
    const Step& step = MethodSteps()[i];
    SCOPED_TRACE(testing::Message() << "step " << i + 1 << ", Alt+" << Utf8(step.letter));
    window->PressMnemonic(cp1251::FromUtf8Text(Utf8(step.letter)));
    EXPECT_EQ(Form().ckGlavnyi->Checked, step.after.pivoting);
    EXPECT_EQ(Form().ckTochno->Checked, step.after.exact);
    EXPECT_EQ(Form().ckDrobi->Checked, step.after.fractions);
    EXPECT_EQ(Form().ckDrobi->Enabled, step.after.fractionsEnabled);
    EXPECT_EQ(platform::IsTabStop(*Form().ckDrobi), step.after.fractionsEnabled);
    EXPECT_EQ(window->Focused(), Form().gdSistema);  // a letter leaves the keyboard in the grid
  }
}

// A tick the program sets is no choice of the user's: only the user's change runs the handler.
TEST_F(MemoryMethodChoiceTest, OnlyTheUsersChangeChooses) {
  Form().ckTochno->Checked = true;
  EXPECT_FALSE(Form().ckDrobi->Enabled);
  Form().ckGlavnyi->Choose(true);
  EXPECT_FALSE(Form().ckTochno->Checked);
  Form().ckDrobi->Choose(true);  // disabled: nothing
  EXPECT_FALSE(Form().ckDrobi->Checked);
}

}  // namespace
