// The answers after a verdict in the Windows window: the strip's button opens a window of its
// own beside the system, with the answer's line and table; clicking a button that is not
// offered does nothing.
#include <string>
#include <vector>

#include "Unit1/AnswerWindow.h"
#include "tests/win32gui/Win32WindowTest.h"

namespace {

class Win32AnswerWindowTest : public Win32WindowTest {
 protected:
  void SetRows(const std::vector<std::vector<std::string>>& rows) const {
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (std::size_t c = 0; c < rows[r].size(); ++c) {
        Grid().At(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = rows[r][c];
      }
    }
  }
};

TEST_F(Win32AnswerWindowTest, TheOfferedButtonOpensTheAnswersWindow) {
  SetRows({{"1", "1", "1", "3"}, {"2", "2", "2", "6"}});
  Click(Form().bnReshit);
  driver::Pump();
  ASSERT_TRUE(Form().bnObshchee->Enabled);
  ASSERT_FALSE(Form().bnKvadraty->Enabled);
  EXPECT_GT(driver::BoundsInParent(Handle(Form().pnOtvety)).width, 0);
  EXPECT_TRUE(driver::IsVisible(Handle(Form().bnObshchee)));

  Click(Form().bnObshchee);
  driver::Pump();
  ASSERT_NE(Form().otvetObshchee, nullptr);
  auto* answer = dynamic_cast<platform::Win32FormWindow*>(Form().otvetObshchee->window.get());
  ASSERT_NE(answer, nullptr);
  EXPECT_TRUE(driver::IsVisible(answer->Handle()));
  EXPECT_TRUE(driver::IsVisible(window->Handle()));
  const TfrmOtvet& form = Form().otvetObshchee->form;
  EXPECT_EQ(driver::Text(answer->HandleOf(form.lbPoyasnenie)),
            L"Общее решение: x = x0 + t1·v1 + t2·v2: X2 = t1, X3 = t2 — любые числа.");
  EXPECT_EQ(form.gdOtvet->Text(1, 1), "3");
  EXPECT_NE(answer->GridOf(form.gdOtvet), nullptr);
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
