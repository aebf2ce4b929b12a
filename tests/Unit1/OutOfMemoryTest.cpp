// Paste and Solve when memory runs out part-way, on the command's thread or inside the pool's
// jobs: the command ends with the out-of-memory box and leaves the worksheet as it was.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "Unit1/Copy.h"
#include "Unit1/Paste.h"
#include "Unit1/Solve.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "platform/Controls.h"
#include "platform/WorkerPool.h"
#include "tests/support/FailingNew.h"
#include "tests/support/TestSupport.h"

namespace {

WorkerPool& EightPartPool() {
  static WorkerPool pool(7);
  return pool;
}

// rows x cols numbers, tab between them and CR LF after each row; wide: 14 decimals (a text
// longer than a short string holds), else small whole numbers.
std::string BlockText(int rows, int cols, bool wide, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::string text;
  char number[40];
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      if (wide) {
        std::snprintf(number, sizeof number, "%.14f",
                      static_cast<double>(random() % 2000000) / 1e6 - 1);
      } else {
        std::snprintf(number, sizeof number, "%d",
                      static_cast<int>(random() % 9) + (c == r ? 40 : 0));
      }
      if (c > 0) text += '\t';
      text += number;
    }
    text += "\r\n";
  }
  return text;
}

class OutOfMemory : public WorksheetTest {
 protected:
  // A grid whose cells own no storage yet, holding the paste of text.
  void StartFrom(const std::string& text) {
    grid.SetRowCount(1);
    grid.SetColCount(1);
    grid.SetRowCount(513);
    grid.SetColCount(514);
    PrepareWorksheet(grid);
    ClearWorksheet(grid);
    platform_.clipboard.SetBytes(text);
    WorkerPool alone(0);
    PasteFromClipboard(grid, alone);
    ASSERT_TRUE(TakeBoxes().empty());
  }

  // The grid and every field a command may change.
  std::vector<std::string> Sheet() const {
    std::vector<std::string> sheet = Snapshot();
    const WorksheetFields& s = WorksheetState;
    sheet.push_back(std::to_string(s.usedRows) + " " + std::to_string(s.usedCols) + " " +
                    std::to_string(s.variablesPermuted) + " " + s.rowSeparator + "|" +
                    s.colSeparator + "|" + s.clipboardDecimal + " " +
                    std::to_string(s.matrix != nullptr));
    return sheet;
  }

  // Runs the command as a button does, with allocation number failAt from its start failing
  // (none when negative); returns the boxes it showed.
  std::vector<std::string> Run(const std::function<void()>& command, long fail) {
    failed = false;
    failAt = fail < 0 ? -1 : allocations.load() + fail;
    Dispatch([&](TObject*) { command(); }, nullptr, nullptr);
    failAt = -1;
    std::vector<std::string> boxes;
    for (const auto& box : TakeBoxes()) boxes.push_back(box.text);
    return boxes;
  }
};

TEST_F(OutOfMemory, TheCommandEndsWithTheBoxAndTheWorksheetAsItWas) {
  // Paste writes wide numbers into cells that have no room for them yet; Solve writes its
  // results, the right-hand sides wide, into cells that held short ones.
  const std::string small = BlockText(4, 5, false, 1);
  const std::string wide = BlockText(128, 129, true, 2);
  const std::string whole = BlockText(128, 129, false, 3);
  const struct {
    const char* name;
    std::string before;     // pasted first
    std::string clipboard;  // then on the clipboard for the command
    std::function<void(TStringGrid&, WorkerPool&)> command;
  } cases[] = {
      {"paste", small, wide, [](TStringGrid& g, WorkerPool& p) { PasteFromClipboard(g, p); }},
      {"solve", whole, whole,
       [](TStringGrid& g, WorkerPool& p) {
         RunSolve(g, {SolveMethod::kPositional, false, true, &p});
       }},
      {"solve, sorted", whole, whole,
       [](TStringGrid& g, WorkerPool& p) {
         RunSolve(g, {SolveMethod::kPositional, true, true, &p});
       }},
  };
  const std::string outOfMemory = Cp("Недостаточно памяти.");
  // The workers start before anything is counted.
  auto nothing = [](unsigned) {};
  RunParts(EightPartPool(), 2, nothing);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto command = [&] { c.command(grid, EightPartPool()); };
    // How many allocations the command makes when none fails.
    StartFrom(c.before);
    platform_.clipboard.SetBytes(c.clipboard);
    const long start = allocations.load();
    ASSERT_TRUE(Run(command, -1).empty());
    const long total = allocations.load() - start;
    const std::vector<std::string> done = Sheet();
    // At least one for each row, inside the jobs.
    ASSERT_GT(total, 128);
    for (const long fail : {0L, 2L, total / 8, total / 2, total * 7 / 8, total - 1}) {
      SCOPED_TRACE(fail);
      StartFrom(c.before);
      platform_.clipboard.SetBytes(c.clipboard);
      const std::vector<std::string> before = Sheet();
      const std::vector<std::string> boxes = Run(command, fail);
      ASSERT_TRUE(failed) << "the allocation did not happen";
      EXPECT_EQ(boxes, std::vector<std::string>{outOfMemory});
      EXPECT_TRUE(Sheet() == before) << "the worksheet changed";
      // Nothing is left half done: the same command now succeeds as if it had run first.
      EXPECT_TRUE(Run(command, -1).empty());
      EXPECT_TRUE(Sheet() == done);
    }
  }
}

// Every allocation of each command on a small system fails in turn, not a sample of them.
TEST_F(OutOfMemory, EveryAllocationInTurnOnASmallSystem) {
  const std::string system = BlockText(4, 5, false, 4);
  const std::string other = BlockText(5, 6, true, 5);
  const auto solve = [](SolveMethod method, bool sort) {
    return [=](TStringGrid& g, WorkerPool& p) { RunSolve(g, {method, sort, true, &p}); };
  };
  const struct {
    const char* name;
    std::string clipboard;  // on the clipboard for the command, after system was pasted
    std::function<void(TStringGrid&, WorkerPool&)> command;
  } cases[] = {
      {"paste", other, [](TStringGrid& g, WorkerPool& p) { PasteFromClipboard(g, p); }},
      {"solve", system, solve(SolveMethod::kPositional, false)},
      {"solve, sorted", system, solve(SolveMethod::kPositional, true)},
      {"stable", system, solve(SolveMethod::kStable, true)},
      {"copy", other, [](TStringGrid& g, WorkerPool&) { CopyToClipboard(g); }},
  };
  const std::vector<std::string> outOfMemory{Cp("Недостаточно памяти.")};
  auto nothing = [](unsigned) {};
  RunParts(EightPartPool(), 2, nothing);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto command = [&] { c.command(grid, EightPartPool()); };
    StartFrom(system);
    platform_.clipboard.SetBytes(c.clipboard);
    const long start = allocations.load();
    ASSERT_TRUE(Run(command, -1).empty());
    const long total = allocations.load() - start;
    ASSERT_GT(total, 0);
    for (long fail = 0; fail < total; ++fail) {
      SCOPED_TRACE(fail);
      StartFrom(system);
      platform_.clipboard.SetBytes(c.clipboard);
      const std::vector<std::string> before = Sheet();
      ASSERT_EQ(Run(command, fail), outOfMemory);
      ASSERT_TRUE(failed);
      ASSERT_TRUE(Sheet() == before) << "the worksheet changed";
      ASSERT_EQ(platform_.clipboard.bytes, c.clipboard) << "the clipboard changed";
    }
  }
}

}  // namespace
