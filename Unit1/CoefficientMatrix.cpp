/*
 * Checks the used cells of the worksheet and turns them into the matrix kept in WorksheetState.
 * Both passes take the extent from usedRows and usedCols and stop at the first cell the parser
 * rejects. The check discards its values, while the load replaces the matrix there.
 */
#include "Unit1/CoefficientMatrix.h"

#include <cstddef>

#include "Unit1/ParseCellNumber.h"
#include "Unit1/WorksheetState.h"

namespace {

const char* CellText(const TStringGrid& grid, std::uint32_t row, std::uint32_t col) {
  return grid.Cell(static_cast<int>(col), static_cast<int>(row)).c_str();
}

}  // namespace

bool ValidateCells(const TStringGrid& grid) {
  for (std::uint32_t r = 1; r <= WorksheetState.usedRows; ++r) {
    for (std::uint32_t c = 1; c <= WorksheetState.usedCols; ++c) {
      double discarded = 0.0;
      // Stop at the first bad cell: the user sees one message, for that cell only.
      if (ParseCellNumber(discarded, CellText(grid, r, c), true) < 0) return false;
    }
  }
  return true;
}

bool LoadMatrix(const TStringGrid& grid) {
  const std::uint32_t rows = WorksheetState.usedRows;
  const std::uint32_t cols = WorksheetState.usedCols;
  auto matrix = std::make_unique<CoefficientMatrix>();
  matrix->allocatedRows = rows;
  // One block for all rows; the entries are written below before anything reads them.
  matrix->storage.reset(new double[static_cast<std::size_t>(rows + 1) * cols]);
  matrix->rowArrays.resize(static_cast<std::size_t>(rows) + 1);
  for (std::uint32_t i = 0; i <= rows; ++i) {
    // With 2 rows and 3 columns the rows start at entries 0, 3 and 6, and the last one holds the
    // indices 0, 1, 2.
    matrix->rowArrays[i] = matrix->storage.get() + static_cast<std::size_t>(i) * cols;
  }
  double* indexRow = matrix->rowArrays[rows];
  for (std::uint32_t j = 0; j < cols; ++j) indexRow[j] = static_cast<double>(j);
  CoefficientMatrix& loaded = *matrix;
  // Installed before the cells are parsed, so a load that returns false leaves a partly filled
  // matrix here.
  WorksheetState.matrix = std::move(matrix);

  for (std::uint32_t i = 0; i < rows; ++i) {
    double* row = loaded.rowArrays[i];
    for (std::uint32_t j = 0; j < cols; ++j) {
      if (ParseCellNumber(row[j], CellText(grid, i + 1, j + 1), true) < 0) return false;
    }
  }
  return true;
}

void ReleaseMatrix() {
  WorksheetState.matrix.reset();
}
