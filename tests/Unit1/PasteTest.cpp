/*
 * Pastes clipboard texts into a worksheet that already holds data, then checks the scanning
 * functions behind the paste on their own. One table of cases feeds both halves: the fixture test
 * pastes each text and compares the grid, the shared WorksheetState and the cell to show, while a
 * plain test runs the scanners over the same bytes. Refused texts must leave everything as it was,
 * and accepted ones must replace the old contents entirely. The random tests compare results
 * across window sizes and with the standard library's search, using fixed seeds so that a failure
 * repeats on the next run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Preobrazovaniechisel/NumberChars.h"
#include "Unit1/Paste.h"
#include "Unit1/PasteRules.h"
#include "Unit1/PasteScan.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "platform/Exception.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace std::string_literals;
using Cells = std::vector<std::vector<std::string>>;
using Content = platform::MemoryClipboard::Content;

// clipboardDecimal before every paste: a value no paste writes, so "kept" shows.
constexpr char kKept = '#';

// A block of rows x cols numbers "r,c" (one decimal comma each), each row ended by rowSep.
std::string Block(int rows, int cols, const std::string& colSep, const std::string& rowSep) {
  // Block(2, 2, "\t", "\n") gives "1,1\t1,2\n2,1\t2,2\n".
  std::string text;
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      // The separator goes before each column but the first, so no row ends with a column
      // separator.
      if (c > 1) text += colSep;
      text += std::to_string(r) + "," + std::to_string(c);
    }
    // The last row is ended too, so Block(512, 3, ...) + "1\t2\t3" has a 513th row that no
    // separator follows.
    text += rowSep;
  }
  return text;
}

// The cells a paste of Block with the same sizes must give. Both functions build the "r,c" text on
// their own, so a change of the number format has to be made in both.
Cells BlockCells(int rows, int cols) {
  Cells cells(rows);
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c)
      cells[r - 1].push_back(std::to_string(r) + "," + std::to_string(c));
  }
  return cells;
}

// A count of zero gives an empty text. Repeat("4\n", 600) makes 600 rows of one number, which puts
// a ragged row and too many rows into one text.
std::string Repeat(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// The table fills these fields by position, so a new field belongs at the end, with a default. A
// refused case can stop after message, because the fields that follow are compared only after a
// successful paste.
struct PasteCase {
  std::string name;
  // Texts with a NUL inside are written with the s suffix, since a plain literal would be cut at
  // its first NUL on conversion to std::string.
  std::string bytes;
  std::string message;  // UTF-8; empty when the paste succeeds
  // One inner vector for each grid row below the header. An accepted case needs at least one row,
  // because the tests take the column count from cells[0].
  Cells cells = {};
  // The whole text between the last number of a row and the first of the next. With a trailing
  // column separator in each row it is therefore "\t\r\n" and not "\r\n".
  std::string rowSep = {};
  std::string colSep = {};
  // Stays kKept when the numbers hold no decimal character. With both kinds in one text, the first
  // one met counts: "1 2,5 3.5" expects a comma.
  char decimal = kKept;
  // Tells an empty text apart from an empty clipboard: both have no bytes, but each has its own
  // message.
  Content content = Content::kText;
  std::vector<std::string> header = {};  // the labels of a header read with the block
  // True when the labels read are not in rising order, as with X2, X1, X3.
  bool permuted = false;
};

// Builds the table anew at each call. The cases meet the limits of 512 rows and 513 columns from
// both sides: the full grid is accepted, while 513 rows or 514 columns are refused. A few texts
// break two rules at once and so fix which message wins.
std::vector<PasteCase> PasteCases() {
  const std::string kOneRow = "Буфер обмена содержит только одну строку чисел";
  const std::string kThreeCols = "Буфер обмена должен содержать не менее 3 столбцов";
  const auto ragged = [](int line, const char* numbers, int first) {
    return "Буфер обмена, строка текста " + std::to_string(line) + ": " + numbers +
           ", а в первой " + std::to_string(first);
  };
  return {
      // The clipboard's formats.
      {"empty clipboard",
       "",
       "Буфер обмена ничего не содержит",
       {},
       {},
       {},
       kKept,
       Content::kEmpty},
      {"picture only",
       "",
       "Формат буфера обмена должен быть текстовый",
       {},
       {},
       {},
       kKept,
       Content::kPicture},
      // The first row.
      {"empty text", "", "Буфер обмена не содержит чисел"},
      {"text without digits", "Alpha\tBeta\r\n", "Буфер обмена не содержит чисел"},
      {"NUL before the numbers ends the text",
       "\0"
       "1 2 3\n4 5 6\n"s,
       "Буфер обмена не содержит чисел"},
      {"one number", "abc 42 def", "Буфер обмена содержит только одно число"},
      {"one row", "1\t2\t3\r\n", kOneRow},
      {"one column falls into the first row", "1\r\n2\r\n3\r\n", kOneRow},
      {"first row too long but alone", Block(1, 600, "\t", "\r\n"), kOneRow},
      {"two columns", "1\t2\r\n3\t4\r\n", kThreeCols},
      {"any run of blanks separates",
       "1 2  3\n4 5 6\n",
       {},
       {{"1", "2", "3"}, {"4", "5", "6"}},
       "\n",
       " "},
      {"a plus before a one-byte number is a sign",
       "1\t+2\t3\r\n4\t5\t6\r\n",
       {},
       {{"1", "2", "3"}, {"4", "5", "6"}},
       "\r\n",
       "\t"},
      {"only pluses before the second number", "1+23 4 5\n6 7 8\n",
       "Буфер обмена содержит непонятный разделитель столбцов"},
      {"only pluses later in the first row", "1 2+34 5\n6 7 8\n",
       "Буфер обмена содержит непонятный разделитель строк"},
      {"514 columns", Block(2, 514, "\t", "\r\n"),
       "Буфер обмена должен содержать не более 513 столбцов"},
      // The row count.
      {"513 rows", Block(513, 3, "\t", "\r\n"), "Буфер обмена должен содержать не более 512 строк"},
      {"513 rows, the last without a row separator", Block(512, 3, "\t", "\r\n") + "1\t2\t3",
       "Буфер обмена должен содержать не более 512 строк"},
      {"a ragged row comes before the row limit", "1 2 3\n" + Repeat("4\n", 600),
       ragged(2, "1 число", 3)},
      {"empty line at the end",
       "1\t2\t3\r\n4\t5\t6\r\n\r\n",
       {},
       {{"1", "2", "3"}, {"4", "5", "6"}},
       "\r\n",
       "\t"},
      {"short second row", "1\t2\t3\r\n4\t5\r\n", ragged(2, "2 числа", 3)},
      {"ends after the first number of row 2", "1\t2\t3\r\n4", ragged(2, "1 число", 3)},
      {"ends after a row-2 number as long as the row separator", "1\t2\t3\r\n45",
       ragged(2, "1 число", 3)},
      {"last row short, without a row separator", "1 2 3\n4 5 6\n7", ragged(3, "1 число", 3)},
      // Accepted blocks.
      {"spreadsheet block",
       "2\t1\t5\r\n1\t-1,5\t0,5\r\n",
       {},
       {{"2", "1", "5"}, {"1", "-1,5", "0,5"}},
       "\r\n",
       "\t",
       ','},
      {"editor lines, the last without a line break",
       "1.5 2 3\n4 5 6\n7 8 9",
       {},
       {{"1.5", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}},
       "\n",
       " ",
       '.'},
      {"two lines, the last without a line break",
       "1 2 3\n4 5 6",
       {},
       {{"1", "2", "3"}, {"4", "5", "6"}},
       "\n",
       " "},
      {"trailing text without digits adds no row",
       "1 2 3\n4 5 6\nEnd",
       {},
       {{"1", "2", "3"}, {"4", "5", "6"}},
       "\n",
       " "},
      {"ragged rows with the right total", "1\t2\t3\r\n4\t5\r\n6\t7\t8\t9\r\n",
       ragged(2, "2 числа", 3)},
      {"trailing column separator",
       "1\t2\t3\t\r\n4\t5\t6\t\r\n",
       {},
       {{"1", "2", "3"}, {"4", "5", "6"}},
       "\t\r\n",
       "\t"},
      {"plus before a longer number is dropped",
       "1\t+23\t45\r\n6\t7\t8\r\n",
       {},
       {{"1", "23", "45"}, {"6", "7", "8"}},
       "\r\n",
       "\t"},
      {"every plus before a longer number is dropped",
       "1 ++23 4\n5 6 7\n",
       {},
       {{"1", "23", "4"}, {"5", "6", "7"}},
       "\n",
       " "},
      {"titles without digits are ignored",
       "Alpha\tBeta\tGamma\r\n1\t2\t3\r\n4\t5\t6\r\n",
       {},
       {{"1", "2", "3"}, {"4", "5", "6"}},
       "\r\n",
       "\t"},
      {"a title line with digits is no row", "A1\tA2\tA3\r\n1\t2\t3\r\n", kOneRow},
      {"a lone minus is separator text",
       "1 - 2 - 3\n4 - 5 - 6\n",
       {},
       {{"1", "2", "3"}, {"4", "5", "6"}},
       "\n",
       " - "},
      {"runs of digits that are no number are not lost as separator text",
       "1,234.5 7 1,2,3 8 1,2,3 9\n4 1,2,3 5 1,2,3 6\n",
       "Буфер обмена, строка текста 1: запятая здесь и десятичный знак, и разделитель"},
      {"NUL ends the text",
       "1 2 3\n4 5 6\n\0 7 8 9\n"s,
       {},
       {{"1", "2", "3"}, {"4", "5", "6"}},
       "\n",
       " "},
      // Every number of the text is read, or the paste is refused.
      {"long second row", "1\t2\t3\r\n4\t5\t6\t7\r\n", ragged(2, "4 числа", 3)},
      {"long last row without a line break", "1 2 3\n4 5 6 7", ragged(2, "4 числа", 3)},
      {"a blank line inside the block", "1 2 3\n\n4 5 6\n7 8 10\n",
       "Буфер обмена, строка текста 2: пустая строка внутри блока"},
      {"a footer with a number", "1\t2\t3\r\n4\t5\t6\r\n\xC8\xF2\xEE\xE3\xEE\t21\r\n",
       "Буфер обмена, строка текста 3, поле 1: перед числом стоит «Итого»"},
      {"a short row is no place to start counting", "1\t2\t3\r\n4\r\n5\t6\t7\r\n",
       ragged(2, "1 число", 3)},
      {"a digit group with a plain space", "1\t1\t1 000\n2\t2\t2 000\n",
       "Буфер обмена, строка текста 1, поле 3: после числа стоит «000»"},
      {"a number not filled", "1 2 3\n4 5 6 7,5\n", ragged(2, "4 числа", 3)},
      {"numbers after a NUL are not the text's",
       "1 2 3\n4 5 6\n\0 7"s,
       {},
       {{"1", "2", "3"}, {"4", "5", "6"}},
       "\n",
       " "},
      // A header as Copy writes it is read with its block.
      {"permuted header",
       "X2\tX1\tX3\r\n1\t0\t2\r\n0\t1\t1\r\n",
       {},
       {{"1", "0", "2"}, {"0", "1", "1"}},
       "\r\n",
       "\t",
       kKept,
       Content::kText,
       {"X2", "X1", "X3"},
       true},
      {"header in order, from a spreadsheet without the last line break",
       "X1\tX2\tX3\tX4\n1\t0\t0\t2,5\n0\t1\t0\t1\n0\t0\t1\t3",
       {},
       {{"1", "0", "0", "2,5"}, {"0", "1", "0", "1"}, {"0", "0", "1", "3"}},
       "\n",
       "\t",
       ',',
       Content::kText,
       {"X1", "X2", "X3", "X4"},
       false},
      {"header with the trailing separator of its block",
       "X3;X1;X2;\n5;6;7;\n8;9;10;\n",
       {},
       {{"5", "6", "7"}, {"8", "9", "10"}},
       ";\n",
       ";",
       kKept,
       Content::kText,
       {"X3", "X1", "X2"},
       true},
      {"header over a single row", "X2\tX1\tX3\r\n1\t0\t2\r\n", kOneRow},
      {"header over a block too short", "X2\tX1\tX3\r\n1\t0\t2\r\n0\t1\r\n",
       ragged(3, "2 числа", 3)},
      {"two labels over two columns", "X2\tX1\r\n1\t0\r\n0\t1\r\n", kThreeCols},
      // Any other title line is read by its X labels.
      {"labels over the unknowns only",
       "X1\tX2\tX3\r\n1\t0\t2\t4\r\n0\t1\t1\t5\r\n",
       {},
       {{"1", "0", "2", "4"}, {"0", "1", "1", "5"}},
       "\r\n",
       "\t",
       kKept,
       Content::kText,
       {"X1", "X2", "X3", "X4"},
       false},
      {"a repeated label is refused", "X1\tX1\tX3\r\n1\t0\t2\r\n0\t1\t1\r\n",
       "Буфер обмена, строка текста 1: в заголовке «X1» повторяется"},
      {"labels separated unlike the block",
       "X1 X2 X3\r\n1\t0\t2\r\n0\t1\t1\r\n",
       {},
       {{"1", "0", "2"}, {"0", "1", "1"}},
       "\r\n",
       "\t",
       kKept,
       Content::kText,
       {"X1", "X2", "X3"},
       false},
      {"a label with a leading zero",
       "X01\tX2\tX3\r\n1\t0\t2\r\n0\t1\t1\r\n",
       {},
       {{"1", "0", "2"}, {"0", "1", "1"}},
       "\r\n",
       "\t",
       kKept,
       Content::kText,
       {"X1", "X2", "X3"},
       false},
      {"labels not at the start",
       " X2\tX1\tX3\r\n1\t0\t2\r\n0\t1\t1\r\n",
       {},
       {{"1", "0", "2"}, {"0", "1", "1"}},
       "\r\n",
       "\t",
       kKept,
       Content::kText,
       {"X2", "X1", "X3"},
       true},
      // The decimal character.
      {"comma first",
       "1 2,5 3.5\n4 5 6\n",
       {},
       {{"1", "2,5", "3.5"}, {"4", "5", "6"}},
       "\n",
       " ",
       ','},
      {"point first",
       "1 2.5 3,5\n4 5 6\n",
       {},
       {{"1", "2.5", "3,5"}, {"4", "5", "6"}},
       "\n",
       " ",
       '.'},
      {"integers keep the decimal character",
       "1 2 3\n4 5 6\n",
       {},
       {{"1", "2", "3"}, {"4", "5", "6"}},
       "\n",
       " "},
      {"exponent with a plus sign",
       "1,23E+05\t2\t3\r\n4\t1e-5\t6\r\n",
       {},
       {{"1,23E+05", "2", "3"}, {"4", "1e-5", "6"}},
       "\r\n",
       "\t",
       ','},
      {"full grid", Block(512, 513, "\t", "\r\n"), {}, BlockCells(512, 513), "\r\n", "\t", ','},
  };
}

// Every paste starts from the same worksheet in use, so both outcomes show: a refused paste has
// something to keep, and an accepted one has something to clear away.
class PasteCommand : public WorksheetTest {
 protected:
  // A worksheet in use: cells, a permuted header and a layout of its own.
  void SetUp() override {
    // The test framework calls only this override, so the base class has to be set up from here,
    // before Reset writes to the grid.
    WorksheetTest::SetUp();
    Reset();
  }

  // Also called before each row of the table, because all rows run inside one test and SetUp runs
  // only once for it.
  void Reset() {
    ClearWorksheet(grid);
    SetRow(1, {"9", "8", "7", "6"});
    SetRow(2, {"5", "4", "3", "2"});
    // A cell far outside the 2 x 4 extent. After a small paste it must be empty, which shows that
    // the whole grid is cleared and not just the cells in use.
    grid.At(512, 513) = "far";
    grid.At(0, 1) = "X2";
    grid.At(0, 2) = "X1";
    // Agrees with the X2, X1 header just written. Most accepted cases expect false, so a paste
    // that forgets to set the flag is noticed.
    WorksheetState.variablesPermuted = true;
    WorksheetState.usedRows = 2;
    WorksheetState.usedCols = 4;
    // Of the accepted cases only the one with semicolons expects these same separators, so in the
    // others a value left over cannot pass for a new one.
    WorksheetState.rowSeparator = ";\n";
    WorksheetState.colSeparator = ";";
    WorksheetState.clipboardDecimal = kKept;
  }

  // Exactly one branch runs for each content. The bytes matter only for kText; the empty and
  // picture cases never put theirs on the clipboard.
  void Load(const PasteCase& row) {
    auto& clipboard = platform_.clipboard;
    if (row.content == Content::kEmpty) clipboard.SetEmpty();
    if (row.content == Content::kPicture) clipboard.SetPicture();
    if (row.content == Content::kText) clipboard.SetBytes(row.bytes);
  }

  // Every cell: the header given, then labels up to X513, numbering 1 to 512, the cells given
  // and nothing else.
  void ExpectGrid(const Cells& cells, const std::vector<std::string>& header) {
    // All wrong cells are counted but only the first is described, since a paste gone wrong could
    // otherwise report hundreds of thousands of cells.
    int mismatches = 0;
    for (int r = 0; r < grid.RowCount(); ++r) {
      for (int c = 0; c < grid.ColCount(); ++c) {
        std::string expected;
        if (r == 0 && c > 0) {
          // Column 0 holds the row numbers, so label c is at header[c - 1]. After a header of X3,
          // X1, X2 the fourth column is expected to read "X4" again.
          expected = c <= static_cast<int>(header.size()) ? header[c - 1] : "X" + std::to_string(c);
        }
        // The corner cell (0, 0) meets none of the conditions and is expected to be empty.
        if (c == 0 && r > 0) expected = std::to_string(r);
        // The row bound is tested before the column bound, because cells[r - 1] exists only when
        // the first test holds.
        if (r > 0 && c > 0 && r <= static_cast<int>(cells.size()) &&
            c <= static_cast<int>(cells[r - 1].size())) {
          expected = cells[r - 1][c - 1];
        }
        // The increment runs only for a differing cell, as && skips it otherwise, so mismatches is
        // the exact count and the second condition is true once.
        if (grid.At(r, c) != expected && mismatches++ == 0) {
          ADD_FAILURE() << "cell (" << r << ", " << c << ") is \"" << grid.At(r, c)
                        << "\", expected \"" << expected << "\"";
        }
      }
    }
    EXPECT_EQ(mismatches, 0);
  }
};

TEST_F(PasteCommand, Cases) {
  for (const PasteCase& row : PasteCases()) {
    SCOPED_TRACE(row.name);
    Reset();
    Load(row);
    // Taken after Reset and Load, so that it holds exactly what the paste is about to meet.
    const auto before = Snapshot();
    const auto clipboardBefore = platform_.clipboard.bytes;
    // Drops a request left by the row before; otherwise the checks below could see that one
    // instead of this paste's.
    grid.TakeCellToShow();
    PasteFromClipboard(grid);
    // The clipboard must be closed again whether the paste succeeds or is refused, and its bytes
    // must not change.
    EXPECT_EQ(platform_.clipboard.openCount, 0);
    EXPECT_EQ(platform_.clipboard.bytes, clipboardBefore);
    const auto& state = WorksheetState;
    if (!row.message.empty()) {
      ExpectOneBox("Ошибка", row.message);
      // Comparing inside EXPECT_TRUE keeps a failure from printing two whole grids.
      EXPECT_TRUE(Snapshot() == before) << "a failed paste changed the grid";
      EXPECT_TRUE(state.variablesPermuted);
      EXPECT_EQ(state.usedRows, 2u);
      EXPECT_EQ(state.usedCols, 4u);
      EXPECT_EQ(state.rowSeparator, ";\n");
      EXPECT_EQ(state.colSeparator, ";");
      EXPECT_EQ(state.clipboardDecimal, kKept);
      EXPECT_EQ(grid.TakeCellToShow(), std::nullopt);
      // The checks that follow would read row.cells[0], which a refused case does not have.
      continue;
    }
    ExpectNoBoxes();
    ExpectGrid(row.cells, row.header);
    EXPECT_EQ(state.variablesPermuted, row.permuted);
    // The extra parentheses keep the comma between the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(grid.TakeCellToShow(), (TStringGrid::CellToShow{1, 1}));
    EXPECT_EQ(state.usedRows, row.cells.size());
    EXPECT_EQ(state.usedCols, row.cells[0].size());
    EXPECT_EQ(state.rowSeparator, row.rowSep);
    EXPECT_EQ(state.colSeparator, row.colSep);
    EXPECT_EQ(state.clipboardDecimal, row.decimal);
  }
}

TEST_F(PasteCommand, ClipboardThatCannotBeOpened) {
  platform_.clipboard.SetBytes("1 2 3\n4 5 6\n");
  // The text itself is a good block, so the failed opening is the only reason left for the
  // exception.
  platform_.clipboard.failOpen = true;
  const auto before = Snapshot();
  EXPECT_THROW(PasteFromClipboard(grid), Exception);
  EXPECT_EQ(platform_.clipboard.openCount, 0);
  EXPECT_TRUE(Snapshot() == before);
  EXPECT_TRUE(WorksheetState.variablesPermuted);
  EXPECT_EQ(WorksheetState.rowSeparator, ";\n");
}

// Every scan of every text of the table on a heap copy of exactly the text's size, so that a
// sanitized build catches any byte read beyond the text.
TEST(PasteScan, ScansStayInsideTheText) {
  // A plain TEST has no fixture, so the platform and the number characters are set up here before
  // the first scan.
  platform::MemoryPlatform platform;
  InitNumberChars();
  for (const PasteCase& row : PasteCases()) {
    SCOPED_TRACE(row.name);
    // find returns npos, the largest size, when there is no NUL, and min then takes the full
    // length. "1 2 3\n4 5 6\n\0 7" is cut to its first 12 bytes.
    const std::string_view bytes(row.bytes.data(),
                                 std::min(row.bytes.size(), row.bytes.find('\0')));
    // The array has no byte after the text. A std::string keeps a NUL there, and reading one byte
    // too far would go unnoticed.
    const auto copy = std::make_unique<char[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), copy.get());
    const std::string_view text(copy.get(), bytes.size());
    const FirstRow first = ScanFirstRow(text);
    // Stays 0 when the first row has a fault; the check at the end of the loop then rests on the
    // rules reader alone.
    std::size_t numbers = 0;
    if (first.fault == FirstRowFault::kNone) {
      // The row count times the columns of the first row is how many numbers are looked for: 2
      // rows of 3 columns ask for 6.
      numbers = FindNumberRows(text, CountRows(text, first, 512) * first.cols, first.cols).found;
    }
    // Windows this small cut even short texts into several pieces, so the ends of pieces are met
    // as well as the end of the text.
    for (std::size_t window = 8; window <= 9; ++window) {
      // Each search starts where the last number ended, and the loop stops when no further number
      // is found.
      for (auto n = FindNumberFrom(text, 0, window); n;
           n = FindNumberFrom(text, n->End(), window)) {
        EXPECT_LE(n->End(), text.size());
      }
    }
    // The texts the layout scan does not read are the rules reader's.
    const RulesReading read = ReadByRules(text, 512, 513);
    // An accepted text must be read in full by at least one of the two readers, so "1 2 3\n4 5
    // 6\n" needs 6 numbers from either. Cases with a header are left out of this count.
    if (row.message.empty() && row.header.empty()) {
      const std::size_t cells = row.cells.size() * row.cells[0].size();
      EXPECT_TRUE(numbers == cells || read.cells.size() == cells);
    }
  }
}

// The header's examples, checked as written there.
TEST(PasteScan, HeaderExamples) {
  platform::MemoryPlatform platform;
  InitNumberChars();
  // Returns the text of the first number at or after the given position, or "none" when there is
  // none.
  const auto at = [](std::string_view text, std::size_t from) {
    const auto number = FindNumberFrom(text, from);
    return number ? std::string(text.substr(number->start, number->length)) : "none";
  };
  EXPECT_EQ(at("ab 12 c", 0), "12");
  // Position 4 lies inside "12". The scan does not look back, so it takes the "2" as a number of
  // its own.
  EXPECT_EQ(at("ab 12 c", 4), "2");
  // Two decimal characters in one run make the whole run no number, and no part of it is returned.
  EXPECT_EQ(at("1,2,3", 0), "none");
  // Both numbers are dereferenced unchecked, so each text given here must contain two of them.
  const auto separator = [](std::string_view text) {
    const auto first = FindNumberFrom(text, 0);
    const auto next = FindNumberFrom(text, first->End());
    return std::string(SeparatorBefore(text, first->End(), *next));
  };
  EXPECT_EQ(separator("1\t+25"), "\t");
  // Before a one-digit number the plus stays in the separator, while before a longer one it is
  // dropped, as in the line above.
  EXPECT_EQ(separator("1\t+2"), "\t+");
  // Both pluses are dropped and nothing is left between the numbers. The table refuses such a text
  // for its column separator.
  EXPECT_EQ(separator("1++23"), "");
  const FirstRow row = ScanFirstRow("2\t1\t5\r\n1\t-1,5\t0,5\r\n");
  EXPECT_EQ(row.fault, FirstRowFault::kNone);
  EXPECT_EQ(row.cols, 3u);
  EXPECT_EQ(row.colSep, "\t");
  EXPECT_EQ(row.rowSep, "\r\n");
  // "2\t1\t5" fills bytes 0 to 4 and "\r\n" bytes 5 and 6, so the second row starts at 7.
  EXPECT_EQ(row.secondRowStart, 7u);
  const auto rows = [](std::string_view text) { return CountRows(text, ScanFirstRow(text), 512); };
  EXPECT_EQ(rows("1 2 3\n4 5 6\n"), 2u);
  EXPECT_EQ(rows("1 2 3\n4 5 6\n7 8 9"), 3u);
  EXPECT_EQ(rows("1 2 3\n4 5 6\nEnd"), 2u);
  // Three line breaks stand in this text and yet the count is 2, so the result is not simply the
  // number of row separators.
  EXPECT_EQ(rows("1\t2\t3\r\n4\r\n5\t6\t7\r\n"), 2u);
  // The text has four lines and the limit is 2. The result is 3, one above the limit, which is
  // enough for a caller to see that there are too many rows.
  EXPECT_EQ(CountRows("1 2 3\n4\n5\n6\n", ScanFirstRow("1 2 3\n4\n5\n6\n"), 2), 3u);
}

// A long text is scanned in pieces; the numbers found must be those of one scan of the whole.
TEST(PasteScan, PiecesFindTheSameNumbers) {
  platform::MemoryPlatform platform;
  InitNumberChars();
  std::mt19937 random(20240611);
  const std::string runChars = "0123456789-,.eE+";
  const std::string gapChars = " x\t";
  // Lists the start and length of every number found, so two scans are equal only if they agree on
  // place as well as on count.
  const auto tokens = [](std::string_view text, std::size_t window) {
    std::vector<std::pair<std::size_t, std::size_t>> found;
    for (auto n = FindNumberFrom(text, 0, window); n; n = FindNumberFrom(text, n->End(), window)) {
      found.emplace_back(n->start, n->length);
    }
    return found;
  };
  for (int trial = 0; trial < 3000; ++trial) {
    // Runs of at most 6 bytes between single gap bytes: a cut point within every 7 bytes.
    std::string text;
    // Zero pieces are possible too, so the empty text is among the trials.
    const int pieces = static_cast<int>(random() % 12);
    for (int i = 0; i < pieces; ++i) {
      // Six bytes and one gap byte make 7 at most, one less than the smallest window tried below.
      // Longer runs would break the comparison, because a run that does not fit the window is
      // passed over.
      const int length = 1 + static_cast<int>(random() % 6);
      for (int k = 0; k < length; ++k) text += runChars[random() % runChars.size()];
      text += gapChars[random() % gapChars.size()];
    }
    const auto whole = tokens(text, kScanWindow);
    for (std::size_t window = 8; window <= 24; ++window) {
      // The assertion ends the test at the first difference, and the message carries the window
      // and the text needed to repeat it.
      ASSERT_EQ(tokens(text, window), whole) << "window " << window << " text \"" << text << "\"";
    }
  }
  // A run longer than the window is passed over as a whole.
  EXPECT_EQ(tokens("1 1234567890123 5", 8),
            (std::vector<std::pair<std::size_t, std::size_t>>{{0, 1}, {16, 1}}));
}

// Counted with the standard library's search, which shares nothing with the one under test.
PatternCount ReferenceCount(std::string_view text, std::size_t from, std::string_view pattern,
                            std::uint64_t limit) {
  // With no occurrence the end stays at from, and the function under test has to report the same.
  PatternCount result{0, from};
  while (result.count < limit) {
    // Searching on from the end of the last hit means that occurrences do not overlap: "aa" is
    // found twice in "aaaa", not three times. The pattern must not be empty, as it would be found
    // at the same place until the limit is reached.
    const std::size_t hit = text.find(pattern, result.lastEnd);
    if (hit == std::string_view::npos) break;
    ++result.count;
    result.lastEnd = hit + pattern.size();
  }
  return result;
}

// Also in pieces of a few bytes, so that occurrences across the cuts between pieces are met.
TEST(PasteScan, CountOccurrencesAgreesWithTheStandardSearch) {
  std::mt19937 random(7);
  // With two or three letters, partial matches and repeats are frequent, which is where a search
  // can skip too far.
  const std::string alphabets[] = {"ab", "abc", "a\r\n"};
  // Several of these overlap themselves: after a mismatch late in "abab", its second "ab" may
  // already begin the next occurrence.
  const std::string fixedPatterns[] = {"a",      "aa",   "aaa",     "ab",     "aab",
                                       "aba",    "abab", "abaab",   "aabaab", "baaaa",
                                       "abcabc", "\r\n", "\r\n\r\n"};
  for (int trial = 0; trial < 20000; ++trial) {
    const std::string& alphabet = alphabets[trial % 3];
    std::string text;
    const int length = static_cast<int>(random() % 80);
    for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    std::string pattern;
    // Even trials cut the pattern out of the text, so it is certain to occur there, though perhaps
    // before from. The others may have no occurrence at all.
    if (trial % 2 == 0 && length > 0) {
      const std::size_t start = random() % text.size();
      // Near the end of the text substr returns fewer bytes than asked, but at least one, since
      // start is below the size.
      pattern = text.substr(start, 1 + random() % 12);
    } else if (trial % 4 == 1) {
      pattern = fixedPatterns[random() % std::size(fixedPatterns)];
    } else {
      const int m = 1 + static_cast<int>(random() % 8);
      for (int i = 0; i < m; ++i) pattern += alphabet[random() % alphabet.size()];
    }
    // from may equal the size of the text, so a search with nothing left to read is tried as well.
    const std::size_t from = text.empty() ? 0 : random() % (text.size() + 1);
    // Every fifth trial can stop at 1 to 3 occurrences. A text has at most 79 bytes, so 1000 is
    // never reached and acts as no limit.
    const std::uint64_t limit = trial % 5 == 0 ? 1 + random() % 3 : 1000;
    // The window never drops below the pattern's length, so one piece can always hold a whole
    // occurrence; at most 7 bytes more keep the cuts close together.
    const std::size_t window = trial % 3 == 0 ? pattern.size() + random() % 8 : kScanWindow;
    SCOPED_TRACE(testing::Message()
                 << "\"" << pattern << "\" in \"" << text << "\" window " << window);
    const PatternCount expected = ReferenceCount(text, from, pattern, limit);
    const PatternCount actual = CountOccurrences(text, from, pattern, limit, window);
    ASSERT_EQ(actual.count, expected.count);
    // The end is compared as well, since an equal count could hide a wrong last occurrence.
    ASSERT_EQ(actual.lastEnd, expected.lastEnd);
  }
}

}  // namespace
