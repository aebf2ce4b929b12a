#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Unit1/Copy.h"
#include "Unit1/Paste.h"
#include "Unit1/Solve.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "Vvodchisel/Vvodchisel.h"
#include "app/UndoHistory.h"
#include "platform/WorkerPool.h"
#include "tests/support/TestSupport.h"

namespace {

class UndoHistoryTest : public WorksheetTest {
 protected:
  static UndoableFields Fields() { return UndoableFields::Of(WorksheetState); }

  // A command as the desktop program runs it: between BeginCommand and EndCommand.
  bool Run(UndoHistory& history, const std::function<void()>& command) {
    history.BeginCommand(grid, WorksheetState);
    command();
    return history.EndCommand(grid, WorksheetState);
  }
  // The user typed text into a cell.
  bool Type(UndoHistory& history, int row, int col, const std::string& text) {
    const std::string previous = grid.At(row, col);
    grid.At(row, col) = text;
    return history.RecordCellEdit(grid, WorksheetState, row, col, previous);
  }
  void SetRows(const std::vector<std::vector<std::string>>& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (std::size_t c = 0; c < rows[r].size(); ++c) {
        grid.At(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = rows[r][c];
      }
    }
  }
  // The worksheet as the last paste of a 2 x 3 block in its own layout left it.
  void PasteLayout() {
    SetRows({{"9", "8,5", "7"}, {"6", "5", "4"}});
    WorksheetState.rowSeparator = "\n";
    WorksheetState.colSeparator = ";";
    WorksheetState.clipboardDecimal = '.';
    WorksheetState.usedRows = 2;
    WorksheetState.usedCols = 3;
  }
  void Clip(const std::string& text) { platform_.clipboard.SetBytes(text); }
  // Every cell of the grid in one text, each with its length: a full snapshot that keeps many
  // stages in little memory.
  std::string Flat() const {
    std::string flat;
    for (int r = 0; r < grid.RowCount(); ++r) {
      for (int c = 0; c < grid.ColCount(); ++c) {
        const std::string& cell = grid.At(r, c);
        flat += std::to_string(cell.size());
        flat += ':';
        flat += cell;
      }
    }
    return flat;
  }
};

struct Stage {
  std::vector<std::string> cells;
  UndoableFields fields;
};

struct CommandCase {
  const char* name;
  std::function<void()> prepare;
  std::function<void(TStringGrid&)> command;
};

// Each command is one step: undo brings back every cell byte for byte and every field; redo
// brings back the command's result; and the two alternate.
TEST_F(UndoHistoryTest, UndoAndRedoACommand) {
  const CommandCase cases[] = {
      {"clear after a permuted solve",
       [this] {
         PasteLayout();
         grid.At(0, 1) = "X2";
         grid.At(0, 2) = "X1";
         WorksheetState.variablesPermuted = true;
       },
       [](TStringGrid& g) { ClearWorksheet(g); }},
      {"paste over data in another layout",
       [this] {
         PasteLayout();
         Clip("1\t2\t3\r\n4\t5,5\t6\r\n7\t8\t9\r\n");
       },
       [](TStringGrid& g) { PasteFromClipboard(g); }},
      {"paste onto an empty grid", [this] { Clip("1 2 3\n4 5 6\n"); },
       [](TStringGrid& g) { PasteFromClipboard(g); }},
      {"solve that permutes and drops an equation",
       [this] {
         SetRows({{"0", "1", "2"}, {"0", "2", "4"}});
       },
       [](TStringGrid& g) { SolveSystem(g, false); }},
      {"solve with 14-digit results, sorted",
       [this] {
         PasteLayout();
         SetRows({{"3", "0", "1"}, {"0", "3", "2"}});
       },
       [](TStringGrid& g) { SolveSystem(g, true); }},
      {"sorting solve after a permuted solve puts the labels back",
       [this] {
         SetRows({{"1", "0", "2"}, {"0", "1", "3"}});
         grid.At(0, 1) = "X2";
         grid.At(0, 2) = "X1";
         WorksheetState.variablesPermuted = true;
       },
       [](TStringGrid& g) { SolveSystem(g, true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Unit1Initialization();
    ClearWorksheet(grid);
    c.prepare();
    UndoHistory history;
    const Stage before{Snapshot(), Fields()};
    ASSERT_TRUE(Run(history, [&] { c.command(grid); }));
    ExpectNoBoxes();
    const Stage after{Snapshot(), Fields()};
    ASSERT_NE(after.cells, before.cells);
    EXPECT_EQ(history.UndoCount(), 1u);

    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(history.Undo(grid, WorksheetState));
      EXPECT_TRUE(Snapshot() == before.cells);
      EXPECT_TRUE(Fields() == before.fields);
      EXPECT_EQ(history.UndoCount(), 0u);
      EXPECT_EQ(history.RedoCount(), 1u);
      EXPECT_FALSE(history.Undo(grid, WorksheetState));

      ASSERT_TRUE(history.Redo(grid, WorksheetState));
      EXPECT_TRUE(Snapshot() == after.cells);
      EXPECT_TRUE(Fields() == after.fields);
      EXPECT_FALSE(history.Redo(grid, WorksheetState));
    }
  }
}

// A command that changes no cell and no remembered field adds no step, and what was undone
// before it can still be redone. The extent alone does not count: a Solve or Copy scans it.
TEST_F(UndoHistoryTest, CommandThatChangedNothingAddsNoStep) {
  const struct {
    const char* name;
    std::function<void()> prepare;
    std::function<void(TStringGrid&)> command;
    std::size_t boxes;
  } cases[] = {
      {"paste from an empty clipboard", [this] { PasteLayout(); },
       [](TStringGrid& g) { PasteFromClipboard(g); }, 1},
      {"paste of a picture",
       [this] {
         PasteLayout();
         platform_.clipboard.SetPicture();
       },
       [](TStringGrid& g) { PasteFromClipboard(g); }, 1},
      {"paste of text without numbers",
       [this] {
         PasteLayout();
         Clip("no digits here");
       },
       [](TStringGrid& g) { PasteFromClipboard(g); }, 1},
      {"paste of one row",
       [this] {
         PasteLayout();
         Clip("1\t2\t3\r\n");
       },
       [](TStringGrid& g) { PasteFromClipboard(g); }, 1},
      {"paste of the same block in the same layout",
       [this] {
         PasteLayout();
         Clip("9;8,5;7\n6;5;4\n");
         WorksheetState.clipboardDecimal = ',';
       },
       [](TStringGrid& g) { PasteFromClipboard(g); }, 0},
      {"solve that stops at a bad cell, the extent scanned afresh",
       [this] {
         SetRows({{"1", "x", "3"}, {"4", "5", "6"}, {"7", "8", "9"}});
         WorksheetState.usedRows = 0;
       },
       [](TStringGrid& g) { SolveSystem(g, false); }, 1},
      {"solve of an empty grid", [] {}, [](TStringGrid& g) { SolveSystem(g, false); }, 0},
      {"solve of a solved system",
       [this] {
         SetRows({{"1", "0", "2"}, {"0", "1", "3"}});
       },
       [](TStringGrid& g) { SolveSystem(g, false); }, 0},
      {"copy", [this] { PasteLayout(); }, [](TStringGrid& g) { CopyToClipboard(g); }, 0},
      {"clear of a clear worksheet", [] {}, [](TStringGrid& g) { ClearWorksheet(g); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Unit1Initialization();
    ClearWorksheet(grid);
    platform_.clipboard.SetEmpty();
    c.prepare();
    UndoHistory history;
    ASSERT_TRUE(Type(history, 512, 513, "1"));
    ASSERT_TRUE(history.Undo(grid, WorksheetState));
    const std::vector<std::string> before = Snapshot();

    EXPECT_FALSE(Run(history, [&] { c.command(grid); }));
    EXPECT_EQ(TakeBoxes().size(), c.boxes);
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_EQ(history.UndoCount(), 0u);
    EXPECT_EQ(history.RedoCount(), 1u);
    ASSERT_TRUE(history.Redo(grid, WorksheetState));
    EXPECT_EQ(grid.At(512, 513), "1");
  }
}

// A change of a remembered field alone is a step: Copy writes that layout.
TEST_F(UndoHistoryTest, ChangedLayoutAloneIsAStep) {
  PasteLayout();
  Clip("9\t8,5\t7\r\n6\t5\t4\r\n");
  UndoHistory history;
  const std::vector<std::string> cells = Snapshot();
  const UndoableFields before = Fields();
  ASSERT_TRUE(Run(history, [&] { PasteFromClipboard(grid); }));
  EXPECT_TRUE(Snapshot() == cells);
  EXPECT_EQ(WorksheetState.colSeparator, "\t");
  ASSERT_TRUE(history.Undo(grid, WorksheetState));
  EXPECT_TRUE(Fields() == before);
  EXPECT_EQ(WorksheetText(grid), "9;8.5;7\n6;5;4\n");
}

TEST_F(UndoHistoryTest, EndWithoutBeginRecordsNothing) {
  UndoHistory history;
  ClearWorksheet(grid);
  EXPECT_FALSE(history.EndCommand(grid, WorksheetState));
  history.BeginCommand(grid, WorksheetState);
  grid.At(1, 1) = "5";
  EXPECT_TRUE(history.EndCommand(grid, WorksheetState));
  grid.At(1, 1) = "6";
  EXPECT_FALSE(history.EndCommand(grid, WorksheetState));
  EXPECT_EQ(history.UndoCount(), 1u);
}

// Each edit of a cell in place is one step; an edit that keeps the text is none.
TEST_F(UndoHistoryTest, EachEditIsOneStep) {
  UndoHistory history;
  EXPECT_TRUE(Type(history, 3, 2, "12"));
  EXPECT_TRUE(Type(history, 3, 2, "12,5"));
  EXPECT_FALSE(Type(history, 3, 2, "12,5"));
  EXPECT_FALSE(history.RecordCellEdit(grid, WorksheetState, 1, 514, ""));
  EXPECT_FALSE(history.RecordCellEdit(grid, WorksheetState, -1, 1, ""));
  EXPECT_EQ(history.UndoCount(), 2u);
  ASSERT_TRUE(history.Undo(grid, WorksheetState));
  EXPECT_EQ(grid.At(3, 2), "12");
  ASSERT_TRUE(history.Undo(grid, WorksheetState));
  EXPECT_EQ(grid.At(3, 2), "");
  ASSERT_TRUE(history.Redo(grid, WorksheetState));
  EXPECT_EQ(grid.At(3, 2), "12");

  // A new step drops what was undone.
  EXPECT_TRUE(Type(history, 4, 4, "7"));
  EXPECT_EQ(history.RedoCount(), 0u);
  EXPECT_FALSE(history.Redo(grid, WorksheetState));
  ASSERT_TRUE(history.Undo(grid, WorksheetState));
  ASSERT_TRUE(history.Undo(grid, WorksheetState));
  EXPECT_EQ(grid.At(3, 2), "");
  EXPECT_EQ(grid.At(4, 4), "");
}

// Edits and commands mixed, many levels deep, all the way back and forth.
TEST_F(UndoHistoryTest, ManyLevels) {
  UndoHistory history;
  std::vector<std::string> stages{Flat()};
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(Type(history, 1 + i / 3 % 2, 1 + i % 3, IntToText(i + 2)));
    stages.push_back(Flat());
  }
  ASSERT_TRUE(Run(history, [&] { SolveSystem(grid, false); }));
  stages.push_back(Flat());
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(Type(history, 5, 4 + i, "-" + IntToText(i)));
    stages.push_back(Flat());
  }
  ASSERT_TRUE(Run(history, [&] { ClearWorksheet(grid); }));
  stages.push_back(Flat());
  ASSERT_EQ(history.UndoCount(), stages.size() - 1);
  for (std::size_t k = stages.size() - 1; k-- > 0;) {
    ASSERT_TRUE(history.Undo(grid, WorksheetState));
    ASSERT_TRUE(Flat() == stages[k]) << "undo to stage " << k;
  }
  for (std::size_t k = 1; k < stages.size(); ++k) {
    ASSERT_TRUE(history.Redo(grid, WorksheetState));
    ASSERT_TRUE(Flat() == stages[k]) << "redo to stage " << k;
  }
}

// Any byte survives the packing, in texts before and after a command.
TEST_F(UndoHistoryTest, AnyTextComesBackByteForByte) {
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte.push_back(static_cast<char>(b));
  const std::vector<std::string> texts = {
      "",
      "0",
      "-0,33333333333333",
      "1,5e-007",
      "-1,2345678901234e-300",
      "1.5E+10",
      "+25",
      " ",
      Cp("Ёж №5"),
      std::string("a\0b", 3),
      std::string(1, '\xff'),
      everyByte,
      std::string(5000, '7'),
      std::string(1001, 'e') + "x",
  };
  UndoHistory history;
  int col = 1;
  for (const std::string& text : texts) grid.At(1, col++) = text;
  grid.At(0, 1) = everyByte;
  const std::vector<std::string> before = Snapshot();
  ASSERT_TRUE(Run(history, [&] {
    for (int c = 1; c < col; ++c) grid.At(2, c) = texts[texts.size() - c];
    ClearWorksheet(grid);
    for (int c = 1; c < col; ++c) grid.At(3, c) = texts[c - 1];
  }));
  const std::vector<std::string> after = Snapshot();
  ASSERT_TRUE(history.Undo(grid, WorksheetState));
  for (int c = 1; c < col; ++c) EXPECT_EQ(grid.At(1, c), texts[c - 1]) << c;
  EXPECT_TRUE(Snapshot() == before);
  ASSERT_TRUE(history.Redo(grid, WorksheetState));
  EXPECT_TRUE(Snapshot() == after);
  for (const std::string& text : texts) {
    ASSERT_TRUE(Type(history, 7, 7, text + "!"));
    ASSERT_TRUE(Type(history, 7, 7, text));
    ASSERT_TRUE(history.Undo(grid, WorksheetState));
    EXPECT_EQ(grid.At(7, 7), text + "!");
    ASSERT_TRUE(history.Redo(grid, WorksheetState));
    EXPECT_EQ(grid.At(7, 7), text);
  }
}

// Changes scattered over many rows, texts of odd and even packed lengths, cells that change
// back and cells that stay: the rows are compared by one thread or shared among several, and
// either way the step is the same and leads back byte for byte.
TEST_F(UndoHistoryTest, ScatteredChangesByAnyNumberOfThreads) {
  const std::vector<std::string> texts = {"", "7", "-0,5", "1e5", Cp("Ж"), "x1", "12,34"};
  auto textOf = [&](int r, int c, int stage) {
    return texts[static_cast<std::size_t>(r * 7 + c * 3 + stage) % texts.size()];
  };
  auto fill = [&](int stage) {
    for (int r = 0; r < grid.RowCount(); r += 1 + r % 5) {
      for (int c = r % 4; c < grid.ColCount(); c += 2 + c % 3) grid.At(r, c) = textOf(r, c, stage);
    }
  };
  std::vector<std::size_t> bytes;
  for (const unsigned workers : {0u, 3u}) {
    WorkerPool pool(workers);
    UndoHistory history(UndoHistory::kDefaultByteLimit, pool);
    ClearWorksheet(grid);
    fill(0);
    const std::string before = Flat();
    ASSERT_TRUE(Run(history, [&] { fill(1); }));
    const std::string once = Flat();
    ASSERT_TRUE(Run(history, [&] { fill(2); }));
    const std::string twice = Flat();
    bytes.push_back(history.ByteCount());
    ASSERT_TRUE(history.Undo(grid, WorksheetState));
    EXPECT_TRUE(Flat() == once) << workers;
    ASSERT_TRUE(history.Undo(grid, WorksheetState));
    EXPECT_TRUE(Flat() == before) << workers;
    ASSERT_TRUE(history.Redo(grid, WorksheetState));
    ASSERT_TRUE(history.Redo(grid, WorksheetState));
    EXPECT_TRUE(Flat() == twice) << workers;
  }
  EXPECT_EQ(bytes[0], bytes[1]);
}

// Full-size steps: every data cell rewritten with texts as a solve writes them, 14 significant
// digits in fixed and scientific form, a different text in every cell at every step.
class FullSizeUndoTest : public UndoHistoryTest {
 protected:
  void SetUp() override {
    UndoHistoryTest::SetUp();
    for (int i = 0; i < 4099; ++i) {
      const double magnitude = std::pow(10.0, i % 37 - 18);
      const double value = (1.0 + i * 0.7071067811865476) * magnitude * (i % 2 ? -1 : 1);
      pool_.push_back(FormatNumber(value, 14));
    }
  }
  const std::string& Text(int stage, int col, int row) const {
    return pool_[static_cast<std::size_t>(row * 514 + col + stage * 1009) % pool_.size()];
  }
  void Fill(int stage) {
    for (int r = 1; r <= 512; ++r) {
      for (int c = 1; c <= 513; ++c) grid.At(r, c) = Text(stage, c, r);
    }
  }
  // The data cells hold the texts of this stage.
  bool Holds(int stage) const {
    for (int r = 1; r <= 512; ++r) {
      for (int c = 1; c <= 513; ++c) {
        if (grid.At(r, c) != Text(stage, c, r)) return false;
      }
    }
    return true;
  }
  // Twenty full-size commands after a stage 0 that is no step.
  void RunTwenty(UndoHistory& history) {
    Fill(0);
    for (int stage = 1; stage <= 20; ++stage) {
      ASSERT_TRUE(Run(history, [&] { Fill(stage); }));
      ASSERT_LE(history.ByteCount(), history.ByteLimit());
    }
  }

  std::vector<std::string> pool_;
};

TEST_F(FullSizeUndoTest, TwentySolvesFitTheLimit) {
  std::size_t longest = 0;
  for (const std::string& text : pool_) longest = std::max(longest, text.size());
  ASSERT_GE(longest, 20u);
  UndoHistory history;
  RunTwenty(history);
  EXPECT_EQ(history.UndoCount(), 20u);
  RecordProperty("bytes", std::to_string(history.ByteCount()));
  EXPECT_LE(history.ByteCount(), UndoHistory::kDefaultByteLimit);
  const std::vector<std::string> last = Snapshot();
  for (int stage = 19; stage >= 0; --stage) {
    ASSERT_TRUE(history.Undo(grid, WorksheetState));
    ASSERT_TRUE(Holds(stage)) << stage;
    ASSERT_LE(history.ByteCount(), UndoHistory::kDefaultByteLimit);
  }
  EXPECT_FALSE(history.Undo(grid, WorksheetState));
  for (int stage = 1; stage <= 20; ++stage) ASSERT_TRUE(history.Redo(grid, WorksheetState));
  EXPECT_TRUE(Snapshot() == last);
}

// Beyond the limit the oldest steps go; those that stay still lead back step by step.
TEST_F(FullSizeUndoTest, BeyondTheLimitTheOldestGo) {
  UndoHistory history(std::size_t{12} << 20);
  RunTwenty(history);
  const std::size_t kept = history.UndoCount();
  EXPECT_GE(kept, 2u);
  EXPECT_LT(kept, 20u);
  for (std::size_t k = 1; k <= kept; ++k) {
    ASSERT_TRUE(history.Undo(grid, WorksheetState));
    ASSERT_TRUE(Holds(static_cast<int>(20 - k))) << k;
    ASSERT_LE(history.ByteCount(), history.ByteLimit());
  }
  EXPECT_FALSE(history.Undo(grid, WorksheetState));
}

// The newest step stays however large it is, so the last change can always be taken back.
TEST_F(FullSizeUndoTest, TheNewestStepStaysBeyondTheLimit) {
  UndoHistory history(1000);
  Fill(0);
  ASSERT_TRUE(Run(history, [&] { Fill(1); }));
  ASSERT_TRUE(Run(history, [&] { Fill(2); }));
  EXPECT_EQ(history.UndoCount(), 1u);
  EXPECT_GT(history.ByteCount(), history.ByteLimit());
  ASSERT_TRUE(history.Undo(grid, WorksheetState));
  EXPECT_TRUE(Holds(1));
  ASSERT_TRUE(history.Redo(grid, WorksheetState));
  EXPECT_TRUE(Holds(2));
}

// Undone steps count as well: an undo that makes its step larger drops the step farthest away.
TEST_F(UndoHistoryTest, UndoneStepsCountTowardTheLimit) {
  const std::string wide(4000, '5');
  UndoHistory probe;
  ASSERT_TRUE(Type(probe, 1, 1, wide));
  ASSERT_TRUE(probe.Undo(grid, WorksheetState));
  const std::size_t wideStep = probe.ByteCount();

  UndoHistory history(2 * wideStep + wideStep / 2);
  for (int c = 1; c <= 3; ++c) ASSERT_TRUE(Type(history, 1, c, wide));
  EXPECT_EQ(history.UndoCount(), 3u);
  for (int c = 3; c >= 1; --c) ASSERT_TRUE(history.Undo(grid, WorksheetState));
  EXPECT_LE(history.ByteCount(), history.ByteLimit());
  EXPECT_EQ(history.RedoCount(), 2u);
  EXPECT_EQ(RowTexts(1, 3), (std::vector<std::string>{"", "", ""}));
  while (history.Redo(grid, WorksheetState)) {
  }
  EXPECT_EQ(RowTexts(1, 3), (std::vector<std::string>{wide, wide, ""}));
}

// A real solve of the full grid, its undo byte for byte.
TEST_F(UndoHistoryTest, FullSizeSolve) {
  std::string block;
  unsigned seed = 12345;
  for (int r = 0; r < 512; ++r) {
    for (int c = 0; c < 513; ++c) {
      seed = seed * 1103515245u + 12345u;
      block += IntToText(static_cast<int>(seed >> 16) % 199 - 99);
      block += c < 512 ? "\t" : "\r\n";
    }
  }
  Clip(block);
  UndoHistory history;
  ASSERT_TRUE(Run(history, [&] { PasteFromClipboard(grid); }));
  const Stage pasted{Snapshot(), Fields()};
  ASSERT_TRUE(Run(history, [&] { SolveSystem(grid, false); }));
  const Stage solved{Snapshot(), Fields()};
  ASSERT_NE(grid.At(1, 513), pasted.cells[514 + 513]);
  RecordProperty("bytes", std::to_string(history.ByteCount()));
  ASSERT_TRUE(history.Undo(grid, WorksheetState));
  EXPECT_TRUE(Snapshot() == pasted.cells);
  EXPECT_TRUE(Fields() == pasted.fields);
  ASSERT_TRUE(history.Redo(grid, WorksheetState));
  EXPECT_TRUE(Snapshot() == solved.cells);
  EXPECT_TRUE(Fields() == solved.fields);
}

}  // namespace
