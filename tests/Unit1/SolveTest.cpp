/*
 * Runs the solve command and checks what it leaves behind: cell texts, header labels, the extent
 * and flags in the shared WorksheetState, message boxes and the cell to show. One fixture calls
 * SolveSystem on a grid filled with texts, or skips reading and reducing by installing a matrix
 * and calling PresentResults. The other builds the form and clicks its buttons, so that exceptions
 * and the check box take their normal path. Where a solve is refused or overflows, the grid must
 * equal the snapshot taken before it and no matrix may remain.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Unit1/CoefficientMatrix.h"
#include "Unit1/Solve.h"
#include "Unit1/Unit1.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "Vvodchisel/Vvodchisel.h"
#include "platform/Application.h"
#include "platform/Cp1251.h"
#include "platform/FloatingPoint.h"
#include "tests/support/TestSupport.h"

namespace {

using Texts = std::vector<std::string>;

// Works on the grid without a form. A test either fills cells and calls SolveSystem, or installs a
// matrix and calls PresentResults.
class SolveCommand : public WorksheetTest {
 protected:
  // Fills grid rows 1, 2, ... from row texts.
  void SetRows(const std::vector<Texts>& rows) {
    // Row 0 and column 0 hold labels and numbering, hence the + 1. Only the cells given are
    // written and no extent is set, so a loop over cases has to clear the worksheet first.
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (std::size_t c = 0; c < rows[r].size(); ++c) {
        grid.At(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = rows[r][c];
      }
    }
  }
  // Installs a matrix of the given equations and index row, as a load and a reduction leave
  // it, with the extent to match.
  void InstallMatrix(const std::vector<std::vector<double>>& equations,
                     const std::vector<double>& index) {
    const auto rows = static_cast<std::uint32_t>(equations.size());
    // The width comes from the index row. Each equation must have as many values, or the copy
    // below would run into the next row or past the block.
    const auto cols = static_cast<std::uint32_t>(index.size());
    auto matrix = std::make_unique<CoefficientMatrix>();
    matrix->allocatedRows = rows;
    // One row more than there are equations, for the index row at the end. Two equations of 4
    // columns take 3 * 4 = 12 doubles.
    matrix->storage = platform::ZeroedBlock(sizeof(double) * (rows + 1) * cols);
    // The bound includes rows itself: that last pass copies the index row.
    for (std::uint32_t r = 0; r <= rows; ++r) {
      double* row = matrix->Entries() + r * cols;
      matrix->rowArrays.push_back(row);
      const auto& values = r < rows ? equations[r] : index;
      std::copy(values.begin(), values.end(), row);
    }
    // The row pointers stay valid, since moving the unique_ptr hands over the same object and does
    // not move its storage.
    WorksheetState.matrix = std::move(matrix);
    WorksheetState.usedRows = rows;
    WorksheetState.usedCols = cols;
  }
  Texts Header(int count) const { return RowTexts(0, count); }
};

// kSolves fills these fields by position, so their order must match the table.
struct SolveCase {
  const char* name;
  std::vector<Texts> input;
  bool sort;
  Texts header;
  std::vector<Texts> output;  // the grid rows 1, 2, ... after the solve, over the input's width
  // Smaller than the number of input rows when zero rows are dropped; the output then lists the
  // freed rows as empty texts.
  std::uint32_t usedRows;
  bool permuted;
};

// In the column exchange cases the first column is all zeros, so X2 takes its place and the header
// reads X2, X1, X3. Row 2 is twice row 1 and reduces to zeros; it is dropped and the extent falls
// to 1 row. With sorting on, the same system gets its columns back in order and keeps the zero
// row. A zero row is also kept when no columns were exchanged, and a row 0 0 5 stays in any order
// because it states a contradiction.
const SolveCase kSolves[] = {
    {"regular",
     {{"1", "1", "3"}, {"1", "-1", "1"}},
     false,
     {"X1", "X2", "X3"},
     {{"1", "0", "2"}, {"0", "1", "1"}},
     2,
     false},
    {"regular, sorting on",
     {{"1", "1", "3"}, {"1", "-1", "1"}},
     true,
     {"X1", "X2", "X3"},
     {{"1", "0", "2"}, {"0", "1", "1"}},
     2,
     false},
    {"row exchange",
     {{"0", "1", "2"}, {"1", "1", "3"}},
     false,
     {"X1", "X2", "X3"},
     {{"1", "0", "1"}, {"0", "1", "2"}},
     2,
     false},
    {"column exchange: permuted header, zero row dropped",
     {{"0", "1", "2"}, {"0", "2", "4"}},
     false,
     {"X2", "X1", "X3"},
     {{"1", "0", "2"}, {"", "", ""}},
     1,
     true},
    {"column exchange, sorting on: columns back in order, nothing dropped",
     {{"0", "1", "2"}, {"0", "2", "4"}},
     true,
     {"X1", "X2", "X3"},
     {{"0", "1", "2"}, {"0", "0", "0"}},
     2,
     false},
    {"two zero rows in a row are both dropped",
     {{"0", "1", "2"}, {"0", "2", "4"}, {"0", "3", "6"}},
     false,
     {"X2", "X1", "X3"},
     {{"1", "0", "2"}, {"", "", ""}, {"", "", ""}},
     1,
     true},
    {"0 0 5 is never dropped",
     {{"0", "1", "2"}, {"0", "0", "5"}},
     false,
     {"X2", "X1", "X3"},
     {{"1", "0", "2"}, {"0", "0", "5"}},
     2,
     true},
    {"natural order: a zero row stays",
     {{"1", "1", "3"}, {"2", "2", "6"}},
     false,
     {"X1", "X2", "X3"},
     {{"1", "1", "3"}, {"0", "0", "0"}},
     2,
     false},
    {"more equations than columns",
     {{"1", "1"}, {"1", "2"}, {"1", "3"}},
     false,
     {"X1", "X2"},
     {{"1", "0"}, {"0", "1"}, {"0", "0"}},
     3,
     false},
    {"one cell", {{"5"}}, false, {"X1"}, {{"1"}}, 1, false},
    // The cells are read by the program's own parser (0.3 and 0.6 one unit above the nearest
    // doubles), so the residue pivot differs from that of the nearest doubles.
    {"no tolerance, from cell texts",
     {{"0,1", "0,2", "0,3"}, {"0.3", "0.6", "0,9"}},
     false,
     {"X1", "X2", "X3"},
     {{"1", "0", "-11,677524429967"}, {"0", "1", "7,3387622149837"}},
     2,
     false},
};

TEST_F(SolveCommand, RewritesTheGrid) {
  for (const auto& c : kSolves) {
    SCOPED_TRACE(c.name);
    // Texts left from the case before could widen the extent or add equations.
    ClearWorksheet(grid);
    SetRows(c.input);
    SolveSystem(grid, c.sort);
    const int width = static_cast<int>(c.input[0].size());
    EXPECT_EQ(Header(width), c.header);
    // The output also lists rows that were dropped, so their cells are checked to be empty rather
    // than merely left out of the extent.
    for (std::size_t r = 0; r < c.output.size(); ++r) {
      EXPECT_EQ(RowTexts(static_cast<int>(r) + 1, width), c.output[r]) << "grid row " << r + 1;
    }
    EXPECT_EQ(WorksheetState.usedRows, c.usedRows);
    EXPECT_EQ(WorksheetState.usedCols, static_cast<std::uint32_t>(width));
    EXPECT_EQ(WorksheetState.variablesPermuted, c.permuted);
    // The matrix lives only as long as the command, which releases it once the results are in the
    // grid.
    EXPECT_EQ(WorksheetState.matrix, nullptr);
    // Nothing outside the extent is written.
    EXPECT_EQ(grid.At(0, width + 1), "X" + std::to_string(width + 1));
    EXPECT_EQ(grid.At(1, width + 1), "");
  }
}

TEST_F(SolveCommand, EmptyGridChangesNothing) {
  // Set to true so that the check below shows the flag being cleared even when there is nothing to
  // solve.
  WorksheetState.variablesPermuted = true;
  grid.At(2, 2) = "7";  // outside the extent, since cell (1, 1) is empty
  const auto before = Snapshot();
  SolveSystem(grid, false);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(WorksheetState.usedRows, 0u);
  EXPECT_EQ(WorksheetState.usedCols, 0u);
  EXPECT_FALSE(WorksheetState.variablesPermuted);
  EXPECT_EQ(WorksheetState.matrix, nullptr);
}

// The parser's sentence, then the place of the first bad cell in row order; the view is asked
// to show that cell.
TEST_F(SolveCommand, BadCellIsNamedAndShownAndTheGridKept) {
  // When the parser's sentence alone does not tell what is wrong, the command adds a line with the
  // reason, so several cases append to this text.
  const std::string kNotANumber = "Строка не содержит цифр между разделителями.";
  const struct {
    const char* name;
    std::vector<Texts> input;
    std::string message;
    // Used twice: as the cell the view must be asked to show, and to build the last line of the
    // message, so {2, 3} also expects "строка 2, столбец 3".
    TStringGrid::CellToShow cell;
  } cases[] = {
      {"abc in (2, 3), x in (3, 1)",
       {{"1", "2", "3"}, {"4", "5", "abc"}, {"x", "8", "9"}},
       kNotANumber,
       {2, 3}},
      {"row 2 shorter than row 1",
       {{"1", "2", "3"}, {"4", "5"}},
       kNotANumber + "\nЯчейка пуста.",
       {2, 3}},
      {"a blank in (1, 2)", {{"1", " ", "3"}, {"4", "5", "6"}}, kNotANumber, {1, 2}},
      {"a plus sign",
       {{"1", "+2", "3"}, {"4", "5", "6"}},
       kNotANumber + "\nПеред цифрами стоит «+»: число пишут без него.",
       {1, 2}},
      {"no digit before the point",
       {{"1", "2", "3"}, {"-.5", "5", "6"}},
       kNotANumber + "\nПеред десятичным знаком нет цифры.",
       {2, 1}},
      {"no digit after the comma",
       {{"1", "2", "5,"}, {"4", "5", "6"}},
       kNotANumber + "\nПосле десятичного знака нет цифры.",
       {1, 3}},
      {"a minus alone",
       {{"1", "2", "3"}, {"4", "-", "6"}},
       kNotANumber + "\nЗнак «-» без цифр.",
       {2, 2}},
      {"too many digits in (2, 1)",
       {{"1", "2", "3"}, {"12345678901234567890123456789012", "5", "6"}},
       "Число выходит за допустимый диапазон значений.",
       {2, 1}},
      {"exponent out of range in (1, 3), a message of two lines",
       {{"1", "2", "1e400"}, {"4", "5", "6"}},
       "Порядок числа.\n Должен быть больше или равен -307 и меньше или равен 307.",
       {1, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearWorksheet(grid);
    SetRows(c.input);
    // Removes a request left by the case before, so the one taken at the end comes from this
    // solve.
    grid.TakeCellToShow();
    // Taken after the input is written, because the texts to be kept include the bad one.
    const auto before = Snapshot();
    SolveSystem(grid, false);
    ExpectOneBox("Ошибка", c.message + "\nЯчейка: строка " + std::to_string(c.cell.row) +
                               ", столбец " + std::to_string(c.cell.col));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(WorksheetState.matrix, nullptr);
    EXPECT_EQ(grid.TakeCellToShow(), c.cell);
  }
}

// A solve that writes its results asks for the top-left corner; one without cells too.
TEST_F(SolveCommand, ResultsShowTheTopLeftCorner) {
  SetRows({{"1", "1", "3"}, {"1", "-1", "1"}});
  // A request for another cell is already waiting, so the test also shows that the solve replaces
  // it.
  grid.RequestShowAt(2, 3);
  SolveSystem(grid, false);
  EXPECT_EQ(grid.TakeCellToShow(), (TStringGrid::CellToShow{1, 1}));
  EXPECT_EQ(grid.TakeCellToShow(), std::nullopt) << "a request is taken once";
}

// A second Solve starts from the variables the header shows, so the labels stay true; a header
// that is no permutation of X1 to XusedCols over the extent numbers the columns by position.
TEST_F(SolveCommand, SecondSolveStartsFromTheLabelsShown) {
  // In "an edited result" the rows mean 2*X2 = 4 and X2 + X1 = 3, which gives X2 = 2 and X1 = 1
  // under the same labels. In "sorted back" the row 1 0 2 says X2 = 2, so in natural order it
  // becomes 0 1 2. The last two headers are no permutation of X1 to X3, so they are replaced by
  // numbering in order.
  const struct {
    const char* name;
    Texts header;  // before the second solve
    std::vector<Texts> rows;
    bool sort;
    Texts headerAfter;
    std::vector<Texts> rowsAfter;
    bool permuted;
  } cases[] = {
      {"the same result again",
       {"X2", "X1", "X3"},
       {{"1", "0", "2"}},
       false,
       {"X2", "X1", "X3"},
       {{"1", "0", "2"}},
       true},
      {"an edited result",
       {"X2", "X1", "X3"},
       {{"2", "0", "4"}, {"1", "1", "3"}},
       false,
       {"X2", "X1", "X3"},
       {{"1", "0", "2"}, {"0", "1", "1"}},
       true},
      {"sorted back",
       {"X2", "X1", "X3"},
       {{"1", "0", "2"}, {"0", "1", "1"}},
       true,
       {"X1", "X2", "X3"},
       {{"0", "1", "2"}, {"1", "0", "1"}},
       false},
      {"a label twice: by position",
       {"X2", "X2", "X3"},
       {{"1", "0", "2"}, {"0", "1", "1"}},
       false,
       {"X1", "X2", "X3"},
       {{"1", "0", "2"}, {"0", "1", "1"}},
       false},
      {"a label beyond the extent: by position",
       {"X4", "X1", "X2"},
       {{"1", "0", "2"}, {"0", "1", "1"}},
       false,
       {"X1", "X2", "X3"},
       {{"1", "0", "2"}, {"0", "1", "1"}},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearWorksheet(grid);
    SetRows(c.rows);
    // The labels are written after the clearing, which would otherwise put X1, X2, X3 back. The
    // test itself sets no flag, only these texts.
    for (std::size_t j = 0; j < c.header.size(); ++j) {
      grid.At(0, static_cast<int>(j) + 1) = c.header[j];
    }
    SolveSystem(grid, c.sort);
    ExpectNoBoxes();
    EXPECT_EQ(Header(3), c.headerAfter);
    for (std::size_t r = 0; r < c.rowsAfter.size(); ++r) {
      EXPECT_EQ(RowTexts(static_cast<int>(r) + 1, 3), c.rowsAfter[r]);
    }
    EXPECT_EQ(WorksheetState.variablesPermuted, c.permuted);
  }
}

// A permuted result solved again: the labels are those of the first solve.
TEST_F(SolveCommand, SolvingAPermutedResultAgainKeepsItsLabels) {
  SetRows({{"0", "1", "2"}, {"0", "2", "4"}});
  SolveSystem(grid, false);
  ASSERT_EQ(Header(3), (Texts{"X2", "X1", "X3"}));
  // The grid now holds the single row 1 0 2, which needs no column exchange. If the columns were
  // numbered by position, the header would turn into X1, X2, X3 and the value 2 would pass from X2
  // to X1.
  SolveSystem(grid, false);
  EXPECT_EQ(Header(3), (Texts{"X2", "X1", "X3"}));
  EXPECT_EQ(RowTexts(1, 3), (Texts{"1", "0", "2"}));
  EXPECT_EQ(WorksheetState.usedRows, 1u);
  EXPECT_TRUE(WorksheetState.variablesPermuted);
}

// Overflow in the reduction or in the parse ends the command with the platform's error; the
// grid keeps the user's data and no matrix is left.
TEST_F(SolveCommand, OverflowEndsTheCommand) {
  const struct {
    std::vector<Texts> input;
    std::string place;  // a cell that overflows is named after the message
  } cases[] = {
      {{{"1e-300", "1", "1"}, {"1e300", "1", "1"}}, ""},  // the factor 1e600
      {{{"1", "2", "3"}, {"4", "0.01e309", "6"}}, "\nЯчейка: строка 2, столбец 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input[1][1]);
    ClearWorksheet(grid);
    SetRows(c.input);
    const auto before = Snapshot();
    // Overflow leaves SolveSystem as an exception and not as a message box. Reaching the line
    // after the call means nothing was thrown, which is itself a failure.
    try {
      SolveSystem(grid, false);
      ADD_FAILURE() << "no overflow";
    } catch (const EOverflow& overflow) {
      // The reduction has no single cell to blame, so its place is empty and the message must be
      // the plain one. In the parse the cell is added.
      EXPECT_EQ(overflow.Message(), EOverflow().Message() + Cp(c.place));
    }
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(WorksheetState.matrix, nullptr);
  }
}

// Goes through the form as a user does. Here an exception from the solve is handled by the click
// and not by the test.
class SolveButton : public NumberTextTest {
 protected:
  void SetUp() override {
    NumberTextTest::SetUp();
    Unit1Initialization();
    // The title is global and outlives the fixture, so it is kept here and put back in TearDown.
    savedTitle_ = Application->Title;
    Application->Title = Cp("Tavrel");
    form_ = std::make_unique<TfrmTavrel>();
    form_->DoCreate();
  }
  void TearDown() override {
    // Undoes SetUp in reverse order: the form first, the base class last. form_ itself is freed
    // later, with the fixture.
    form_->DoDestroy();
    Application->Title = savedTitle_;
    NumberTextTest::TearDown();
  }
  void SetRow(int r, const Texts& texts) {
    for (std::size_t c = 0; c < texts.size(); ++c) {
      form_->gdSistema->At(r, static_cast<int>(c) + 1) = texts[c];
    }
  }
  // Copies the whole grid, labels and numbering included, so a change outside the filled rows is
  // noticed too.
  Texts Cells() const {
    const TStringGrid& grid = *form_->gdSistema;
    Texts cells;
    for (int r = 0; r < grid.RowCount(); ++r) {
      for (int c = 0; c < grid.ColCount(); ++c) cells.push_back(grid.At(r, c));
    }
    return cells;
  }
  Texts Row(int r, int count) const {
    Texts texts;
    for (int c = 1; c <= count; ++c) texts.push_back(form_->gdSistema->At(r, c));
    return texts;
  }

  std::unique_ptr<TfrmTavrel> form_;
  std::string savedTitle_;
};

TEST_F(SolveButton, OverflowShowsOneBoxCaptionedWithTheTitle) {
  SetRow(1, {"1e-300", "1", "1"});
  SetRow(2, {"1e300", "1", "1"});
  const Texts before = Cells();
  // The elimination factor would be 1e300 / 1e-300 = 1e600, beyond a double. The click must turn
  // the exception into one box, captioned with the application's title and not with "Ошибка".
  form_->bnReshit->Click();
  ExpectOneBox("Tavrel", "Переполнение при вычислении с плавающей точкой.");
  EXPECT_TRUE(Cells() == before) << "the grid keeps the user's data";
  EXPECT_EQ(WorksheetState.matrix, nullptr);
}

// The check box is read at each click.
TEST_F(SolveButton, CheckBoxChangedBetweenSolvesChangesOnlyTheSecond) {
  SetRow(1, {"0", "1", "2"});
  SetRow(2, {"0", "2", "4"});
  form_->bnReshit->Click();
  EXPECT_EQ(Row(0, 3), (Texts{"X2", "X1", "X3"}));
  EXPECT_EQ(Row(1, 3), (Texts{"1", "0", "2"}));
  EXPECT_TRUE(WorksheetState.variablesPermuted);

  // Under the labels X2, X1, X3 left by the first solve, the row 0 1 2 would mean X1 = 2. The
  // result expected below, X2 = 2, needs the labels back in order.
  form_->bnOchistit->Click();
  SetRow(1, {"0", "1", "2"});
  SetRow(2, {"0", "2", "4"});
  // The form is not created again, so the new setting has to be read during the click itself.
  form_->ckSortirovat->Checked = true;
  form_->bnReshit->Click();
  EXPECT_EQ(Row(0, 3), (Texts{"X1", "X2", "X3"}));
  EXPECT_EQ(Row(1, 3), (Texts{"0", "1", "2"}));
  EXPECT_EQ(Row(2, 3), (Texts{"0", "0", "0"}));
  EXPECT_FALSE(WorksheetState.variablesPermuted);
}

TEST_F(SolveCommand, PresentResultsWithoutMatrix) {
  // Values that differ from those of an empty worksheet, so the checks after the refusal show that
  // extent and flag are left alone.
  WorksheetState.usedRows = 2;
  WorksheetState.usedCols = 3;
  WorksheetState.variablesPermuted = true;
  const auto before = Snapshot();
  EXPECT_FALSE(PresentResults(grid, false));
  ExpectOneBox("Ошибка", "Матрица не загружена в память");
  EXPECT_EQ(Snapshot(), before);
  EXPECT_TRUE(WorksheetState.variablesPermuted);
  EXPECT_EQ(WorksheetState.usedRows, 2u);
}

TEST_F(SolveCommand, SortingMovesEachColumnWithItsIndex) {
  // The column at position j goes to position index[j]: 10 moves to the third place, 11 to the
  // first and 12 to the second, giving 11 12 10 13. The last index is 3, so the right-hand side
  // stays where it is.
  InstallMatrix({{10, 11, 12, 13}, {20, 21, 22, 23}}, {2, 0, 1, 3});
  EXPECT_TRUE(PresentResults(grid, true));
  EXPECT_EQ(Header(4), (Texts{"X1", "X2", "X3", "X4"}));
  EXPECT_EQ(RowTexts(1, 4), (Texts{"11", "12", "10", "13"}));
  EXPECT_EQ(RowTexts(2, 4), (Texts{"21", "22", "20", "23"}));
  EXPECT_FALSE(WorksheetState.variablesPermuted);
}

TEST_F(SolveCommand, PermutedHeaderShowsEachIndexPlusOne) {
  // Without sorting the values stay in place and the labels tell the order: indices 2, 0, 1, 3
  // read X3, X1, X2, X4.
  InstallMatrix({{1, 0, 0, 4}, {0, 1, 0, 5}, {0, 0, 1, 6}}, {2, 0, 1, 3});
  EXPECT_TRUE(PresentResults(grid, false));
  EXPECT_EQ(Header(4), (Texts{"X3", "X1", "X2", "X4"}));
  EXPECT_EQ(RowTexts(3, 4), (Texts{"0", "0", "1", "6"}));
  EXPECT_TRUE(WorksheetState.variablesPermuted);
}

// Every result as the formatter writes it, whatever the cell held before (shorter texts that
// need room elsewhere in the row, longer ones it fits into) and however values repeat.
TEST_F(SolveCommand, ResultsAreWrittenAsFormattedIntoAnyCell) {
  const double third = 1.0 / 3;
  // Equal values stand side by side and one above the other, and -0.0 follows 0.0. The two zeros
  // compare equal, so a text reused because of == is checked against the formatter's own output
  // for each value.
  const std::vector<std::vector<double>> values = {
      {0.0, -0.0, 0.0, 0.0, third, third, -third, 1e-300, 1e-300, 2.5e-7, 1, 1},
      {third, third, third, 0.0, 0.0, -0.0, -0.0, 12345678.5, 1e11, 1e11, -1e11, 0.0},
  };
  SetRow(1, {"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"});
  // The old texts are longer than, shorter than or as empty as a cell can be, so a result must
  // replace whatever length it finds.
  SetRow(2, {"a long text the result fits into", "", "2", "", "", "", "", "", "", "", "", "9"});
  std::vector<double> index;
  // The indices 0 to 11 in order keep columns and rows where they are, so each cell can be
  // compared with the value at the same place.
  for (double j = 0; j < 12; ++j) index.push_back(j);
  InstallMatrix(values, index);
  EXPECT_TRUE(PresentResults(grid, false));
  for (int r = 1; r <= 2; ++r) {
    for (int c = 1; c <= 12; ++c) {
      EXPECT_EQ(grid.At(r, c), FormatNumber(values[r - 1][c - 1], 14)) << r << ", " << c;
    }
  }
}

TEST_F(SolveCommand, IndexRowThatIsNoPermutationIsRefusedWhenSorting) {
  // Index 0 stands twice and 1 is missing, so two columns would claim the same place. The call
  // must return false before it writes anything, with grid and extent kept.
  InstallMatrix({{1, 2, 3}, {4, 5, 6}}, {0, 0, 2});
  const auto before = Snapshot();
  EXPECT_FALSE(PresentResults(grid, true));
  ExpectOneBox("Ошибка", "Ошибка в нумерации переменных X");
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(WorksheetState.usedRows, 2u);
  EXPECT_FALSE(WorksheetState.variablesPermuted);
}

}  // namespace
