#include "Unit1/Worksheet.h"

#include "Unit1/WorksheetState.h"
#include "Vvodchisel/Vvodchisel.h"

namespace {

constexpr std::uint32_t kMaxRows = 512;
constexpr std::uint32_t kMaxCols = 513;

void WriteColumnLabels(TStringGrid& grid) {
  for (std::uint32_t i = 1; i <= WorksheetState.colCapacity; ++i) {
    grid.Rows[0].Strings[static_cast<int>(i)] = "X" + IntToText(static_cast<std::int32_t>(i));
  }
}

}  // namespace

void PrepareWorksheet(TStringGrid& grid) {
  // Unsigned differences: a grid with fewer rows than fixed rows counts as a very large one.
  auto& state = WorksheetState;
  state.rowCapacity = static_cast<std::uint32_t>(grid.RowCount() - grid.FixedRows);
  state.colCapacity = static_cast<std::uint32_t>(grid.ColCount() - grid.FixedCols);
  if (state.rowCapacity < 2 || state.rowCapacity > kMaxRows) {
    state.rowCapacity = kMaxRows;
    grid.SetRowCount(grid.FixedRows + static_cast<int>(kMaxRows));
  }
  if (state.colCapacity < 3 || state.colCapacity > kMaxCols) {
    state.colCapacity = kMaxCols;
    grid.SetColCount(grid.FixedCols + static_cast<int>(kMaxCols));
  }
  WriteColumnLabels(grid);
  for (std::uint32_t i = 1; i <= state.rowCapacity; ++i) {
    grid.Rows[static_cast<int>(i)].Strings[0] = IntToText(static_cast<std::int32_t>(i));
  }
}

void ClearWorksheet(TStringGrid& grid) {
  WorksheetState.variablesPermuted = false;
  WriteColumnLabels(grid);
  for (std::uint32_t r = 1; r <= WorksheetState.rowCapacity; ++r) {
    for (std::uint32_t c = 1; c <= WorksheetState.colCapacity; ++c) {
      grid.Cell(static_cast<int>(c), static_cast<int>(r)).clear();
    }
  }
  WorksheetState.usedRows = 0;
  WorksheetState.usedCols = 0;
}

void ScanExtent(const TStringGrid& grid) {
  std::uint32_t cols = 0;
  while (cols < WorksheetState.colCapacity && !grid.Cell(static_cast<int>(cols) + 1, 1).empty()) {
    ++cols;
  }
  std::uint32_t rows = 0;
  while (rows < WorksheetState.rowCapacity && !grid.Cell(1, static_cast<int>(rows) + 1).empty()) {
    ++rows;
  }
  WorksheetState.usedCols = cols;
  WorksheetState.usedRows = rows;
}
