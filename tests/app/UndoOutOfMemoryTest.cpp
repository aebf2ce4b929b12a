// The undo history when memory runs out, every allocation failed in turn on a small system:
// Undo and Redo change the worksheet completely or, with the out-of-memory box, not at all, and
// EndCommand either records its step or gives up the history, never a step that does not fit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Unit1/Paste.h"
#include "Unit1/Solve.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "app/UndoHistory.h"
#include "platform/Controls.h"
#include "platform/WorkerPool.h"
#include "tests/support/FailingNew.h"
#include "tests/support/TestSupport.h"

namespace {

class UndoOutOfMemory : public WorksheetTest {
 protected:
  // A pasted 3 x 4 system, solved as one recorded command; undone when undone is set.
  void Start(UndoHistory& history, bool undone) {
    history.Clear();
    ClearWorksheet(grid);
    platform_.clipboard.SetBytes("2\t1\t-1\t8\r\n-3\t-1\t2\t-11\r\n-2\t1\t2\t-3\r\n");
    PasteFromClipboard(grid, alone_);
    history.BeginCommand(grid, WorksheetState);
    RunSolve(grid, {SolveMethod::kPositional, true, true, &alone_});
    ASSERT_TRUE(history.EndCommand(grid, WorksheetState));
    if (undone) {
      ASSERT_TRUE(history.Undo(grid, WorksheetState));
    }
    ASSERT_TRUE(TakeBoxes().empty());
  }

  std::vector<std::string> Sheet() const {
    std::vector<std::string> sheet = Snapshot();
    const WorksheetFields& s = WorksheetState;
    sheet.push_back(std::to_string(s.usedRows) + " " + std::to_string(s.usedCols) + " " +
                    std::to_string(s.variablesPermuted) + " " + s.rowSeparator + "|" +
                    s.colSeparator + "|" + s.clipboardDecimal);
    return sheet;
  }

  // Runs command as a button does with allocation number fail from its start failing (none
  // when negative); the boxes it showed.
  std::vector<std::string> Run(const std::function<void()>& command, long fail) {
    failed = false;
    failAt = fail < 0 ? -1 : allocations.load() + fail;
    Dispatch([&](TObject*) { command(); }, nullptr, nullptr);
    failAt = -1;
    std::vector<std::string> boxes;
    for (const auto& box : TakeBoxes()) boxes.push_back(box.text);
    return boxes;
  }

  WorkerPool alone_{0};
};

TEST_F(UndoOutOfMemory, UndoAndRedoChangeAllOrNothing) {
  UndoHistory history(UndoHistory::kDefaultByteLimit, alone_);
  const std::vector<std::string> outOfMemory{Cp("Недостаточно памяти.")};
  for (const bool redo : {false, true}) {
    SCOPED_TRACE(redo ? "redo" : "undo");
    auto command = [&] {
      redo ? history.Redo(grid, WorksheetState) : history.Undo(grid, WorksheetState);
    };
    Start(history, redo);
    const long start = allocations.load();
    ASSERT_TRUE(Run(command, -1).empty());
    const long total = allocations.load() - start;
    const std::vector<std::string> done = Sheet();
    for (long fail = 0; fail < total; ++fail) {
      SCOPED_TRACE(fail);
      Start(history, redo);
      const std::vector<std::string> before = Sheet();
      const std::vector<std::string> boxes = Run(command, fail);
      // The cells keep room from earlier texts, so a later run may allocate less; and an
      // allocation that only trims a buffer may fail unseen. Either way the command succeeds.
      if (!failed || boxes.empty()) {
        ASSERT_TRUE(Sheet() == done);
        continue;
      }
      ASSERT_EQ(boxes, outOfMemory);
      ASSERT_TRUE(Sheet() == before) << "the worksheet changed";
      ASSERT_EQ(history.UndoCount(), redo ? 0u : 1u);
      ASSERT_EQ(history.RedoCount(), redo ? 1u : 0u);
      // The step is still whole: it is taken now as if nothing had failed.
      ASSERT_TRUE(Run(command, -1).empty());
      ASSERT_TRUE(Sheet() == done);
    }
  }
}

TEST_F(UndoOutOfMemory, EndCommandRecordsItsStepOrGivesUpTheHistory) {
  UndoHistory history(UndoHistory::kDefaultByteLimit, alone_);
  Start(history, false);
  const std::vector<std::string> solved = Sheet();
  ASSERT_TRUE(history.Undo(grid, WorksheetState));
  const std::vector<std::string> pasted = Sheet();
  // Solving again is a command of its own; its EndCommand's allocations fail in turn.
  const auto end = [&](long fail) {
    history.BeginCommand(grid, WorksheetState);
    RunSolve(grid, {SolveMethod::kPositional, true, true, &alone_});
    failed = false;
    failAt = fail < 0 ? -1 : allocations.load() + fail;
    const bool recorded = history.EndCommand(grid, WorksheetState);
    failAt = -1;
    return recorded;
  };
  const long start = allocations.load();
  ASSERT_TRUE(end(-1));
  const long total = allocations.load() - start;  // the solve's too: failAt counts from after it
  for (long fail = 0; fail < total; ++fail) {
    SCOPED_TRACE(fail);
    Start(history, true);
    const bool recorded = end(fail);
    ASSERT_TRUE(Sheet() == solved) << "EndCommand changed the worksheet";
    if (!failed) break;  // past EndCommand's last allocation
    if (recorded) {
      ASSERT_EQ(history.UndoCount(), 1u);
      ASSERT_TRUE(history.Undo(grid, WorksheetState));
      ASSERT_TRUE(Sheet() == pasted);
    } else {
      ASSERT_EQ(history.UndoCount() + history.RedoCount(), 0u) << "a history kept in part";
    }
  }
}

}  // namespace
