// The verdict after Solve and the stable method, through the Solve command on in-memory
// backends: textbook systems that the positional reduction gets wrong, integer systems whose
// rank, free unknowns and reduced form are known exactly (fractions), contradictions, tall and
// wide shapes, and an ill-conditioned Hilbert matrix.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "Unit1/ParseCellNumber.h"
#include "Unit1/Solve.h"
#include "Unit1/Unit1.h"
#include "Unit1/Verdict.h"
#include "Unit1/VerdictText.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "Vvodchisel/Vvodchisel.h"
#include "platform/Application.h"
#include "platform/Cp1251.h"
#include "platform/FloatingPoint.h"
#include "platform/WorkerPool.h"
#include "tests/support/Rational.h"
#include "tests/support/TestSupport.h"

namespace {

using Texts = std::vector<std::string>;
using IntRows = std::vector<std::vector<long long>>;

// Shared fixture for the verdict tests. SetRows fills the inherited grid with a system, Solve runs
// the command on it and hands back the verdict, and Values reads the solved cells back as numbers.
// The static helpers turn the verdict's 0-based indices into the 1-based names that the
// expectations are written in.
class VerdictCommand : public WorksheetTest {
 protected:
  // Clears first, so that a small system leaves no cells of a larger one behind it; a test that
  // loops over systems depends on this. The system starts at (1, 1), because row 0 holds the
  // column labels, hence the + 1 on both indices.
  void SetRows(const std::vector<Texts>& rows) {
    ClearWorksheet(grid);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (std::size_t c = 0; c < rows[r].size(); ++c) {
        grid.At(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = rows[r][c];
      }
    }
  }
  // Cells hold text, so whole numbers are written out with to_string and handed to the overload
  // above, which does the clearing and placing.
  void SetRows(const IntRows& rows) {
    std::vector<Texts> texts;
    for (const auto& row : rows) {
      Texts line;
      for (const long long v : row) line.push_back(std::to_string(v));
      texts.push_back(line);
    }
    SetRows(texts);
  }
  // Names the two methods by a flag, so that a test can loop over {false, true}. Judging is on
  // unless a test turns it off to get the bare grid, and the pool matters only to the test that
  // compares thread counts.
  static SolveOptions Options(bool stable, bool sort, bool judge = true,
                              WorkerPool* pool = nullptr) {
    return {stable ? SolveMethod::kStable : SolveMethod::kPositional, sort, judge, pool};
  }
  // Solves and returns the verdict, which must be there.
  const Verdict& Solve(bool stable, bool sort = false) {
    // The outcome goes into the member and not a local, because the reference returned below
    // points into its verdict. Finish with one verdict, or copy it, before calling Solve again.
    solved = RunSolve(grid, Options(stable, sort));
    EXPECT_TRUE(solved.presented);
    EXPECT_NE(solved.verdict, nullptr);
    ExpectNoBoxes();
    // The checks above are EXPECT, since a fatal ASSERT needs a function returning void. They do
    // not stop the test, so a missing verdict must still yield something to refer to: an empty one
    // that outlives the call.
    static const Verdict none;
    return solved.verdict ? *solved.verdict : none;
  }
  SolveOutcome solved;
  // Reads the block of rows x cols cells from (1, 1) back into doubles with the application's own
  // parser, so cells such as "0,5" are understood as the program writes them. A cell that does not
  // parse fails the check and its text is printed.
  std::vector<std::vector<double>> Values(std::size_t rows, std::size_t cols) const {
    std::vector<std::vector<double>> values(rows, std::vector<double>(cols));
    for (std::size_t r = 0; r < rows; ++r) {
      for (std::size_t c = 0; c < cols; ++c) {
        const std::string& text = grid.At(static_cast<int>(r) + 1, static_cast<int>(c) + 1);
        EXPECT_EQ(ParseCellNumber(values[r][c], text.c_str(), false), 0) << text;
      }
    }
    return values;
  }
  // Unknowns are 0-based in the verdict and 1-based on screen: {0, 2} becomes "X1", "X3".
  static std::vector<std::string> Labels(const std::vector<std::uint32_t>& unknowns) {
    std::vector<std::string> labels;
    for (const std::uint32_t u : unknowns) labels.push_back("X" + std::to_string(u + 1));
    return labels;
  }
  // The same shift for equations, kept as numbers: {1, 2} becomes {2, 3}.
  static std::vector<std::uint32_t> Numbers(const std::vector<std::uint32_t>& equations) {
    std::vector<std::uint32_t> numbers;
    for (const std::uint32_t e : equations) numbers.push_back(e + 1);
    return numbers;
  }
  static bool Warns(const Verdict& verdict, VerdictWarning warning) {
    return std::find(verdict.warnings.begin(), verdict.warnings.end(), warning) !=
           verdict.warnings.end();
  }
};

// The textbook systems on which the positional reduction reports a wrong answer as success.
struct TextbookCase {
  const char* name;
  // One equation per row, the right-hand side last, as typed into the grid with a decimal comma.
  std::vector<Texts> input;
  SolutionKind kind;
  // Rank of the coefficients alone. For x + y = 1 and x + y = 2 it is 1, although the stable grid
  // of that system has a second pivot in the right-hand column.
  std::uint32_t rank;
  // Filled only for systems with infinitely many solutions. A contradictory system lists nothing
  // here even when its rank is below the number of unknowns.
  std::vector<std::string> free;
  std::vector<std::uint32_t> contradictions;  // 1-based
  bool residuePivot;                          // the default grid divided by a residue
  bool largeResidual;                         // the default grid's values miss the system
  // For a contradictory system the right-hand side is reduced like another column: x + y = 1 and x
  // + y = 2 end as 1 1 0 / 0 0 1, where the 1 in row 2 has also cleared the right-hand side of row
  // 1.
  std::vector<Texts> stable;                  // the grid after a stable solve
};

const TextbookCase kTextbook[] = {
    {"x + y = 1 twice, scaled by 3",
     {{"3", "3", "3"}, {"1", "1", "1"}},
     SolutionKind::kInfinite,
     1,
     {"X2"},
     {},
     true,
     false,
     {{"1", "1", "1"}, {"0", "0", "0"}}},
    {"x + y = 1 and x + y = 2",
     {{"3", "3", "3"}, {"1", "1", "2"}},
     SolutionKind::kNone,
     1,
     {},
     {2},
     true,
     false,
     {{"1", "1", "0"}, {"0", "0", "1"}}},
    {"x + y = 1 twice, scaled by 10",
     {{"10", "10", "10"}, {"1", "1", "1"}},
     SolutionKind::kInfinite,
     1,
     {"X2"},
     {},
     true,
     false,
     {{"1", "1", "1"}, {"0", "0", "0"}}},
    {"decimal fractions, the second row three times the first",
     {{"0,1", "0,2", "0,3"}, {"0,3", "0,6", "0,9"}},
     SolutionKind::kInfinite,
     1,
     {"X2"},
     {},
     true,
     false,
     {{"1", "2", "3"}, {"0", "0", "0"}}},
    {"three equations, two unknowns, one solution",
     {{"-3", "3", "3"}, {"-1", "1", "1"}, {"-1", "0", "-1"}},
     SolutionKind::kUnique,
     2,
     {},
     {},
     true,
     true,
     {{"1", "0", "1"}, {"0", "1", "2"}, {"0", "0", "0"}}},
    {"a zero column: the positional grid is not reduced",
     {{"0", "1", "1", "6"}, {"0", "1", "2", "5"}},
     SolutionKind::kInfinite,
     2,
     {"X1"},
     {},
     false,
     true,
     {{"0", "1", "0", "7"}, {"0", "0", "1", "-1"}}},
    {"more equations than columns: x = 1, x = 2, x = 3",
     {{"1", "1"}, {"1", "2"}, {"1", "3"}},
     SolutionKind::kNone,
     1,
     {},
     {2, 3},
     false,
     false,
     {{"1", "0"}, {"0", "1"}, {"0", "0"}}},
    {"a regular system",
     {{"2", "1", "-1", "8"}, {"-3", "-1", "2", "-11"}, {"-2", "1", "2", "-3"}},
     SolutionKind::kUnique,
     3,
     {},
     {},
     false,
     false,
     {{"1", "0", "0", "2"}, {"0", "1", "0", "3"}, {"0", "0", "1", "-1"}}},
};

// Runs each system through both methods. Kind, rank, free unknowns and contradictions must agree
// between them, since they describe the system; the two warnings tested through the table describe
// the default grid and so must be absent after a stable solve.
TEST_F(VerdictCommand, TextbookSystems) {
  for (const TextbookCase& c : kTextbook) {
    SCOPED_TRACE(c.name);
    for (const bool stable : {false, true}) {
      SCOPED_TRACE(stable ? "stable" : "default");
      // Refilled for each method, because the solve before it has overwritten the input with its
      // result.
      SetRows(c.input);
      const Verdict& verdict = Solve(stable);
      EXPECT_EQ(verdict.kind, c.kind);
      EXPECT_EQ(verdict.rank, c.rank);
      EXPECT_EQ(verdict.equations, c.input.size());
      // The last column is the right-hand side, so a row of three cells has two unknowns.
      EXPECT_EQ(verdict.unknowns, c.input[0].size() - 1);
      EXPECT_EQ(Labels(verdict.freeUnknowns), c.free);
      EXPECT_EQ(Numbers(verdict.contradictions), c.contradictions);
      EXPECT_EQ(Warns(verdict, VerdictWarning::kResiduePivot), c.residuePivot && !stable);
      EXPECT_EQ(Warns(verdict, VerdictWarning::kLargeResidual), c.largeResidual && !stable);
      EXPECT_FALSE(Warns(verdict, VerdictWarning::kIllConditioned));
      // Only a system with a solution can have a residual near zero; for a contradictory one no
      // values satisfy all the equations, so nothing is required of it here.
      if (c.kind != SolutionKind::kNone && stable) {
        EXPECT_LT(verdict.residual, 1e-15);
      }
      // Cells are compared for the stable method alone. The default grid of several of these
      // systems is not the reduced form, which is what the expected warnings record.
      if (!stable) continue;
      for (std::size_t r = 0; r < c.stable.size(); ++r) {
        EXPECT_EQ(RowTexts(static_cast<int>(r) + 1, static_cast<int>(c.stable[r].size())),
                  c.stable[r])
            << "row " << r + 1;
      }
      // The stable result keeps the unknowns in their typed order even with sorting off: X1 still
      // heads the first column and the permuted flag is down.
      EXPECT_EQ(RowTexts(0, 1)[0], "X1");
      EXPECT_FALSE(WorksheetState.variablesPermuted);
    }
  }
}

// A result solved again is judged by the labels its header shows, not by the columns'
// places: the column labelled X1 is the first unknown, the one labelled with the last number
// the right-hand side, wherever they stand.
TEST_F(VerdictCommand, AHeaderSolvedAgainNamesTheUnknownsByItsLabels) {
  // Each case gives the header as well as the cells, as if the grid were an earlier result. In "X2
  // X1 X3 X4" the second cell of a row is the coefficient of X1; in "X3 X2 X1" the first cell is
  // the right-hand side, so 1 0 0 reads 0 = 1.
  const struct {
    const char* name;
    Texts header;
    std::vector<Texts> input;
    bool stable;
    bool sort;
    SolutionKind kind;
    std::uint32_t rank;
    // By label, whereas freeColumns is by place. With the header X2 X1 X3 X4 the free X1 stands in
    // column 1 (0-based), and once sorting has put the labels in order it stands in column 0.
    std::vector<std::string> free;
    std::vector<std::uint32_t> freeColumns;     // 0-based, where the grid shows them
    std::vector<std::uint32_t> contradictions;  // 1-based
    // For the default solve of the first system, X2 = 6 and X3 = -1 miss X2 + X3 = 6 by 1. Set
    // against the largest row sum times the largest value plus the largest right-hand side, 2 * 6
    // + 6, that is 1/18. The stable solve finds X2 = 7, which fits exactly.
    double residual;
  } cases[] = {
      {"X2 X1 X3 X4: X1 is the zero column",
       {"X2", "X1", "X3", "X4"},
       {{"1", "0", "1", "6"}, {"0", "0", "1", "-1"}},
       false,
       false,
       SolutionKind::kInfinite,
       2,
       {"X1"},
       {1},
       {},
       1.0 / 18},
      {"the same, sorted back",
       {"X2", "X1", "X3", "X4"},
       {{"1", "0", "1", "6"}, {"0", "0", "1", "-1"}},
       false,
       true,
       SolutionKind::kInfinite,
       2,
       {"X1"},
       {0},
       {},
       1.0 / 18},
      {"the same, stable",
       {"X2", "X1", "X3", "X4"},
       {{"1", "0", "1", "6"}, {"0", "0", "1", "-1"}},
       true,
       false,
       SolutionKind::kInfinite,
       2,
       {"X1"},
       {1},
       {},
       0.0},
      {"X3 X2 X1: the right-hand side first, equation 1 reads 0 = 1",
       {"X3", "X2", "X1"},
       {{"1", "0", "0"}, {"0", "1", "0"}},
       false,
       false,
       SolutionKind::kNone,
       1,
       {},
       {},
       {1},
       1.0},
      {"the same, stable",
       {"X3", "X2", "X1"},
       {{"1", "0", "0"}, {"0", "1", "0"}},
       true,
       false,
       SolutionKind::kNone,
       1,
       {},
       {},
       {1},
       1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetRows(c.input);
    // The labels are written after SetRows, which clears the worksheet first. The column of the
    // right-hand side gets a label too, the one with the highest number.
    for (std::size_t j = 0; j < c.header.size(); ++j) {
      grid.At(0, static_cast<int>(j) + 1) = c.header[j];
    }
    const Verdict& verdict = Solve(c.stable, c.sort);
    EXPECT_EQ(verdict.kind, c.kind);
    EXPECT_EQ(verdict.rank, c.rank);
    EXPECT_EQ(Labels(verdict.freeUnknowns), c.free);
    EXPECT_EQ(verdict.freeColumns, c.freeColumns);
    EXPECT_EQ(Numbers(verdict.contradictions), c.contradictions);
    // A tolerance is needed because 1/18 has no exact binary form; the cases of 0 and 1 pass
    // through the same check.
    EXPECT_NEAR(verdict.residual, c.residual, 1e-15);
  }
}

// The verdict is beside the grid: judging changes no cell of a default solve.
TEST_F(VerdictCommand, JudgingLeavesTheDefaultGridAsItWas) {
  for (const TextbookCase& c : kTextbook) {
    SCOPED_TRACE(c.name);
    for (const bool sort : {false, true}) {
      SetRows(c.input);
      // A null verdict shows that judging really was off in this run, so the snapshot below is of
      // a plain solve and the comparison means something.
      EXPECT_EQ(RunSolve(grid, Options(false, sort, false)).verdict, nullptr);
      const std::vector<std::string> unjudged = Snapshot();
      // The used row count is kept beside the cells, since it is state of the worksheet that a
      // snapshot comparison alone need not reveal.
      const std::uint32_t rows = WorksheetState.usedRows;
      SetRows(c.input);
      Solve(false, sort);
      EXPECT_TRUE(Snapshot() == unjudged);
      EXPECT_EQ(WorksheetState.usedRows, rows);
    }
  }
}

// Where the grid shows the verdict: the free unknown's column, the row that reads 0 = b, and the
// pivot that was a rounding residue.
TEST_F(VerdictCommand, MarksPointAtTheCells) {
  Application->CreateForm(frmTavrel);
  TfrmTavrel& form = *frmTavrel;
  TStringGrid& shown = *form.gdSistema;
  // Clears through the form's own button before typing, so that the marks, the status line and the
  // cells of the previous system are gone. Cells are 1-based as in the fixture's SetRows.
  const auto set = [&](const std::vector<Texts>& rows) {
    form.bnOchistit->Click();
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (std::size_t c = 0; c < rows[r].size(); ++c) {
        shown.At(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = rows[r][c];
      }
    }
  };
  set({{"3", "3", "3"}, {"1", "1", "1"}});
  form.bnReshit->Click();
  // ASSERT before each dereference: a missing mark should end the test with a message and not
  // crash it. For 3 3 3 / 1 1 1 the second equation vanishes exactly, so whatever the default
  // method divided by at (2, 2) came from rounding.
  ASSERT_NE(shown.MarkAt(2, 2), nullptr);
  EXPECT_EQ(shown.MarkAt(2, 2)->kind, CellMarkKind::Residue);
  ASSERT_NE(shown.MarkAt(1, 2), nullptr);
  EXPECT_EQ(shown.MarkAt(1, 2)->kind, CellMarkKind::Free);
  // The pivot of X1 and the right-hand side carry no mark; only the free column and the residue
  // are pointed out in this grid.
  EXPECT_EQ(shown.MarkAt(1, 1), nullptr);
  EXPECT_EQ(shown.MarkAt(1, 3), nullptr);
  // Hints and captions are in code page 1251 while the text in this source is UTF-8, so they are
  // converted before being compared.
  EXPECT_NE(cp1251::ToUtf8(shown.MarkAt(1, 2)->hint).find("X2 — свободная"), std::string::npos);

  // The check box selects the stable method, which turns this contradictory system into 1 1 0 / 0
  // 0 1. Row 2 then reads 0 = 1, and all three of its cells are marked.
  form.ckGlavnyi->Checked = true;
  set({{"3", "3", "3"}, {"1", "1", "2"}});
  form.bnReshit->Click();
  EXPECT_EQ(shown.At(2, 3), "1");
  for (int c = 1; c <= 3; ++c) {
    ASSERT_NE(shown.MarkAt(2, c), nullptr);
    EXPECT_EQ(shown.MarkAt(2, c)->kind, CellMarkKind::Contradiction);
  }
  // The exact count rules out stray marks: nothing outside row 2, and nothing left from the solve
  // before.
  EXPECT_EQ(shown.CellMarkCount(), 3u);
  EXPECT_FALSE(form.lbItog->Caption.empty());

  // A solve that stops at a bad cell leaves the grid and so its verdict. One that overflows
  // leaves the grid too, but the line then says what the system is, with no marks: the grid
  // shows no values of it.
  const auto kept = WorksheetState.verdict;
  const std::string line = form.lbItog->Caption;
  // Back to the default method on the grid left by the stable solve. The "x" stops the first
  // attempt; the 1e300 is put in now but takes effect only in the next one, once the "x" is
  // replaced.
  form.ckGlavnyi->Checked = false;
  shown.At(1, 1) = "x";
  shown.At(2, 1) = "1e300";
  form.bnReshit->Click();
  EXPECT_EQ(TakeBoxes().size(), 1u);
  EXPECT_EQ(WorksheetState.verdict, kept);
  EXPECT_EQ(form.lbItog->Caption, line);
  EXPECT_EQ(shown.CellMarkCount(), 3u);
  // The grid now says 1e-300 x + y = 0 and 1e300 x = 1, which is regular. Dividing row 1 by 1e-300
  // makes the coefficient of y 1e300, and clearing row 2 multiplies that by 1e300 again, far
  // beyond the largest double of about 1.8e308.
  shown.At(1, 1) = "1e-300";
  form.bnReshit->Click();
  EXPECT_EQ(TakeBoxes().size(), 1u);
  ASSERT_NE(WorksheetState.verdict, nullptr);
  EXPECT_EQ(WorksheetState.verdict->kind, SolutionKind::kUnique);
  EXPECT_EQ(cp1251::ToUtf8(form.lbItog->Caption),
            "Одно решение, ранг 2. Обусловленность 1e300. Внимание: при решении произошло "
            "переполнение — значений в таблице нет; выбор главного элемента: Alt+Г; "
            "обусловленность больше 1e12 — значениям нельзя доверять.");
  // The three marks of the earlier verdict must go as well, since the new verdict has no values in
  // the grid to point at.
  EXPECT_EQ(shown.CellMarkCount(), 0u);

  form.bnOchistit->Click();
  EXPECT_EQ(shown.CellMarkCount(), 0u);
  EXPECT_TRUE(form.lbItog->Caption.empty());
  form.bnReshit->Click();  // cell (1, 1) is empty
  EXPECT_EQ(cp1251::ToUtf8(form.lbItog->Caption),
            "Нет системы: ячейка (1, 1) пуста — решать нечего.");
  Application->DestroyForms();
}

// Builds the n x n Hilbert matrix with each row's sum as its right-hand side, so that before
// rounding the solution is all ones. For n = 2 the rows are 1, 1/2, 3/2 and 1/2, 1/3, 5/6.
std::vector<Texts> Hilbert(int n) {
  std::vector<Texts> rows;
  for (int i = 1; i <= n; ++i) {
    Texts row;
    // Summed in long double from unrounded fractions, not from the cells already rounded to
    // double, so that the right-hand side is rounded to double only at the end.
    long double sum = 0;
    for (int j = 1; j <= n; ++j) {
      row.push_back(FormatNumber(static_cast<double>(1.0L / (i + j - 1)), 17));
      sum += 1.0L / (i + j - 1);
    }
    row.push_back(FormatNumber(static_cast<double>(sum), 17));
    rows.push_back(row);
  }
  return rows;
}

// Compares the whole status line, so wording, order of the parts and number format are all fixed
// here; a change to any of them in VerdictLine has to be made in these strings too.
TEST_F(VerdictCommand, StatusLines) {
  const struct {
    const char* name;
    std::vector<Texts> input;
    bool stable;
    // The figures can be checked by hand. For 1 1 / 1 -1 the inverse is half the matrix, so the
    // condition is 2 * 1 = 2. For the zero column the leading block is 1 1 / 1 2 with inverse 2 -1
    // / -1 1, giving 3 * 3 = 9, and the residual 0,042 is 1/24.
    const char* line;
  } cases[] = {
      {"one solution",
       {{"1", "1", "3"}, {"1", "-1", "1"}},
       false,
       "Одно решение, ранг 2. Невязка 0. Обусловленность 2 (верны около 14 из 14 цифр "
       "относительно наибольшего значения)."},
      {"infinitely many, default grid",
       {{"3", "3", "3"}, {"1", "1", "1"}},
       false,
       "Бесконечно много решений: X2 свободная; ранг 1. Невязка 0. Обусловленность ведущего "
       "блока 1. Внимание: ведущий элемент в строке 2 — остаток округления, а не данные: "
       "таблица показывает одно из решений."},
      {"no solution, two contradictions",
       {{"1", "1"}, {"1", "2"}, {"1", "3"}},
       true,
       "Решений нет: уравнения 2, 3 противоречат остальным; ранг 1. Значения в таблице — не "
       "решение. Обусловленность ведущего блока 1."},
      {"infinitely many, two free",
       {{"1", "2", "3", "4"}, {"2", "4", "6", "8"}},
       true,
       "Бесконечно много решений: X2, X3 свободные; ранг 1. Невязка 0. Обусловленность ведущего "
       "блока 1."},
      {"a zero column, default grid: two warnings",
       {{"0", "1", "1", "6"}, {"0", "1", "2", "5"}},
       false,
       "Бесконечно много решений: X1 свободная; ранг 2. Невязка 0,042. Обусловленность ведущего "
       "блока 9. Внимание: невязка велика — значения не удовлетворяют системе; выбор главного "
       "элемента: Alt+Г."},
      {"ill-conditioned", Hilbert(10), true,
       "Одно решение, ранг 10. Невязка 8,7e-016. Обусловленность 3,5e13 (верных цифр нет). "
       "Внимание: ранг под сомнением: ведущий элемент в "
       "уравнении 6 при X10 близок к допуску; обусловленность больше 1e12 — значениям нельзя "
       "доверять."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetRows(c.input);
    EXPECT_EQ(cp1251::ToUtf8(VerdictLine(Solve(c.stable))), c.line);
  }
}

// A random integer system of known structure: the coefficients A = B C with C in reduced
// row-echelon form (the pivots spread over the columns, small integers in the free ones) and B
// of full column rank with entries -1, 0 and 1, so that the exact reduction stays in small
// fractions; the right-hand side b = A x0 for a random solution x0, then some of its entries
// moved by 1 to make contradictions.
IntRows MakeSystem(std::mt19937& random, std::size_t equations, std::size_t unknowns,
                   std::size_t rank, std::size_t moved) {
  // Needs rank <= unknowns and rank + moved <= equations, or the index arithmetic below runs off
  // the vectors. The draws are taken from one generator in a fixed order, so adding or reordering
  // any of them changes every system built from a given seed.
  std::uniform_int_distribution<int> small(-2, 2);
  std::uniform_int_distribution<int> sign(-1, 1);
  // Picks rank distinct columns at random and puts them in increasing order: for 5 unknowns and
  // rank 2, a shuffle 3 0 4 1 2 is cut to 3 0 and sorted to 0 3. The order gives C its echelon
  // shape and is also what binary_search requires.
  std::vector<std::size_t> pivotCols(unknowns);
  for (std::size_t j = 0; j < unknowns; ++j) pivotCols[j] = j;
  std::shuffle(pivotCols.begin(), pivotCols.end(), random);
  pivotCols.resize(rank);
  std::sort(pivotCols.begin(), pivotCols.end());
  IntRows c(rank, std::vector<long long>(unknowns, 0));
  for (std::size_t k = 0; k < rank; ++k) {
    c[k][pivotCols[k]] = 1;
    // Only columns to the right of the pivot that are not pivots themselves are filled. With
    // pivots 0 and 3 of 5 columns, row 0 is 1 a b 0 c and row 1 is 0 0 0 1 d, so C is already
    // reduced and its rank is the number of its rows.
    for (std::size_t j = pivotCols[k] + 1; j < unknowns; ++j) {
      if (!std::binary_search(pivotCols.begin(), pivotCols.end(), j)) c[k][j] = small(random);
    }
  }
  // B: the identity on rank rows spread over the equations, the other rows sparse sums.
  std::vector<std::size_t> rows(equations);
  for (std::size_t i = 0; i < equations; ++i) rows[i] = i;
  // After the shuffle the first rank entries name the equations that carry the rank, and the rest
  // name the dependent ones. The last step of the function relies on this split.
  std::shuffle(rows.begin(), rows.end(), random);
  IntRows b(equations, std::vector<long long>(rank, 0));
  for (std::size_t i = 0; i < equations; ++i) {
    if (i < rank) {
      b[rows[i]][i] = 1;
      // Besides its own 1, such a row may take the row of C before it with a sign. Listed in this
      // order the rows form a triangle with ones on the diagonal, whose determinant is 1, so B has
      // full column rank whatever signs are drawn.
      if (i > 0) b[rows[i]][i - 1] = sign(random);
    } else {
      // One entry in four is drawn at all, and a third of those come out 0, so about one in six is
      // nonzero. A dependent equation may therefore be entirely zero.
      for (std::size_t k = 0; k < rank; ++k) b[rows[i]][k] = random() % 4 == 0 ? sign(random) : 0;
    }
  }
  std::vector<long long> x0(unknowns);
  for (auto& v : x0) v = small(random);
  IntRows system(equations, std::vector<long long>(unknowns + 1, 0));
  for (std::size_t i = 0; i < equations; ++i) {
    for (std::size_t j = 0; j < unknowns; ++j) {
      for (std::size_t k = 0; k < rank; ++k) system[i][j] += b[i][k] * c[k][j];
      // Stands after the loop over k because it needs the finished coefficient: each one is
      // multiplied by its unknown's value and added to the right-hand side in the last column.
      system[i][unknowns] += system[i][j] * x0[j];
    }
  }
  // Only dependent equations are moved. Their coefficients are combinations of the rank rows,
  // which fix what the right-hand side must be, so adding 1 makes each of them contradict those
  // rows. The rank of the coefficients is unchanged.
  for (std::size_t m = 0; m < moved; ++m) system[rows[rank + m]][unknowns] += 1;
  return system;
}

// Copies the integers row by row into fractions, so that the reductions used as the reference
// involve no rounding.
RationalMatrix Exact(const IntRows& rows) {
  RationalMatrix m;
  for (const auto& row : rows) m.emplace_back(row.begin(), row.end());
  return m;
}

// Whether the equations (all but those left out) have a solution.
bool Consistent(const IntRows& system, const std::vector<std::uint32_t>& leftOut) {
  IntRows kept;
  for (std::size_t i = 0; i < system.size(); ++i) {
    // Equations are left out by 0-based index, the form in which the verdict reports them, and the
    // list need not be sorted.
    if (std::find(leftOut.begin(), leftOut.end(), i) == leftOut.end()) kept.push_back(system[i]);
  }
  RationalMatrix m = Exact(kept);
  const std::size_t unknowns = system[0].size() - 1;
  // Pivots are sought in the coefficient columns only, while the right-hand side is carried along.
  // The rows after the last pivot are then zero on the left, so a nonzero right-hand side there
  // reads 0 = b. For x = 1, x = 2 the second row becomes 0 = 1 and the answer is false.
  const std::size_t rank = ReduceExactly(m, unknowns).size();
  for (std::size_t i = rank; i < m.size(); ++i) {
    if (!m[i][unknowns].IsZero()) return false;
  }
  return true;
}

// The shape of a generated system, passed to MakeSystem as it stands, so each entry must keep rank
// + moved within equations.
struct StructuredCase {
  const char* name;
  std::size_t equations;
  std::size_t unknowns;
  std::size_t rank;
  std::size_t moved;  // right-hand sides moved off the consistent ones
  // Fixes the generator, so that a failing case can be run again with the same system.
  unsigned seed;
};

const StructuredCase kStructured[] = {
    {"square, rank 9 of 12", 12, 12, 9, 0, 1},
    {"square, rank 24 of 30", 30, 30, 24, 0, 2},
    {"square and regular, 25", 25, 25, 25, 0, 3},
    {"square, rank 20 of 24, two contradictions", 24, 24, 20, 2, 4},
    {"tall 36 x 20, full column rank", 36, 20, 20, 0, 5},
    {"tall 36 x 20, three contradictions", 36, 20, 20, 3, 6},
    {"tall 40 x 16, rank 11", 40, 16, 11, 0, 7},
    {"wide 10 x 24", 10, 24, 10, 0, 8},
    {"wide 16 x 30, rank 12, one contradiction", 16, 30, 12, 1, 9},
};

// The reference is worked out from the system itself with fractions, not stored, and both methods
// are then held to it. Kind, rank and contradictions are checked for each method; the cells and
// the size of the residual only for the stable one.
TEST_F(VerdictCommand, StructuredIntegerSystemsAgainstExactFractions) {
  for (const StructuredCase& c : kStructured) {
    SCOPED_TRACE(c.name);
    std::mt19937 random(c.seed);
    const IntRows system = MakeSystem(random, c.equations, c.unknowns, c.rank, c.moved);
    RationalMatrix coefficients = Exact(system);
    const std::vector<std::size_t> pivots = ReduceExactly(coefficients, c.unknowns);
    // Guards the generator: if the system did not have the rank asked for, the checks below would
    // test something other than the case's name says.
    ASSERT_EQ(pivots.size(), c.rank);
    const bool consistent = Consistent(system, {});
    // Consistency is decided first: a contradictory system has no solution whatever its rank. Only
    // among consistent ones does a rank below the number of unknowns mean infinitely many.
    SolutionKind kind = SolutionKind::kUnique;
    if (!consistent) {
      kind = SolutionKind::kNone;
    } else if (c.rank < c.unknowns) {
      kind = SolutionKind::kInfinite;
    }
    std::vector<std::uint32_t> free;
    // The unknowns without a pivot, 0-based and increasing, which is the order the verdict is
    // expected to list them in.
    for (std::uint32_t j = 0; j < c.unknowns; ++j) {
      if (std::find(pivots.begin(), pivots.end(), j) == pivots.end()) free.push_back(j);
    }
    RationalMatrix reduced = Exact(system);
    // A second reduction, this time with the right-hand side allowed to hold a pivot. It differs
    // from the first when the system is contradictory, and it is the form the stable grid is
    // compared with.
    ReduceExactly(reduced, c.unknowns + 1);

    for (const bool stable : {false, true}) {
      SCOPED_TRACE(stable ? "stable" : "default");
      SetRows(system);
      // Taken as a copy, so it does not depend on what later happens to the fixture's outcome.
      const Verdict verdict = Solve(stable);
      EXPECT_EQ(verdict.kind, kind);
      EXPECT_EQ(verdict.rank, c.rank);
      EXPECT_EQ(verdict.freeUnknowns,
                kind == SolutionKind::kInfinite ? free : std::vector<std::uint32_t>{});
      if (kind == SolutionKind::kNone) {
        // Without the equations named the rest agree, and each of them contradicts the rest.
        ASSERT_FALSE(verdict.contradictions.empty());
        // Some set of rank independent equations always has a solution, so no more than the other
        // equations - rank ever need be left out.
        EXPECT_LE(verdict.contradictions.size(), c.equations - c.rank);
        EXPECT_TRUE(Consistent(system, verdict.contradictions));
        for (const std::uint32_t e : verdict.contradictions) {
          std::vector<std::uint32_t> others = verdict.contradictions;
          // Puts one named equation back among the rest by taking it off the list. The system must
          // then be contradictory again, which shows that no equation is named needlessly.
          others.erase(std::find(others.begin(), others.end(), e));
          EXPECT_FALSE(Consistent(system, others)) << "equation " << e + 1;
        }
      } else {
        EXPECT_TRUE(verdict.contradictions.empty());
      }
      // Required of both methods and of deficient ranks as well, where the condition can only be
      // that of a regular part of the matrix.
      EXPECT_TRUE(std::isfinite(verdict.condition));
      if (!stable) continue;
      if (kind != SolutionKind::kNone) {
        EXPECT_LT(verdict.residual, 1e-13);
      }
      // The grid is the exact reduced form of the augmented matrix; without a solution the
      // right-hand side is a pivot column of it, 1 in one row and 0 in the pivot rows above.
      const auto values = Values(c.equations, c.unknowns + 1);
      const std::size_t checked = c.unknowns + 1;
      for (std::size_t r = 0; r < c.equations; ++r) {
        for (std::size_t j = 0; j < checked; ++j) {
          const double exact = reduced[r][j].ToDouble();
          // The tolerance is relative for large entries and absolute for small ones: 5e-8 around
          // an exact 50, but 1e-9 around an exact 0, where a relative bound would allow nothing.
          EXPECT_NEAR(values[r][j], exact, 1e-9 * std::max(1.0, std::fabs(exact)))
              << "row " << r + 1 << ", column " << j + 1;
        }
      }
    }
  }
}

// The condition number of a Hilbert matrix grows about 30-fold with each row: 28375 at 4
// (exactly, in the 1-norm), beyond 10^12 from 9 on.
TEST_F(VerdictCommand, HilbertMatrices) {
  SetRows(Hilbert(4));
  const Verdict& four = Solve(false);
  EXPECT_EQ(four.kind, SolutionKind::kUnique);
  // A relative bound of 1e-6, that is about 0.03 either way, so the figure has to be the 1-norm
  // condition and not just its order of magnitude.
  EXPECT_NEAR(four.condition, 28375, 28375 * 1e-6);
  // A condition of 28375 costs log10(28375), about 4.5 digits, out of the nearly 16 a double
  // holds, so a claim above 12 would promise too much.
  EXPECT_LE(four.digits, 12);
  EXPECT_TRUE(four.warnings.empty());

  for (const bool stable : {false, true}) {
    SetRows(Hilbert(10));
    const Verdict& ten = Solve(stable);
    EXPECT_EQ(ten.kind, SolutionKind::kUnique);
    EXPECT_GT(ten.condition, 1e12);
    EXPECT_TRUE(Warns(ten, VerdictWarning::kIllConditioned));
    // A small residual all the same, of the values as written with 14 digits: the grid is
    // backward stable.
    EXPECT_LT(ten.residual, 1e-13);
    EXPECT_LE(ten.digits, 4);
  }
}

TEST_F(VerdictCommand, EmptyGridAndBadCell) {
  // The type is spelled out because a bare {} would fit both SetRows overloads.
  SetRows(std::vector<Texts>{});
  const Verdict& empty = Solve(false);
  EXPECT_EQ(empty.kind, SolutionKind::kEmpty);
  // Compares the whole list: the empty extent is the one warning, with none about rank, condition
  // or residual of a system that is not there.
  EXPECT_EQ(empty.warnings, std::vector<VerdictWarning>{VerdictWarning::kEmptyExtent});

  // A solve that stops at a bad cell presents nothing and has no verdict.
  SetRows({{"1", "1", "3"}, {"1", "-1", "1"}});
  grid.At(2, 2) = "x";
  // Calls RunSolve directly, since the fixture's Solve expects a presented result and no message
  // boxes, and this run must give the opposite of both.
  const SolveOutcome stopped = RunSolve(grid, Options(true, false));
  EXPECT_EQ(TakeBoxes().size(), 1u);
  EXPECT_FALSE(stopped.presented);
  EXPECT_EQ(stopped.verdict, nullptr);
}

// Systems the verdict used to judge wrongly, through the window's Solve button: the grid, the
// result and what the line says and must not say. The expected values are the exact solutions
// of the decimals typed.
TEST_F(VerdictCommand, SystemsOnceJudgedWrongly) {
  Application->CreateForm(frmTavrel);
  TfrmTavrel& form = *frmTavrel;
  TStringGrid& shown = *form.gdSistema;
  const struct {
    const char* name;
    std::vector<Texts> input;
    bool stable;
    SolutionKind kind;
    std::uint32_t rank;
    // Left empty where the cells are not part of the expectation; the comparison loop then runs
    // zero times and only the verdict and the line are checked.
    std::vector<Texts> grid;  // the rows expected, when they are
    // Fragments that the status line must contain, and in never those it must not. Fragments are
    // used here because the figures in the full line are beside the point of these cases.
    std::vector<std::string> says;
    std::vector<std::string> never;
  } cases[] = {
      {"large entries, stable: x = y = 1",
       {{"2e15", "1e15", "3e15"}, {"1e15", "3e15", "4e15"}},
       true,
       SolutionKind::kUnique,
       2,
       {{"1", "0", "1"}, {"0", "1", "1"}},
       {"из 14 цифр относительно наибольшего значения"},
       {"Внимание"}},
      {"a scaled equation, default",
       {{"1e-8", "2e-8", "3e-8"}, {"1e8", "-1e8", "0"}},
       false,
       SolutionKind::kUnique,
       2,
       {{"1", "0", "1"}, {"0", "1", "1"}},
       {"Одно решение"},
       {"остаток округления", "Бесконечно"}},
      {"a scaled equation, stable",
       {{"1e-8", "2e-8", "3e-8"}, {"1e8", "-1e8", "0"}},
       true,
       SolutionKind::kUnique,
       2,
       {{"1", "0", "1"}, {"0", "1", "1"}},
       {"Одно решение"},
       {"остаток округления"}},
      {"a scaled unknown, stable: (0.5, 5e15)",
       {{"1", "1e-16", "1"}, {"1", "-1e-16", "0"}},
       true,
       SolutionKind::kUnique,
       2,
       {{"1", "0", "0,5"}, {"0", "1", "5e15"}},
       {"Одно решение"},
       {"Бесконечно"}},
      {"a right-hand side that outweighs A, stable",
       {{"1e-20", "0", "1"}, {"0", "1e-20", "1"}},
       true,
       SolutionKind::kUnique,
       2,
       {{"1", "0", "1e20"}, {"0", "1", "1e20"}},
       {"Одно решение"},
       {"Внимание"}},
      {"consistent, rank 3, X4 free, default",
       {{"19", "1", "15", "26", "-171"},
        {"33", "17", "10", "-7", "40"},
        {"2", "24", "-16", "-18", "60"},
        {"-26", "-30", "1", "-7", "113"}},
       false,
       SolutionKind::kInfinite,
       3,
       {},
       {"X4 свободная"},
       {"противоречит"}},
      {"consistent, rank 3, X4 free, stable: -79/15, 602/15, 76/15, -608/15, 121/15, -893/15",
       {{"19", "1", "15", "26", "-171"},
        {"33", "17", "10", "-7", "40"},
        {"2", "24", "-16", "-18", "60"},
        {"-26", "-30", "1", "-7", "113"}},
       true,
       SolutionKind::kInfinite,
       3,
       {{"1", "0", "0", "-5,2666666666667", "40,133333333333"},
        {"0", "1", "0", "5,0666666666667", "-40,533333333333"},
        {"0", "0", "1", "8,0666666666667", "-59,533333333333"},
        {"0", "0", "0", "0", "0"}},
       {"X4 свободная"},
       {"противоречит", "Внимание"}},
      {"row 2 three times row 3 on the left only: the rank at the tolerance",
       {{"9E+01", "0,00009", "-6e+0", "7,8e+06"},
        {"-2,55E+005", "2250", "-2849,037", "3e0"},
        {"-85000", "7,5e02", "-949,679", "1E01"}},
       true,
       SolutionKind::kNone,
       2,
       {},
       {"ранг под сомнением: ведущий элемент в уравнении 3 при X3"},
       {}},
      {"a tiny pivot of the data, default",
       {{"1e-17", "1", "2"}, {"1", "1", "3"}},
       false,
       SolutionKind::kUnique,
       2,
       {},
       {"ведущий элемент в строке 1 мал для своего столбца", "выбор главного элемента: Alt+Г",
        "невязка велика"},
       {"остаток округления", "из 14 цифр"}},
      {"a tiny pivot of the data, stable: (1, 2)",
       {{"1e-17", "1", "2"}, {"1", "1", "3"}},
       true,
       SolutionKind::kUnique,
       2,
       {{"1", "0", "1"}, {"0", "1", "2"}},
       {"из 14 цифр"},
       {"Внимание"}},
      {"no digits without one solution: many",
       {{"3", "3", "3"}, {"1", "1", "1"}},
       false,
       SolutionKind::kInfinite,
       1,
       {},
       {"таблица показывает одно из решений"},
       {"цифр", "ранг под сомнением"}},
      {"decimals whose columns are exactly proportional in binary: no doubt of the rank",
       {{"0,1", "0,2", "0,3"}, {"0,3", "0,6", "0,9"}},
       true,
       SolutionKind::kInfinite,
       1,
       {{"1", "2", "3"}, {"0", "0", "0"}},
       {"X2 свободная"},
       {"ранг под сомнением", "цифр"}},
      {"no digits without one solution: none",
       {{"1", "1", "2"}, {"1", "1", "3"}},
       false,
       SolutionKind::kNone,
       1,
       {},
       {"Решений нет"},
       {"цифр"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing comes before typing, so that each case starts without the cells and verdict of the
    // one before.
    form.bnOchistit->Click();
    form.ckGlavnyi->Checked = c.stable;
    for (std::size_t r = 0; r < c.input.size(); ++r) {
      for (std::size_t k = 0; k < c.input[r].size(); ++k) {
        shown.At(static_cast<int>(r) + 1, static_cast<int>(k) + 1) = c.input[r][k];
      }
    }
    form.bnReshit->Click();
    ExpectNoBoxes();
    // The state is read here because the solve went through the button, which returns no outcome
    // to the test. ASSERT ends the whole test, as the lines below dereference the pointer.
    ASSERT_NE(WorksheetState.verdict, nullptr);
    EXPECT_EQ(WorksheetState.verdict->kind, c.kind);
    EXPECT_EQ(WorksheetState.verdict->rank, c.rank);
    for (std::size_t r = 0; r < c.grid.size(); ++r) {
      Texts row;
      for (std::size_t k = 0; k < c.grid[r].size(); ++k) {
        row.push_back(shown.At(static_cast<int>(r) + 1, static_cast<int>(k) + 1));
      }
      EXPECT_EQ(row, c.grid[r]) << "row " << r + 1;
    }
    const std::string line = cp1251::ToUtf8(form.lbItog->Caption);
    // The full line is printed on failure, since a missing fragment alone does not show what was
    // said instead.
    for (const std::string& text : c.says) EXPECT_NE(line.find(text), std::string::npos) << line;
    for (const std::string& text : c.never) EXPECT_EQ(line.find(text), std::string::npos) << line;
  }
  form.ckGlavnyi->Checked = false;
}

// The digits claimed against those right for 1e-5 1 2 / 1 1 3, whose solution is
// (100000/99999, 199998/99999): the default grid's values are right to about 12 digits.
TEST_F(VerdictCommand, DigitsClaimedAreRight) {
  SetRows({{"1e-5", "1", "2"}, {"1", "1", "3"}});
  const Verdict& verdict = Solve(false);
  // Bounded on both sides: above 12 the verdict would claim digits that are wrong, and below 9 it
  // would be too cautious to be useful. The small pivot 1e-5 gives a multiplier of 1e5, which
  // costs about five of the digits a double holds.
  EXPECT_GE(verdict.digits, 9);
  EXPECT_LE(verdict.digits, 12);
}

// A tip stands on the grid it describes: the default grid of 3 3 3 / 1 1 1 shows X2 = 1.
TEST_F(VerdictCommand, TheFreeColumnsTipSaysWhatTheGridShows) {
  Application->CreateForm(frmTavrel);
  TfrmTavrel& form = *frmTavrel;
  TStringGrid& shown = *form.gdSistema;
  // Types the same system, solves it by the given method and returns the tip on the column of X2
  // in UTF-8.
  const auto solve = [&](bool stable) {
    form.bnOchistit->Click();
    form.ckGlavnyi->Checked = stable;
    const char* rows[2][3] = {{"3", "3", "3"}, {"1", "1", "1"}};
    for (int r = 0; r < 2; ++r) {
      for (int c = 0; c < 3; ++c) shown.At(r + 1, c + 1) = rows[r][c];
    }
    form.bnReshit->Click();
    EXPECT_NE(shown.MarkAt(1, 2), nullptr);
    // Without a mark the result is an empty string, so the searches below fail with a message and
    // nothing null is dereferenced.
    return shown.MarkAt(1, 2) != nullptr ? cp1251::ToUtf8(shown.MarkAt(1, 2)->hint) : "";
  };
  const std::string tip = solve(false);
  // The default method divided by a residue in row 2 and so shows a definite value for the free
  // X2. The tip has to quote that 1, while after a stable solve, where row 2 is all zeros, the
  // solution shown is the one with X2 = 0.
  EXPECT_EQ(shown.At(2, 3), "1");
  EXPECT_NE(tip.find("таблица показывает решение при X2 = 1"), std::string::npos) << tip;
  const std::string stable = solve(true);
  EXPECT_NE(stable.find("при X2 = 0"), std::string::npos) << stable;
  form.ckGlavnyi->Checked = false;
}

// The warning's threshold is written from the constant, the same in either decimal character.
TEST_F(VerdictCommand, TheThresholdReadsTheSameInEveryLocale) {
  // The verdict is put together by hand, so the warning's text is tested without a solve and
  // without depending on how a system is judged.
  Verdict verdict;
  verdict.kind = SolutionKind::kUnique;
  verdict.warnings = {VerdictWarning::kIllConditioned};
  const std::string comma = WarningTexts(verdict, StableOffer::kWindow).front();
  // Switched between the two calls, so that the same verdict is worded once under each decimal
  // character.
  UseLocale(".");
  const std::string point = WarningTexts(verdict, StableOffer::kWindow).front();
  EXPECT_EQ(comma, point);
  // The space after the number is part of the search: it makes sure that the threshold ends there,
  // with no further digits or decimals.
  EXPECT_NE(cp1251::ToUtf8(point).find("больше 1e12 "), std::string::npos);
}

// An overflow in the stable reduction ends the command before anything is written; the verdict
// on the system still stands.
TEST_F(VerdictCommand, StableOverflowLeavesTheGridAndJudges) {
  // x = 1e600 is beyond a double, though every step in the scaled system is not.
  SetRows(std::vector<Texts>{{"1e-300", "1e300"}});
  // Taken before the solve, so that the comparison after the exception covers every cell the
  // snapshot holds.
  const std::vector<std::string> before = Snapshot();
  EXPECT_THROW(RunSolve(grid, Options(true, false)), EOverflow);
  EXPECT_TRUE(Snapshot() == before);
  // The exception leaves no outcome to inspect, so the verdict has to be read from the worksheet
  // state, where it was stored before the exception got out.
  ASSERT_NE(WorksheetState.verdict, nullptr);
  EXPECT_EQ(WorksheetState.verdict->kind, SolutionKind::kUnique);
  EXPECT_EQ(WorksheetState.verdict->digits, -1);  // no values to vouch for
  EXPECT_EQ(WorksheetState.matrix, nullptr);
}

// The stable grid and the verdict are the same on one thread as on all of them.
TEST_F(VerdictCommand, SameOnOneThreadAndOnMany) {
  std::mt19937 random(11);
  // Large enough to give the threads work to share, and with 3 equations moved, so that the search
  // for contradictions is covered as well as the reduction.
  const IntRows system = MakeSystem(random, 200, 200, 180, 3);
  WorkerPool alone(0);
  WorkerPool& many = WorkerPool::Shared();
  for (const bool stable : {false, true}) {
    SCOPED_TRACE(stable ? "stable" : "default");
    SetRows(system);
    // Kept in its own variable, as the second solve must not replace the verdict it is compared
    // with.
    const auto first = RunSolve(grid, Options(stable, false, true, &alone)).verdict;
    const std::vector<std::string> single = Snapshot();
    SetRows(system);
    const auto second = RunSolve(grid, Options(stable, false, true, &many)).verdict;
    EXPECT_TRUE(Snapshot() == single);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(VerdictLine(*second), VerdictLine(*first));
    // The known structure is checked too, so that two runs giving the same wrong answer would not
    // pass.
    EXPECT_EQ(second->kind, SolutionKind::kNone);
    EXPECT_EQ(second->rank, 180u);
    // Compares the bits and not the values: as doubles, 0.0 and -0.0 would count as equal and a
    // NaN would differ from itself. The threads may not change even the last bit, so sums must be
    // formed in the same order however the work is divided.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(second->residual),
              std::bit_cast<std::uint64_t>(first->residual));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(second->condition),
              std::bit_cast<std::uint64_t>(first->condition));
  }
}

}  // namespace
