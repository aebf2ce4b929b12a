#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tochno/ExactReduction.h"
#include "Unit1/Copy.h"
#include "Unit1/ExactSolve.h"
#include "Unit1/Paste.h"
#include "Unit1/Solve.h"
#include "Unit1/Verdict.h"
#include "Unit1/WorksheetState.h"
#include "platform/Backends.h"
#include "platform/FloatingPoint.h"
#include "platform/WorkerPool.h"
#include "tests/support/TestSupport.h"

namespace {

// The exact method through the commands, in the locale of each separator: the cells keep their
// 14-digit texts, which Copy writes, and the fractions are the view's.
class ExactSolve : public WorksheetTest, public ::testing::WithParamInterface<const char*> {
 public:
  ExactSolve() : WorksheetTest(GetParam()) {}

 protected:
  void SetUp() override {
    WorksheetTest::SetUp();
    if (!ExactMethodAvailable()) GTEST_SKIP() << "no exact method in this build";
  }
  std::string Decimal(const std::string& text) const {
    std::string out = text;
    for (char& c : out) {
      if (c == ',') c = *GetParam();
    }
    return out;
  }
  void Paste(const std::string& text) {
    platform_.clipboard.SetBytes(text);
    PasteFromClipboard(grid);
  }
  bool Solve(const ExactProgress& progress = nullptr) {
    SolveOptions options;
    options.method = SolveMethod::kExact;
    options.judge = true;
    options.fractions = true;
    options.progress = progress;
    outcome_ = RunSolve(grid, options);
    return outcome_.presented;
  }
  SolveOutcome outcome_;
};

TEST_P(ExactSolve, ShowsTheExactFormAndItsFractions) {
  Paste("1\t1\t1\r\n1\t-2\t0\r\n");
  ASSERT_TRUE(Solve());
  ExpectNoBoxes();
  EXPECT_EQ(RowTexts(1, 3), (std::vector<std::string>{"1", "0", Decimal("0,66666666666667")}));
  EXPECT_EQ(RowTexts(2, 3), (std::vector<std::string>{"0", "1", Decimal("0,33333333333333")}));
  ASSERT_NE(grid.AlternateTextAt(1, 3), nullptr);
  EXPECT_EQ(*grid.AlternateTextAt(1, 3), "2/3");
  EXPECT_EQ(*grid.AlternateTextAt(2, 3), "1/3");
  EXPECT_EQ(*grid.AlternateTextAt(1, 1), "1");
  EXPECT_EQ(grid.AlternateTextAt(1, 2), nullptr);  // zero
  CopyToClipboard(grid);
  EXPECT_EQ(platform_.clipboard.bytes,
            Decimal("1\t0\t0,66666666666667\r\n0\t1\t0,33333333333333\r\n"));
  ASSERT_NE(outcome_.verdict, nullptr);
  EXPECT_TRUE(outcome_.verdict->exact);
  EXPECT_EQ(outcome_.verdict->kind, SolutionKind::kUnique);
  // An edit ends the cell's fraction; another method's result ends them all.
  grid.At(1, 3) = "5";
  EXPECT_EQ(grid.AlternateTextAt(1, 3), nullptr);
  EXPECT_NE(grid.AlternateTextAt(2, 3), nullptr);
  SolveOptions stable;
  stable.method = SolveMethod::kStable;
  RunSolve(grid, stable);
  EXPECT_EQ(grid.AlternateTextAt(2, 3), nullptr);
}

// Cells are read as typed: these two rows are exactly dependent, which doubles miss.
TEST_P(ExactSolve, ReadsTheCellsAsTyped) {
  Paste(Decimal("0,1\t0,2\t0,3\r\n0,3\t0,6\t0,9\r\n"));
  ASSERT_TRUE(Solve());
  EXPECT_EQ(RowTexts(1, 3), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(RowTexts(2, 3), (std::vector<std::string>{"0", "0", "0"}));
  ASSERT_NE(outcome_.verdict, nullptr);
  EXPECT_EQ(outcome_.verdict->kind, SolutionKind::kInfinite);
  EXPECT_EQ(outcome_.verdict->freeUnknowns, std::vector<std::uint32_t>{1});
}

// What stops the solve leaves the grid as it was and says where: a bad cell as every method
// says it, a result beyond the doubles as the overflow naming its cell, and a stop asked for
// by the progress silently.
TEST_P(ExactSolve, StopsWithTheGridUnchanged) {
  Paste("1\t2\t3\r\n4\t5\t6\r\n");
  grid.At(2, 2) = "5x";
  auto before = Snapshot();
  EXPECT_FALSE(Solve());
  ExpectOneBox("Ошибка",
               "Строка не содержит цифр между разделителями.\nЯчейка: строка 2, столбец 2");
  EXPECT_EQ(Snapshot(), before);

  Paste("1\t0\t0\r\n0\t1e-300\t1e300\r\n");
  before = Snapshot();
  try {
    Solve();
    ADD_FAILURE() << "no overflow";
  } catch (const EOverflow& overflow) {
    EXPECT_NE(overflow.Message().find(Cp("Ячейка: строка 2, столбец 3")), std::string::npos);
  }
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(WorksheetState.matrix, nullptr);

  Paste("1\t2\t3\r\n4\t5\t6\r\n");
  before = Snapshot();
  EXPECT_FALSE(Solve([](double) { return false; }));
  ExpectNoBoxes();
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(outcome_.presented);
}

// A system without a solution has one reduced form: the right-hand side is a pivot column, its
// 1 alone in one row and 0 in every pivot row above it. The stable method writes it as the exact
// reduction does.
TEST_P(ExactSolve, StableAndExactWriteAContradictionAlike) {
  struct Case {
    const char* text;
    std::vector<std::vector<std::string>> rows;
  };
  const Case cases[] = {
      {"3\t3\t3\r\n1\t1\t2\r\n", {{"1", "1", "0"}, {"0", "0", "1"}}},
      {"1\t1\t1\r\n1\t1\t2\r\n1\t1\t3\r\n", {{"1", "1", "0"}, {"0", "0", "1"}, {"0", "0", "0"}}},
      {"1\t0\t1\t6\r\n0\t1\t1\t2\r\n1\t1\t2\t9\r\n",
       {{"1", "0", "1", "0"}, {"0", "1", "1", "0"}, {"0", "0", "0", "1"}}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.text);
    for (const SolveMethod method : {SolveMethod::kStable, SolveMethod::kExact}) {
      Paste(row.text);
      SolveOptions options;
      options.method = method;
      options.judge = true;
      ASSERT_TRUE(RunSolve(grid, options).presented);
      for (std::size_t r = 0; r < row.rows.size(); ++r) {
        EXPECT_EQ(RowTexts(static_cast<int>(r) + 1, static_cast<int>(row.rows[r].size())),
                  row.rows[r])
            << "method " << static_cast<int>(method) << ", row " << r + 1;
      }
    }
  }
  ExpectNoBoxes();
}

// The solve goes through the platform's long work, which shows it and may stop it: stopped by
// the user, it leaves the grid as it was and says nothing.
class StoppingLongWork : public platform::LongWorkBackend {
 public:
  void Run(std::string_view shownCaption, const platform::LongWork& work) override {
    caption = shownCaption;
    work([this](double) { return ++calls < 3; });
  }
  std::string caption;
  int calls = 0;
};

TEST_P(ExactSolve, TheUserStopsTheLongWork) {
  Paste("1\t2\t3\r\n4\t5\t6\r\n");
  const auto before = Snapshot();
  StoppingLongWork longWork;
  platform::Backends backends = platform::CurrentBackends();
  const platform::Backends previous = backends;
  backends.longWork = &longWork;
  platform::InstallBackends(backends);
  const bool presented = Solve();
  platform::InstallBackends(previous);
  EXPECT_FALSE(presented);
  EXPECT_EQ(longWork.calls, 3);
  EXPECT_EQ(longWork.caption, Cp("Точное решение системы…"));
  ExpectNoBoxes();
  EXPECT_EQ(Snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Locales, ExactSolve, ::testing::Values(",", "."));

}  // namespace
