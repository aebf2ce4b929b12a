#include "Unit1/Solve.h"

#include <algorithm>
#include <cstdint>

#include "Unit1/CoefficientMatrix.h"
#include "Unit1/Eliminate.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "Vvodchisel/Vvodchisel.h"
#include "platform/Cp1251.h"
#include "platform/ShowError.h"

namespace {

constexpr auto kNoMatrix = cp1251::FromUtf8("Матрица не загружена в память");
constexpr auto kBadNumbering = cp1251::FromUtf8("Ошибка в нумерации переменных X");
constexpr std::int32_t kSignificantDigits = 14;

using Rows = double* const*;

// True when an index entry does not name its own column.
bool IsPermuted(const double* indexRow, std::uint32_t cols) {
  for (std::uint32_t j = 0; j < cols; ++j) {
    if (indexRow[j] != static_cast<double>(j)) return true;
  }
  return false;
}

bool IsZeroRow(const double* row, std::uint32_t cols) {
  return std::all_of(row, row + cols, [](double v) { return v == 0.0; });
}

// Drops equations whose entries, the right-hand side included, are all zero: the rows below,
// the index row last, move up one place. Returns the new number of equations.
std::uint32_t DropZeroRows(Rows rows, std::uint32_t equations, std::uint32_t cols) {
  std::uint32_t r = 0;
  while (r < equations) {
    if (!IsZeroRow(rows[r], cols)) {
      ++r;
      continue;
    }
    for (std::uint32_t k = r; k < equations; ++k) std::copy_n(rows[k + 1], cols, rows[k]);
    --equations;
  }
  return equations;
}

// Puts the columns in the order of their index entries; false when these are not 0 to cols - 1.
bool SortColumns(Rows rows, std::uint32_t equations, std::uint32_t cols) {
  const double* indexRow = rows[equations];
  for (std::uint32_t j = 0; j < cols; ++j) {
    const double* smallest = std::min_element(indexRow + j, indexRow + cols);
    const auto k = static_cast<std::uint32_t>(smallest - indexRow);
    if (k == j) continue;
    for (std::uint32_t r = 0; r <= equations; ++r) std::swap(rows[r][j], rows[r][k]);
  }
  return !IsPermuted(indexRow, cols);
}

void WriteResults(TStringGrid& grid, Rows rows, std::uint32_t equations, std::uint32_t cols) {
  const double* indexRow = rows[equations];
  for (std::uint32_t j = 0; j < cols; ++j) {
    // The index entries are whole numbers; the conversion drops any fraction.
    const auto label = static_cast<std::int32_t>(indexRow[j] + 1.0);
    grid.Cell(static_cast<int>(j) + 1, 0) = "X" + IntToText(label);
  }
  for (std::uint32_t i = 0; i < equations; ++i) {
    for (std::uint32_t j = 0; j < cols; ++j) {
      grid.Cell(static_cast<int>(j) + 1, static_cast<int>(i) + 1) =
          FormatNumber(rows[i][j], kSignificantDigits);
    }
  }
}

void ClearRows(TStringGrid& grid, std::uint32_t from, std::uint32_t to, std::uint32_t cols) {
  for (std::uint32_t r = from; r <= to; ++r) {
    for (std::uint32_t c = 1; c <= cols; ++c) {
      grid.Cell(static_cast<int>(c), static_cast<int>(r)).clear();
    }
  }
}

}  // namespace

bool PresentResults(TStringGrid& grid, bool sort) {
  auto& state = WorksheetState;
  std::uint32_t equations = state.usedRows;
  const std::uint32_t cols = state.usedCols;
  if (!state.matrix) {
    ShowError(kNoMatrix.c_str(), nullptr);
    return false;
  }
  Rows rows = state.matrix->rowArrays.data();
  state.variablesPermuted = false;
  if (!sort) {
    state.variablesPermuted = IsPermuted(rows[equations], cols);
    // The header tells the columns apart, so rows that say nothing can go.
    if (state.variablesPermuted) equations = DropZeroRows(rows, equations, cols);
  } else if (!SortColumns(rows, equations, cols)) {
    ShowError(kBadNumbering.c_str(), nullptr);
    return false;
  }
  WriteResults(grid, rows, equations, cols);
  ClearRows(grid, equations + 1, state.usedRows, cols);
  state.usedRows = equations;
  return true;
}

void SolveSystem(TStringGrid& grid, bool sort) {
  ScanExtent(grid);
  if (!ValidateCells(grid)) return;
  const MatrixRelease release;  // on every way out from here, exceptions included
  if (!LoadMatrix(grid)) return;
  std::uint32_t equations = WorksheetState.usedRows;
  Eliminate(*WorksheetState.matrix, equations, WorksheetState.usedCols);
  PresentResults(grid, sort);
}
