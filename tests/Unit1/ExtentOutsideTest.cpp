// Filled cells that an empty cell in row 1 or column 1 leaves out of the system: found, told on
// the status line and tinted, with the empty cell that ended the extent.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Tochno/ExactReduction.h"
#include "Unit1/ExtentOutside.h"
#include "Unit1/Solve.h"
#include "Unit1/Unit1.h"
#include "Unit1/Verdict.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "platform/Application.h"
#include "platform/Cp1251.h"
#include "tests/support/TestSupport.h"

namespace {

using Texts = std::vector<const char*>;

class ExtentOutsideTest : public WorksheetTest {
 protected:
  // Maps the zero-based table to the grid's one-based cells, so rows[0][0] lands in (1, 1). An
  // empty text is written too, but cells beyond the table keep what they held, so callers clear
  // the grid first.
  void SetRows(TStringGrid& target, const std::vector<Texts>& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (std::size_t c = 0; c < rows[r].size(); ++c) {
        target.At(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = rows[r][c];
      }
    }
  }
};

TEST_F(ExtentOutsideTest, FindsTheCellsAndTheEmptyCellThatEndedTheExtent) {
  const struct {
    const char* name;
    std::vector<Texts> rows;
    std::vector<GridCell> cells;
    // Expected in the order the search reports them: the cells row by row, the end in row 1 before
    // the one in column 1. In "both ways" row 1 stops at (1, 3) and column 1 at (2, 1), leaving a
    // 1 x 2 system with four filled cells around it.
    std::vector<GridCell> ends;
  } cases[] = {
      {"a full block", {{"1", "2", "3"}, {"4", "5", "6"}}, {}, {}},
      {"an empty cell in row 1", {{"1", "2", ""}, {"4", "5", "6"}}, {{2, 3}}, {{1, 3}}},
      {"an empty cell in column 1",
       {{"1", "2", "3"}, {"4", "5", "6"}, {"", "8", "9"}},
       {{3, 2}, {3, 3}},
       {{3, 1}}},
      {"both ways",
       {{"1", "2", "", "4"}, {"", "5", "6", "7"}},
       {{1, 4}, {2, 2}, {2, 3}, {2, 4}},
       {{1, 3}, {2, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the 8 and 9 of the third case would still stand in row 3 during the fourth,
    // which writes only two rows, and would be found as outside.
    ClearWorksheet(grid);
    SetRows(grid, c.rows);
    // Must run before the search, which is handed the usedRows and usedCols that this scan leaves
    // in WorksheetState.
    ScanExtent(grid);
    const ExtentOutside outside =
        FindCellsOutside(grid, WorksheetState.usedRows, WorksheetState.usedCols, 512, 513);
    EXPECT_EQ(outside.cells, c.cells);
    EXPECT_EQ(outside.count, c.cells.size());
    EXPECT_EQ(outside.ends, c.ends);
  }
}

// Row 1 typed as 1 2 and an empty cell, row 2 as 4 5 6: the system is 2 x 2, the 6 is left out.
TEST_F(ExtentOutsideTest, TheVerdictNamesAndTintsThem) {
  Application->CreateForm(frmTavrel);
  TfrmTavrel& form = *frmTavrel;
  TStringGrid& shown = *form.gdSistema;
  form.bnOchistit->Click();
  // Typed into the form's own grid, since the button solves that one and not the fixture's.
  SetRows(shown, {{"1", "2", ""}, {"4", "5", "6"}});
  form.bnReshit->Click();
  EXPECT_NE(cp1251::ToUtf8(form.lbItog->Caption)
                .find("ячейка (2, 3) вне системы: систему ограничивает пустая ячейка (1, 3)"),
            std::string::npos)
      << cp1251::ToUtf8(form.lbItog->Caption);
  // Both the filled cell left out and the empty cell that ended row 1 carry the mark.
  for (const auto& [row, col] : {std::pair{2, 3}, std::pair{1, 3}}) {
    ASSERT_NE(shown.MarkAt(row, col), nullptr);
    EXPECT_EQ(shown.MarkAt(row, col)->kind, CellMarkKind::Outside);
  }
  EXPECT_NE(cp1251::ToUtf8(shown.MarkAt(2, 3)->hint).find("вне системы"), std::string::npos);
  // The solve writes its result over the 2 x 2 block only, so the text outside stays as typed.
  EXPECT_EQ(shown.At(2, 3), "6");
}

// Every method leaves the 6 out of the same 2 x 2 system, and its verdict says so.
TEST_F(ExtentOutsideTest, EveryMethodTellsOfThem) {
  for (const SolveMethod method :
       {SolveMethod::kPositional, SolveMethod::kStable, SolveMethod::kExact}) {
    SCOPED_TRACE(static_cast<int>(method));
    if (method == SolveMethod::kExact && !ExactMethodAvailable()) continue;
    // The previous method's result has replaced the input, so each round types it anew.
    ClearWorksheet(grid);
    SetRows(grid, {{"1", "2", ""}, {"4", "5", "6"}});
    SolveOptions options;
    options.method = method;
    options.judge = true;
    const SolveOutcome outcome = RunSolve(grid, options);
    ExpectNoBoxes();
    // The system reads x = 2 and 4x = 5, a contradiction, and must still be presented.
    ASSERT_TRUE(outcome.presented);
    ASSERT_NE(outcome.verdict, nullptr);
    EXPECT_EQ(outcome.verdict->outside.cells, (std::vector<GridCell>{{2, 3}}));
    EXPECT_EQ(outcome.verdict->outside.ends, (std::vector<GridCell>{{1, 3}}));
    EXPECT_EQ(std::count(outcome.verdict->warnings.begin(), outcome.verdict->warnings.end(),
                         VerdictWarning::kCellsOutside),
              1);
    EXPECT_EQ(grid.At(2, 3), "6");
  }
}

}  // namespace
