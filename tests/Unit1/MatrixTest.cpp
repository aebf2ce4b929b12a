/*
 * Checks how the worksheet's cells become the matrix of doubles in WorksheetState and how that
 * matrix is released. A test fills the grid, lets ScanExtent find the used part, loads it, and
 * then reads the row arrays directly or expects one error box and no matrix. Loading must leave
 * the grid as it was, which snapshots taken before and after confirm.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Unit1/CoefficientMatrix.h"
#include "Unit1/MatrixLoad.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "platform/WorkerPool.h"
#include "tests/support/TestSupport.h"

namespace {

class Matrix : public WorksheetTest {
 protected:
  // Copies the first usedCols values of row r, so a matrix must be loaded. The braces hold two
  // pointers, which cannot become doubles, so the vector takes them as a range and not as two
  // elements.
  std::vector<double> MatrixRow(std::uint32_t r) const {
    const double* row = WorksheetState.matrix->rowArrays.at(r);
    return {row, row + WorksheetState.usedCols};
  }
};

TEST_F(Matrix, LoadsTheExtentWithTheIndexRowAfterIt) {
  const struct {
    const char* name;
    std::vector<std::vector<const char*>> cells;
    // The index row holds the column numbers from 0, so three columns give 0, 1, 2. An empty
    // extent still has this row, with no values in it.
    std::vector<std::vector<double>> rows;  // the equations, then the index row
  } cases[] = {
      {"empty extent", {}, {{}}},
      {"one cell", {{"7"}}, {{7}, {0}}},
      {"2 x 3", {{"1", "2", "3"}, {"4", "5", "6"}}, {{1, 2, 3}, {4, 5, 6}, {0, 1, 2}}},
      {"both separators, exponent, minus",
       {{"12,5", "-3", "1,5e2"}, {"0.25", "0", "-0"}},
       {{12.5, -3, 150}, {0.25, 0, 0}, {0, 1, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearWorksheet(grid);
    for (std::size_t r = 0; r < c.cells.size(); ++r) {
      for (std::size_t k = 0; k < c.cells[r].size(); ++k) {
        // Row 0 of the grid holds the labels, so the numbers start at row 1, column 1.
        grid.At(static_cast<int>(r) + 1, static_cast<int>(k) + 1) = c.cells[r][k];
      }
    }
    ScanExtent(grid);
    const auto before = Snapshot();
    ASSERT_TRUE(LoadCheckedMatrix(grid, WorkerPool::Shared()));
    ASSERT_NE(WorksheetState.matrix, nullptr);
    // The index row is not counted here: the 2 x 3 case has allocatedRows 2 but three row arrays.
    EXPECT_EQ(WorksheetState.matrix->allocatedRows, c.cells.size());
    ASSERT_EQ(WorksheetState.matrix->rowArrays.size(), c.rows.size());
    for (std::uint32_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(MatrixRow(r), c.rows[r]);
    EXPECT_EQ(Snapshot(), before);
    ReleaseMatrix();
    EXPECT_EQ(WorksheetState.matrix, nullptr);
  }
}

TEST_F(Matrix, FullSizeRowsDoNotOverlap) {
  for (int r = 1; r <= 512; ++r) {
    // Every cell gets a value of its own, since c stays below 1000: row 2 runs from 2001 to 2513.
    // A row array reaching into its neighbour would spoil the first or last value checked below.
    for (int c = 1; c <= 513; ++c) grid.At(r, c) = std::to_string(r * 1000 + c);
  }
  ScanExtent(grid);
  ASSERT_TRUE(LoadCheckedMatrix(grid, WorkerPool::Shared()));
  ASSERT_EQ(WorksheetState.matrix->rowArrays.size(), 513u);
  for (std::uint32_t r = 0; r < 512; ++r) {
    const double* row = WorksheetState.matrix->rowArrays[r];
    ASSERT_EQ(row[0], (r + 1) * 1000.0 + 1) << r;
    ASSERT_EQ(row[512], (r + 1) * 1000.0 + 513) << r;
  }
  EXPECT_EQ(WorksheetState.matrix->rowArrays[512][512], 512.0);
}

// The first bad cell, row by row, is the only one reported; nothing is changed and no matrix
// stays behind.
TEST_F(Matrix, LoadStopsAtTheFirstBadCell) {
  const struct {
    const char* name;
    // The first case tells row order from column order: going down the columns, x in (3, 1) would
    // be met before abc in (2, 3).
    std::vector<std::vector<const char*>> cells;
    const char* place;          // of the cell reported
    const char* nearMiss = "";  // the line that says what the cell holds instead
  } cases[] = {
      {"abc in (2, 3), x in (3, 1)",
       {{"1", "2", "3"}, {"4", "5", "abc"}, {"x", "8", "9"}},
       "строка 2, столбец 3"},
      {"row 2 shorter", {{"1", "2", "3"}, {"4", "5"}}, "строка 2, столбец 3", "Ячейка пуста.\n"},
      {"a blank counts as filled but is no number", {{"1", " ", "3"}}, "строка 1, столбец 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearWorksheet(grid);
    for (std::size_t r = 0; r < c.cells.size(); ++r) {
      for (std::size_t k = 0; k < c.cells[r].size(); ++k) {
        grid.At(static_cast<int>(r) + 1, static_cast<int>(k) + 1) = c.cells[r][k];
      }
    }
    ScanExtent(grid);
    const auto before = Snapshot();
    EXPECT_FALSE(LoadCheckedMatrix(grid, WorkerPool::Shared()));
    ExpectOneBox("Ошибка", std::string("Строка не содержит цифр между разделителями.\n") +
                               c.nearMiss + "Ячейка: " + c.place);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(WorksheetState.matrix, nullptr);
  }
}

// Release frees every row array the load allocated, also after equations were dropped, and
// is harmless when there is nothing left to free.
TEST_F(Matrix, ReleaseIsSafeTwiceAndAfterDroppedRows) {
  for (int r = 1; r <= 5; ++r) SetRow(r, {"1", "2", "3"});
  ScanExtent(grid);
  ASSERT_TRUE(LoadCheckedMatrix(grid, WorkerPool::Shared()));
  // Five row arrays were allocated and three are now in use. A release that counted usedRows would
  // leave two of them behind.
  WorksheetState.usedRows = 3;
  ReleaseMatrix();
  EXPECT_EQ(WorksheetState.matrix, nullptr);
  ReleaseMatrix();
  EXPECT_EQ(WorksheetState.matrix, nullptr);
}

}  // namespace
