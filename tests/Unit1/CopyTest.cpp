#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Unit1/Copy.h"
#include "Unit1/Unit1.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "platform/Application.h"
#include "platform/Cp1251.h"
#include "platform/Exception.h"
#include "platform/WorkerPool.h"
#include "tests/support/TestSupport.h"

namespace {

using Cells = std::vector<std::vector<std::string>>;

// clipboardDecimal as start-up leaves it: the locale's own.
constexpr char kStartup = '\0';

// One copy with its settings and the bytes it must produce. The defaults describe a worksheet
// before any paste: the locale's decimal character, no header row, tab and CR LF as separators.
struct CopyCase {
  std::string name;
  std::string locale;
  Cells cells;                           // from grid row 1, column 1 on; "" leaves a cell empty
  std::string expected;                  // the clipboard's bytes afterwards
  char decimal = kStartup;               // clipboardDecimal
  bool permuted = false;                 // variablesPermuted
  std::vector<std::string> header = {};  // overrides the labels from column 1 on
  std::string colSep = "\t";
  std::string rowSep = "\r\n";
};

// The expected texts fix two rules. The extent is the unbroken run of filled cells along row 1 by
// the run down column 1, so {"1", "2", "", "4"} gives two columns, and the 4 is not copied. The
// decimal character is replaced in the joined text, not cell by cell: with a ',' locale, '.' as
// clipboard decimal and " , " between columns, the cells 1, 2,5 and 3 become "1 . 2.5 . 3".
std::vector<CopyCase> CopyCases() {
  const Cells system = {{"2", "0.25", "-1"}, {"1", "0.5", "3"}};
  // Same numbers as they read under a ',' locale; the copy works on cell text, so the cells must
  // already carry the locale's character.
  const Cells commaSystem = {{"2", "0,25", "-1"}, {"1", "0,5", "3"}};
  return {
      {"empty worksheet", ",", {}, ""},
      {"empty worksheet, '.' locale", ".", {}, "", ','},
      {"empty worksheet, header row", ",", {}, "X1\r\n", kStartup, true},
      {"empty worksheet, permuted header row",
       ".",
       {},
       "X3;\n",
       kStartup,
       true,
       {"X3", "X1"},
       "\t",
       ";\n"},
      {"before any paste, '.' locale", ".", system, "2\t0.25\t-1\r\n1\t0.5\t3\r\n"},
      {"before any paste, ',' locale", ",", commaSystem, "2\t0,25\t-1\r\n1\t0,5\t3\r\n"},
      {"after a ',' paste, '.' locale", ".", system, "2\t0,25\t-1\r\n1\t0,5\t3\r\n", ','},
      {"after a '.' paste, ',' locale", ",", commaSystem, "2\t0.25\t-1\r\n1\t0.5\t3\r\n", '.'},
      {"the other decimal character stays, '.' locale",
       ".",
       {{"1,5", "2.5", "3"}},
       "1,5\t2,5\t3\r\n",
       ','},
      {"the other decimal character stays, ',' locale",
       ",",
       {{"1,5", "2.5", "3"}},
       "1.5\t2.5\t3\r\n",
       '.'},
      {"a separator holding the locale's character changes",
       ",",
       {{"1", "2,5", "3"}},
       "1 . 2.5 . 3\r\n",
       '.',
       false,
       {},
       " , "},
      {"a separator holding the other character stays",
       ".",
       {{"1", "2.5", "3"}},
       "1 , 2,5 , 3\r\n",
       ',',
       false,
       {},
       " , "},
      {"nothing replaced when the characters agree",
       ",",
       {{"1", "2,5", "3.5"}},
       "1 , 2,5 , 3.5\r\n",
       ',',
       false,
       {},
       " , "},
      {"header row first, permuted labels",
       ",",
       commaSystem,
       "X2\tX1\tX3\r\n2\t0,25\t-1\r\n1\t0,5\t3\r\n",
       kStartup,
       true,
       {"X2", "X1"}},
      {"header row replaced too",
       ",",
       {{"1", "2", "3"}},
       "a.b\tX2\tX3\r\n1\t2\t3\r\n",
       '.',
       true,
       {"a,b"}},
      {"no header row unless permuted",
       ",",
       {{"1", "2", "3"}},
       "1\t2\t3\r\n",
       kStartup,
       false,
       {"X2", "X1"}},
      {"the extent stops at an empty cell of row 1",
       ",",
       {{"1", "2", "", "4"}, {"5", "6", "7", "8"}},
       "1\t2\r\n5\t6\r\n"},
      {"a longer second row is cut to row 1",
       ",",
       {{"1", "2", "3"}, {"4", "5", "6", "7"}},
       "1\t2\t3\r\n4\t5\t6\r\n"},
      {"the extent stops at an empty cell of column 1",
       ",",
       {{"1", "2", "3"}, {"4", "5", "6"}, {"", "8", "9"}, {"1", "1", "1"}},
       "1\t2\t3\r\n4\t5\t6\r\n"},
      {"empty cells inside the extent",
       ",",
       {{"1", "2", "3"}, {"4", "", "6"}},
       "1\t2\t3\r\n4\t\t6\r\n"},
      {"a blank cell counts as filled", ",", {{"1", " ", "3"}}, "1\t \t3\r\n"},
      {"separators of the last paste",
       ".",
       system,
       "2 0,25 -1\n1 0,5 3\n",
       ',',
       false,
       {},
       " ",
       "\n"},
  };
}

class CopyCommand : public WorksheetTest {
 protected:
  // Puts grid and state into the case's starting position. The locale comes first because start-up
  // takes clipboardDecimal from it; the case's own settings follow start-up, which would otherwise
  // overwrite them.
  void Load(const CopyCase& row) {
    UseLocale(row.locale);
    Unit1Initialization();
    // All cases share one grid, so cells and header labels of the previous case have to go before
    // this one's are written.
    ClearWorksheet(grid);
    auto& state = WorksheetState;
    if (row.decimal != kStartup) state.clipboardDecimal = row.decimal;
    state.variablesPermuted = row.permuted;
    state.colSeparator = row.colSep;
    state.rowSeparator = row.rowSep;
    // An extent left by an older command: the copy must scan afresh.
    state.usedRows = 7;
    state.usedCols = 9;
    for (std::size_t c = 0; c < row.header.size(); ++c) {
      grid.At(0, static_cast<int>(c) + 1) = row.header[c];
    }
    for (std::size_t r = 0; r < row.cells.size(); ++r) {
      for (std::size_t c = 0; c < row.cells[r].size(); ++c) {
        grid.At(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = row.cells[r][c];
      }
    }
    // Known old text shows that even an empty worksheet, whose expected text is "", replaces what
    // the clipboard held.
    platform_.clipboard.SetBytes("old contents");
  }
};

TEST_F(CopyCommand, Cases) {
  for (const CopyCase& row : CopyCases()) {
    SCOPED_TRACE(row.name);
    Load(row);
    const auto before = Snapshot();
    const char decimal = WorksheetState.clipboardDecimal;
    // An empty extent leaves the user's clipboard alone; the text it would have is kept.
    const bool empty = row.cells.empty();
    EXPECT_EQ(CopyToClipboard(grid), !empty);
    EXPECT_EQ(platform_.clipboard.content, platform::MemoryClipboard::Content::kText);
    EXPECT_EQ(platform_.clipboard.bytes, empty ? "old contents" : row.expected);
    EXPECT_EQ(WorksheetText(grid), row.expected);
    EXPECT_EQ(platform_.clipboard.openCount, 0);
    EXPECT_TRUE(Snapshot() == before) << "the copy changed the grid";
    const auto& state = WorksheetState;
    EXPECT_EQ(state.clipboardDecimal, decimal);
    EXPECT_EQ(state.variablesPermuted, row.permuted);
    EXPECT_EQ(state.colSeparator, row.colSep);
    EXPECT_EQ(state.rowSeparator, row.rowSep);
  }
}

// Here the stale extent is too small: trusting 1 row by 3 columns would give only "1\t2\t3\r\n".
// The scan finds 3 rows by 4 columns and stores them in the state, and the short third row is
// padded with empty cells to full width.
TEST_F(CopyCommand, ExtentIsScannedNow) {
  SetRow(1, {"1", "2", "3", "4"});
  SetRow(2, {"5", "6", "7", "8"});
  SetRow(3, {"9"});
  WorksheetState.usedRows = 1;
  WorksheetState.usedCols = 3;
  CopyToClipboard(grid);
  EXPECT_EQ(WorksheetState.usedRows, 3u);
  EXPECT_EQ(WorksheetState.usedCols, 4u);
  EXPECT_EQ(platform_.clipboard.bytes, "1\t2\t3\t4\r\n5\t6\t7\t8\r\n9\t\t\t\r\n");
}

// The failed open must surface as an exception before the old contents are emptied, with no open
// left pending.
TEST_F(CopyCommand, ClipboardThatCannotBeOpenedKeepsItsContents) {
  SetRow(1, {"1", "2", "3"});
  platform_.clipboard.SetBytes("old contents");
  platform_.clipboard.failOpen = true;
  const auto before = Snapshot();
  EXPECT_THROW(CopyToClipboard(grid), Exception);
  EXPECT_EQ(platform_.clipboard.bytes, "old contents");
  EXPECT_EQ(platform_.clipboard.openCount, 0);
  EXPECT_TRUE(Snapshot() == before);
}

// A worksheet large enough to be shared among threads comes out as the rows joined one after
// another would: every row in its place, the decimal character replaced, cut at the first NUL
// whichever thread wrote its row.
TEST_F(CopyCommand, RowsSharedAmongThreadsKeepTheirPlaces) {
  UseLocale(".");
  WorksheetState.clipboardDecimal = ',';
  WorksheetState.colSeparator = " ; ";
  WorksheetState.rowSeparator = "\r\n";
  constexpr int kRows = 512;
  constexpr int kCols = 100;
  std::string model;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c) {
      // Texts of every length from empty to long, so that no two rows have one size.
      const std::string text = (r * 7 + c) % 13 == 0
                                   ? ""
                                   : std::to_string(r * c) + ".5" + std::string((r + c) % 17, '0');
      grid.At(r, c) = text;
      if (c > 1) model += " ; ";
      model += text;
    }
    model += "\r\n";
  }
  // The replacement can run over the whole model because neither " ; " nor CR LF contains a point;
  // only cell text changes.
  for (char& ch : model) ch = ch == '.' ? ',' : ch;
  // The rectangle names columns before rows, left, top, right, bottom, with both ends included,
  // whereas At takes the row first.
  const TGridRect cells{1, 1, kCols, kRows};
  WorkerPool pool(6);
  WorkerPool alone(0);
  EXPECT_TRUE(CellsText(grid, cells, pool) == model);
  EXPECT_TRUE(CellsText(grid, cells, alone) == model);
  // NULs in two rows that different threads write: the text ends at the first.
  grid.At(300, 2) = std::string("7.\0.", 4);
  // This NUL is the first character of its cell, so the text ends right after the separator before
  // it. The one in row 300 comes later and must have no effect.
  grid.At(40, 5) = std::string("\0", 1);
  std::size_t at = 0;  // where row 40 begins, then its cell 5
  for (int r = 1; r < 40; ++r) at = model.find("\r\n", at) + 2;
  // Each of the four cells before it takes its own length plus 3 for " ; ". Grid lengths fit the
  // model, since replacing the decimal character keeps the length.
  for (int c = 1; c < 5; ++c) at += grid.At(40, c).size() + 3;
  const std::string expected = model.substr(0, at);
  EXPECT_TRUE(CellsText(grid, cells, pool) == expected);
  EXPECT_TRUE(CellsText(grid, cells, alone) == expected);
}

// Copy on an empty grid says so on the status line, with no box, and keeps the clipboard; the
// line goes with the next command's verdict.
TEST_F(CopyCommand, NothingToCopyKeepsTheClipboard) {
  Unit1Initialization();
  Application->CreateForm(frmTavrel);
  TfrmTavrel& form = *frmTavrel;
  platform_.clipboard.SetBytes("the user's own text");
  form.gdSistema->At(2, 1) = "5";  // outside the extent: cell (1, 1) is empty
  form.bnKopirovat->Click();
  ExpectNoBoxes();
  EXPECT_EQ(platform_.clipboard.bytes, "the user's own text");
  EXPECT_EQ(platform_.clipboard.openCount, 0);
  EXPECT_EQ(cp1251::ToUtf8(form.lbItog->Caption), "Нечего копировать: таблица пуста.");
  form.bnOchistit->Click();
  EXPECT_TRUE(form.lbItog->Caption.empty());
  Application->DestroyForms();
}

// A block from a spreadsheet with decimal commas, in a locale that writes points: solved and
// copied back, it comes out in the spreadsheet's own layout, ready to be pasted back.
TEST_F(CopyCommand, RoundTripThroughTheForm) {
  UseLocale(".");
  Unit1Initialization();
  Application->CreateForm(frmTavrel);
  TfrmTavrel& form = *frmTavrel;
  // The system x + y = 3,5 and x - y = 0,5 has the solution x = 2, y = 1,5, so the solved rows are
  // 1 0 2 and 0 1 1,5.
  platform_.clipboard.SetBytes("1\t1\t3,5\r\n1\t-1\t0,5\r\n");
  form.bnVstavit->Click();
  form.bnReshit->Click();
  form.bnKopirovat->Click();
  ExpectNoBoxes();
  const std::string copied = platform_.clipboard.bytes;
  EXPECT_EQ(copied.find('.'), std::string::npos) << copied;
  // Two rows of three tab-separated cells, each row ended by CR LF.
  std::vector<std::vector<std::string>> rows;
  std::size_t at = 0;
  // Only rows closed by CR LF are collected; at ends just past the last one, so any unterminated
  // rest shows up in the size check below.
  for (std::size_t end; (end = copied.find("\r\n", at)) != std::string::npos; at = end + 2) {
    rows.emplace_back();
    const std::string line = copied.substr(at, end - at);
    for (std::size_t start = 0;;) {
      const std::size_t tab = line.find('\t', start);
      // For the last cell tab is npos, and substr cuts the oversized count at the end of the line.
      // The cell is stored before the break, so a row has one cell more than it has tabs.
      rows.back().push_back(line.substr(start, tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
  }
  EXPECT_EQ(at, copied.size()) << "text after the last row separator: " << copied;
  // These checks stop the test before the indexing below could run outside the vectors.
  ASSERT_EQ(rows.size(), 2u) << copied;
  ASSERT_EQ(rows[0].size(), 3u);
  ASSERT_EQ(rows[1].size(), 3u);
  EXPECT_EQ(rows[0][0], "1");
  EXPECT_EQ(rows[0][2], "2");
  EXPECT_EQ(rows[1][1], "1");
  EXPECT_EQ(rows[1][2], "1,5");
  // Pasted back, the text reads as the same block with its decimal comma.
  form.bnVstavit->Click();
  ExpectNoBoxes();
  EXPECT_EQ(WorksheetState.usedRows, 2u);
  EXPECT_EQ(WorksheetState.usedCols, 3u);
  EXPECT_EQ(WorksheetState.clipboardDecimal, ',');
  // The cell keeps the comma as pasted although the locale writes points.
  EXPECT_EQ(form.gdSistema->At(2, 3), "1,5");
  Application->DestroyForms();
}

}  // namespace
