// The answers' commands of the window on in-memory backends: which the status strip offers
// after a Solve, the tables their windows show, their Copy in the last paste's layout, and that
// neither touches the worksheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Unit1/AnswerWindow.h"
#include "Unit1/Unit1.h"
#include "Unit1/WorksheetState.h"
#include "platform/Application.h"
#include "platform/Cp1251.h"
#include "tests/support/TestSupport.h"

namespace {

// Drives the main form by button clicks on the platform fakes: a text goes to the clipboard, is
// pasted and solved, and the answer commands are then judged by button states, windows shown,
// table texts and clipboard bytes. The form is created after the base fixture is set up and
// destroyed before that is torn down, so each test starts with a new form.
class AnswerCommands : public WorksheetTest {
 protected:
  AnswerCommands() : WorksheetTest(".") {}
  void SetUp() override {
    WorksheetTest::SetUp();
    Application->CreateForm(frmTavrel);
  }
  void TearDown() override {
    Application->DestroyForms();
    WorksheetTest::TearDown();
  }

  // Valid only between SetUp and TearDown, since it dereferences the global that CreateForm fills.
  TfrmTavrel& Form() { return *frmTavrel; }
  // Pastes the text and solves it.
  void Solve(const std::string& text) {
    platform_.clipboard.SetBytes(text);
    Form().bnVstavit->Click();
    Form().bnReshit->Click();
    // Holds for contradictory systems too: solving one must not raise a message box.
    ExpectNoBoxes();
  }
  // The worksheet's cells over the extent, row by row.
  std::vector<std::string> Cells() {
    std::vector<std::string> cells;
    TStringGrid& grid = *Form().gdSistema;
    // Row 0 and column 0 are included, so a changed label would show as well; for a system of 3
    // equations in 3 unknowns the range also reaches one row and one column past the values.
    for (int r = 0; r <= 4; ++r) {
      for (int c = 0; c <= 5; ++c) cells.emplace_back(grid.Text(r, c));
    }
    return cells;
  }
  // The table's rows, cells joined by '|'.
  static std::vector<std::string> Rows(const TStringGrid& table) {
    std::vector<std::string> rows;
    for (int r = 0; r < table.RowCount(); ++r) {
      std::string row;
      for (int c = 0; c < table.ColCount(); ++c)
        row += (c > 0 ? "|" : "") + std::string(table.Text(r, c));
      // Grid texts are CP1251 bytes, converted here so that they compare with the UTF-8 literals
      // of the tests.
      rows.push_back(cp1251::ToUtf8(row));
    }
    return rows;
  }
};

// The two offers are independent of solvability alone: the tall system has the single solution (1,
// 1) and still offers least squares, while the square one with solution (2, 1) offers nothing.
TEST_F(AnswerCommands, TheStripOffersWhatApplies) {
  const struct {
    const char* name;
    std::string system;
    bool general;
    bool leastSquares;
  } cases[] = {
      {"infinitely many", "1 2 3\n2 4 6\n", true, false},
      {"none", "1 1 1\n1 1 2\n", false, true},
      {"one solution", "1 1 3\n1 -1 1\n", false, false},
      {"tall, consistent", "1 0 1\n0 1 1\n1 1 2\n", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Solve(c.system);
    EXPECT_EQ(Form().bnObshchee->Enabled, c.general);
    EXPECT_EQ(Form().bnKvadraty->Enabled, c.leastSquares);
    // Each offered button takes its width plus 4, and a strip that is not empty ends with 4 more:
    // one button of width 100 would give 108. With no offer the strip collapses to 0.
    const int shown = (c.general ? Form().bnObshchee->Width + 4 : 0) +
                      (c.leastSquares ? Form().bnKvadraty->Width + 4 : 0);
    EXPECT_EQ(Form().pnOtvety->Width, shown == 0 ? 0 : shown + 4);
    // A button that is not offered does nothing.
    if (!c.general) Form().bnObshchee->Click();
    if (!c.leastSquares) Form().bnKvadraty->Click();
    EXPECT_TRUE(platform_.windows.shown.empty());
  }
  // The last case left least squares offered, so clearing has a button to disable and a strip to
  // close.
  Form().bnOchistit->Click();
  EXPECT_FALSE(Form().bnObshchee->Enabled);
  EXPECT_FALSE(Form().bnKvadraty->Enabled);
  EXPECT_EQ(Form().pnOtvety->Width, 0);
}

TEST_F(AnswerCommands, GeneralSolutionOpensItsTableAndLeavesTheWorksheet) {
  Solve("1\t2\t3\t6\r\n2\t4\t6\t12,5\r\n1\t0\t1\t2\r\n");  // no solution: a contradiction
  EXPECT_FALSE(Form().bnObshchee->Enabled);
  Solve("1\t2\t3\t6\r\n2\t4\t6\t12\r\n1\t0\t1\t2,5\r\n");
  // Taken after the solve, so the comparison isolates what opening the answer does to the grid.
  const std::vector<std::string> before = Cells();
  Form().bnObshchee->Click();
  ExpectNoBoxes();
  ASSERT_NE(Form().otvetObshchee, nullptr);
  ASSERT_EQ(platform_.windows.shown.size(), 1u);
  EXPECT_EQ(platform_.windows.shown[0], Form().otvetObshchee->window.get());
  const TfrmOtvet& window = Form().otvetObshchee->form;
  // With X3 = t the third equation gives X1 = 2.5 - t, and the first then gives X2 = (6 - X1 - 3t)
  // / 2 = 1.75 - t; the constants form column x0 and the factors of t column t1.
  EXPECT_EQ(Rows(*window.gdOtvet),
            (std::vector<std::string>{"X|x0|t1 (X3)", "X1|2.5|-1", "X2|1.75|-1", "X3|0|1"}));
  EXPECT_EQ(cp1251::ToUtf8(window.lbPoyasnenie->Caption),
            "Общее решение: x = x0 + t1·v1: X3 = t1 — любые числа.");
  EXPECT_EQ(Cells(), before);
  // The copy is in the last paste's layout: tabs, CR LF and the decimal comma.
  window.bnKopirovat->Click();
  EXPECT_EQ(platform_.clipboard.bytes,
            "X\tx0\tt1 (X3)\r\nX1\t2,5\t-1\r\nX2\t1,75\t-1\r\nX3\t0\t1\r\n");
  // Asked again after another solve, the same window shows the new answer.
  Solve("1 1 1 3\n2 2 2 6\n");
  Form().bnObshchee->Click();
  EXPECT_EQ(platform_.windows.shown.size(), 2u);
  // The same pointer twice means the window was shown again, not replaced, so the reference taken
  // above also reads the new table.
  EXPECT_EQ(platform_.windows.shown[1], platform_.windows.shown[0]);
  EXPECT_EQ(Rows(*window.gdOtvet), (std::vector<std::string>{"X|x0|t1 (X2)|t2 (X3)", "X1|3|-1|-1",
                                                             "X2|0|1|0", "X3|0|0|1"}));
}

TEST_F(AnswerCommands, LeastSquaresShowsTheFitAndEachResidual) {
  Solve("1;0;1\n0;1;1\n1;1;3\n");
  Form().bnKvadraty->Click();
  ExpectNoBoxes();
  ASSERT_NE(Form().otvetKvadraty, nullptr);
  const TfrmOtvet& window = Form().otvetKvadraty->form;
  // The normal equations 2x + y = 4 and x + 2y = 4 give x = y = 4/3. Residuals are Ax - b, so the
  // third is 8/3 - 3 = -1/3. Three equations against two unknowns leave the first two cells of the
  // last row empty.
  EXPECT_EQ(
      Rows(*window.gdOtvet),
      (std::vector<std::string>{"X|x|Уравнение|Невязка", "X1|1.3333333333333|1|0.33333333333333",
                                "X2|1.3333333333333|2|0.33333333333333", "||3|-0.33333333333333"}));
  const std::string line = cp1251::ToUtf8(window.lbPoyasnenie->Caption);
  EXPECT_NE(line.find("наилучшее приближение"), std::string::npos) << line;
  EXPECT_NE(line.find("а не решение"), std::string::npos) << line;
  // The residual's norm over that of the right-hand side: sqrt(3/9) / sqrt(1 + 1 + 9) is about
  // 0.174.
  EXPECT_NE(line.find("= 0.17, ранг 2."), std::string::npos) << line;
  window.bnKopirovat->Click();
  EXPECT_EQ(cp1251::ToUtf8(platform_.clipboard.bytes),
            "X;x;Уравнение;Невязка\nX1;1.3333333333333;1;0.33333333333333\n"
            "X2;1.3333333333333;2;0.33333333333333\n;;3;-0.33333333333333\n");
}

}  // namespace
