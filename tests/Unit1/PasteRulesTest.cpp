// The texts that the layout scan alone would misread, pasted in both locales: each gives the
// system the user meant, or a refusal that says where and what.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Unit1/Copy.h"
#include "Unit1/Paste.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "platform/Cp1251.h"
#include "tests/support/TestSupport.h"

namespace {

using Cells = std::vector<std::vector<std::string>>;

// One paste and its expected outcome. The cases fill the fields by position, so a new field
// belongs at the end, with a default; put in the middle, it would shift the values after it. A
// refusal can stop after message, while a successful paste writes {} there and goes on with the
// cells.
struct RuleCase {
  const char* name;
  // Converted to the program's inner coding before it reaches the clipboard. Some of the
  // characters, such as U+2012 and U+2015, do not exist in Windows-1251, and their refusals name
  // them by code point.
  std::string utf8;     // the clipboard's text as the user's program put it
  std::string message;  // the refusal, UTF-8; empty when the paste reads cells
  // The whole system as the grid should show it. Its size gives the expected usedRows and its
  // first row usedCols, so it must not be empty when message is. The texts keep the decimal
  // character of the clipboard but lose plus signs and digit grouping: 1,234.5 becomes 1234.5.
  Cells cells = {};
  // The separator the paste should store, in UTF-8. When the gaps differ, the one between the
  // first two numbers is expected: "1 \t 2  3" gives " \t ".
  std::string colSep = {};
  // Compared without conversion, unlike colSep, so a case should keep to ASCII here.
  std::string rowSep = "\n";
  // When this is empty the label row is not compared at all. Labels typed in lower case or in
  // Cyrillic are expected back in the X1 form, and a last column titled b gets the label still
  // free, X3 after X1 and X2.
  std::vector<std::string> header = {};  // labels when a title line sets them
  // Compared after every successful paste, so leaving it empty demands that there be no note.
  std::string note = {};                 // the status line after the paste, UTF-8
  char quote = '\0';
};

// Builds the start of a refusal that names a place. Lines and fields count from 1, and the line is
// that of the whole text, titles included. A field is counted along its line even when several
// rows share it: in "1 2 3 | 4 5 (6) |" the 6 is field 6, and a word in front makes it field 7.
std::string At(int line, int field) {
  return "Буфер обмена, строка текста " + std::to_string(line) + ", поле " + std::to_string(field) +
         ": ";
}

// Builds the refusal for something that stands between two numbers and is not the column
// separator. The field is that of the number after it: in "4 5 (6)" the bracket is reported at
// field 3. sep is the separator as the message words it, a name such as «пробел» or the character
// in quotes.
std::string Between(int line, int field, const std::string& what, const std::string& sep) {
  return At(line, field) + "между числами стоит «" + what + "», а разделитель столбцов — " + sep;
}

const Cells k123 = {{"1", "2", "3"}, {"4", "5", "6"}};
const Cells kMinus6 = {{"1", "2", "3"}, {"4", "5", "-6"}};

// Each entry either names a refusal or lists the cells, never both. Texts with two possible
// readings are refused and not guessed at: 1,234,567 may be one grouped number or three values,
// while 1,234.5 has only one reading because the point settles what the comma is.
std::vector<RuleCase> RuleCases() {
  // An empty field between tabs or semicolons reads as 0 and is counted in the note, unless its
  // column is empty in every row. In "\t1\t\t3" over "\t4\t5\t" the first column is dropped,
  // leaving 1 0 3 and 4 5 0: two zeros, the first in row 1, column 2 as counted after the drop.
  // With "\t1\t2" over "1\t1\t3" the first column holds a number in row 2, so it stays and its
  // blank becomes 0.
  return {
      // Signs.
      {"en dash before digits is a minus", "1 2 3\n4 5 \u20136\n", {}, kMinus6, " "},
      {"hyphen before digits is a minus", "1 2 3\n4 5 \u20106\n", {}, kMinus6, " "},
      {"minus sign", "1\t2\t3\n4\t5\t\u22126\n", {}, kMinus6, "\t"},
      {"em dash is no value", "1\t2\t3\n4\t\u2014\t6\n",
       At(2, 2) + "стоит прочерк «—»: это не число и не минус"},
      {"figure dash", "1 2 3\n4 \u20125 6\n",
       At(2, 2) + "стоит прочерк «U+2012»: это не число и не минус"},
      {"horizontal bar", "1;2;3\n4;\u2015;6\n",
       At(2, 2) + "стоит прочерк «U+2015»: это не число и не минус"},
      {"plus before any digits is dropped", "1\t+2\t3\n+4\t5\t+6\n", {}, k123, "\t"},
      // Between numbers.
      {"parenthesis", "1 2 3\n4 5 (6)\n", Between(2, 3, "(", "пробел")},
      {"lone minus between", "1 2 3\n4 5 - 6\n", Between(2, 3, "-", "пробел")},
      {"dollar", "1 2 3\n4 5 $6\n", Between(2, 3, "$", "пробел")},
      {"letter glued", "1 2 3\n4 5 Z6\n", Between(2, 3, "Z", "пробел")},
      {"word", "1 2 3\n4 5 abc 6\n", Between(2, 3, "abc", "пробел")},
      {"percent after", "1 2 3\n4 5 6%\n", At(2, 3) + "после числа стоит «%»"},
      {"junk in a tab block", "1\t2\t3\n4\t(5\t6\n", Between(2, 2, "(", "табуляция")},
      {"junk in a semicolon block", "1;2;3\n4;5 x;6\n", At(2, 2) + "после числа стоит «x»"},
      {"tabs and spaces mixed are blanks", "1 \t 2  3\n4\t5 6\n", {}, k123, " \t "},
      {"ragged rows", "1 2 3\n4 5\n6 7 8 9\n",
       "Буфер обмена, строка текста 2: 2 числа, а в первой 3"},
      {"a row too long", "1;2;3\n4;5;6;7\n",
       "Буфер обмена, строка текста 2: 4 числа, а в первой 3"},
      // Title lines.
      {"lower-case labels set the order",
       "x2 x1 x3\n1 2 3\n4 5 6\n",
       {},
       k123,
       " ",
       "\n",
       {"X2", "X1", "X3"}},
      {"Cyrillic labels",
       "Х3\tх1\tХ2\n1\t2\t3\n4\t5\t6\n",
       {},
       k123,
       "\t",
       "\n",
       {"X3", "X1", "X2"}},
      {"labels over the unknowns only",
       "X1\tX2\tb\n1\t2\t3\n4\t5\t6\n",
       {},
       k123,
       "\t",
       "\n",
       {"X1", "X2", "X3"}},
      {"units after numbers make no title", "5kg 3kg 2kg\n1 2 3\n4 5 6\n",
       At(1, 1) + "после числа стоит «kg»"},
      {"other titles are read past", "eq1 eq2 eq3\n1 2 3\n4 5 6\n", {}, k123, " "},
      {"a repeated label", "X2 X2 X3\n1 2 3\n4 5 6\n",
       "Буфер обмена, строка текста 1: в заголовке «X2» повторяется"},
      {"a label beyond the columns", "X1 X5 X3\n1 2 3\n4 5 6\n",
       "Буфер обмена, строка текста 1: в заголовке «X5», а столбцов 3"},
      {"a missing label", "X2 X3 X4\n1 2 3 4\n5 6 7 8\n",
       "Буфер обмена, строка текста 1: в заголовке нет X1"},
      {"a column of row labels", "eq1\t1\t2\t3\neq2\t4\t5\t6\n",
       At(1, 1) + "«eq1» — подпись строки, а не число: столбец подписей не читается"},
      // Empty fields of a delimited block.
      {"a blank coefficient",
       "1\t\t3\t4\n5\t6\t7\t8\n9\t1\t2\t3\n",
       {},
       {{"1", "0", "3", "4"}, {"5", "6", "7", "8"}, {"9", "1", "2", "3"}},
       "\t",
       "\n",
       {},
       "пустых полей прочитано как 0: 1 (первое: строка 1, столбец 2)"},
      {"a blank first field",
       "\t1\t2\n1\t1\t3\n",
       {},
       {{"0", "1", "2"}, {"1", "1", "3"}},
       "\t",
       "\n",
       {},
       "пустых полей прочитано как 0: 1 (первое: строка 1, столбец 1)"},
      {"a column empty in every row is none",
       "\t1\t\t3\r\n\t4\t5\t\r\n",
       {},
       {{"1", "0", "3"}, {"4", "5", "0"}},
       "\t",
       "\r\n",
       {},
       "пустых полей прочитано как 0: 2 (первое: строка 1, столбец 2)"},
      {"semicolons",
       "1;;3\n4;5;6\n",
       {},
       {{"1", "0", "3"}, {"4", "5", "6"}},
       ";",
       "\n",
       {},
       "пустых полей прочитано как 0: 1 (первое: строка 1, столбец 2)"},
      {"no empty field between other separators", "1|2|3\n4||6\n",
       At(2, 2) + "пустое поле, а разделитель столбцов — «|»"},
      // Digit groups.
      {"no-break spaces",
       "1\u00A0234\u00A0567,25\t2\t3\n4\t5\t6\n",
       {},
       {{"1234567,25", "2", "3"}, {"4", "5", "6"}},
       "\t"},
      {"narrow no-break spaces",
       "-1\u202F234,5\t2\t3\n4\t5\t6\n",
       {},
       {{"-1234,5", "2", "3"}, {"4", "5", "6"}},
       "\t"},
      {"commas before a point",
       "1,234.5\t2\t3\n4\t5\t6\n",
       {},
       {{"1234.5", "2", "3"}, {"4", "5", "6"}},
       "\t"},
      {"groups of another size are no number", "1\u00A023\t2\t3\n4\t5\t6\n",
       At(1, 1) + "«1\u00A023» — не число"},
      {"commas alone are two readings", "1,234,567\t2\t3\n4\t5\t6\n",
       At(1, 1) + "«1,234,567» читается и как 1234567 с запятыми между разрядами, и как числа "
                  "через запятую"},
      // Comma-separated values.
      {"comma-separated", "1,2,3\n4,5,6\n", {}, k123, ","},
      {"comma and space", "1, 2, 3\n4, 5, 6\n", {}, k123, ", "},
      {"comma with point decimals",
       "1.5,2,-3\n4,+5,6\n",
       {},
       {{"1.5", "2", "-3"}, {"4", "5", "6"}},
       ","},
      {"comma-separated rows of unlike length", "1.5,2,3\n4,5,6\n7,8\n",
       "Буфер обмена, строка текста 3: 2 числа, а в первой 3"},
      {"comma both ways", "1,5, 2, 3\n4, 5, 6\n",
       "Буфер обмена, строка текста 1: запятая здесь и десятичный знак, и разделитель"},
      {"quoted fields", "\"1\";\"2\";\"3\"\n\"4\";\"5\";\"6\"\n", {}, k123, ";", "\n", {}, {}, '"'},
      // Found by fuzzing: what the layout scan would have taken as separators.
      {"en dashes before every number",
       "\u20131 \u20132 \u20133\n\u20134 \u20135 \u20136\n",
       {},
       {{"-1", "-2", "-3"}, {"-4", "-5", "-6"}},
       " "},
      {"hyphens are no letters of a title",
       "\u20101 \u20102 \u20103\n4 5 6\n",
       {},
       {{"-1", "-2", "-3"}, {"4", "5", "6"}},
       " "},
      {"like rows of comma-separated values",
       "+1,+2,+3\n+1,+2,+3\n+1,+2,+3\n",
       {},
       {{"1", "2", "3"}, {"1", "2", "3"}, {"1", "2", "3"}},
       ","},
      {"junk among comma-separated values", "1,2,3\n4,(5),6\n", Between(2, 2, "(", "«,»")},
      {"two signs", "1 --2 3\n4 5 6\n", At(1, 2) + "«--2» — не число"},
      // Rows one after another on a line, and words before the block: a field is counted as
      // the user counts it along the line.
      {"rows on one line with junk", "1 2 3 | 4 5 (6) |", Between(1, 6, "(", "пробел")},
      {"rows on one line, the last one open", "1 2 3 | 4 5 (6)", Between(1, 6, "(", "пробел")},
      {"rows on one line, the last one closed", "1 2 3 | 4 5 6 |\n", {}, k123, " ", " | "},
      {"rows on one line of unlike length", "1 2 3 | 4 5 | 7 8 9 |",
       At(1, 4) + "2 числа, а в первой 3"},
      {"a lone bracket parts no rows", "1 2 3 4 5 (6)",
       "Буфер обмена содержит непрямоугольную матрицу"},
      {"words before the first row", "Система: 1 (2) 3\n4 5 6\n", Between(1, 3, "(", "пробел")},
      {"words before rows on one line", "Система: 1 2 3 | 4 5 (6) |", Between(1, 7, "(", "пробел")},
      // Blank lines.
      {"blank lines at the end", "1 2 3\n4 5 6 \n\n \t\n", {}, k123, " "},
      {"a blank line inside", "1 2 3\n\n4 5 (6)\n",
       "Буфер обмена, строка текста 2: пустая строка внутри блока"},
      // What a number needs.
      {"no digit before the point", "1 .5 3\n4 5 6\n",
       At(1, 2) + "в «.5» нет цифры перед десятичным знаком"},
      {"no digit after the point", "1 5. 3\n4 5 6\n",
       At(1, 2) + "в «5.» нет цифры после десятичного знака"},
  };
}

class PasteRules : public WorksheetTest {};

// Runs every case under both decimal characters with the same expectations, so neither the reading
// nor the stored text may depend on the locale: 1234567,25 keeps its comma where the locale uses a
// point.
TEST_F(PasteRules, Cases) {
  for (const char* locale : {",", "."}) {
    UseLocale(locale);
    for (const RuleCase& row : RuleCases()) {
      SCOPED_TRACE(std::string(row.name) + ", locale " + locale);
      ClearWorksheet(grid);
      // A marker that no case expects as a separator, so a refused paste that stored one anyway
      // would show.
      WorksheetState.colSeparator = "kept";
      platform_.clipboard.SetBytes(cp1251::InnerFromUtf8(row.utf8));
      // Taken after the clearing and before the paste, so a refusal that had already written some
      // cells is caught.
      const auto before = Snapshot();
      PasteFromClipboard(grid);
      if (!row.message.empty()) {
        ExpectOneBox("Ошибка", row.message);
        EXPECT_TRUE(Snapshot() == before);
        EXPECT_EQ(WorksheetState.colSeparator, "kept");
        // A refusal case has no cells, and the checks below read cells[0], which must not happen
        // on an empty vector.
        continue;
      }
      ExpectNoBoxes();
      // A wrong size ends the whole test, with the cases and the locale still to come, because
      // ASSERT returns from the function.
      ASSERT_EQ(WorksheetState.usedRows, row.cells.size());
      ASSERT_EQ(WorksheetState.usedCols, row.cells[0].size());
      for (std::size_t r = 0; r < row.cells.size(); ++r) {
        // Row 0 holds the labels, so the first row of numbers is row 1 of the grid.
        EXPECT_EQ(RowTexts(static_cast<int>(r) + 1, static_cast<int>(row.cells[r].size())),
                  row.cells[r]);
      }
      if (!row.header.empty()) {
        EXPECT_EQ(RowTexts(0, static_cast<int>(row.header.size())), row.header);
      }
      // The state holds text in the inner coding, so the expected UTF-8 is converted before the
      // comparison.
      EXPECT_EQ(WorksheetState.colSeparator, cp1251::InnerFromUtf8(row.colSep));
      EXPECT_EQ(WorksheetState.rowSeparator, row.rowSep);
      EXPECT_EQ(WorksheetState.pasteNote, Cp(row.note));
      // Checked for the unquoted cases too: the one right after the quoted block expects no quote
      // again.
      EXPECT_EQ(WorksheetState.fieldQuote, row.quote);
    }
  }
}

// Quotes around the fields come back around every field, the empty ones too.
TEST_F(PasteRules, CopyWritesTheQuotesBack) {
  platform_.clipboard.SetBytes("\"1\";\"2\";\"3\"\r\n\"4\";\"5\";\"6\"\r\n");
  // The copy below takes its separators and quotes from what this paste stored, so the paste has
  // to come first.
  PasteFromClipboard(grid);
  ExpectNoBoxes();
  // Empties the cell that held 5. It must come back as a pair of quotes between its semicolons, so
  // that the row still has three fields.
  grid.At(2, 2) = "";
  CopyToClipboard(grid);
  EXPECT_EQ(platform_.clipboard.bytes, "\"1\";\"2\";\"3\"\r\n\"4\";\"\";\"6\"\r\n");
}

}  // namespace
