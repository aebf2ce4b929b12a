/*
 * Ties the grid's shape, labels and extent to the shared WorksheetState. Preparation settles the
 * two capacities there, and clearing and scanning take their loop bounds from them, so both rely
 * on the grid having been prepared. Row 0 and column 0 carry the labels, so data cells are counted
 * from 1.
 */
#include "Unit1/Worksheet.h"

#include "Unit1/WorksheetState.h"
#include "Vvodchisel/Vvodchisel.h"

namespace {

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
  // With one fixed row, a grid of 513 rows gives 512 and stays; one of 514 gives 513 and is cut
  // back.
  if (state.rowCapacity < 2 || state.rowCapacity > kRowCapacity) {
    state.rowCapacity = kRowCapacity;
    grid.SetRowCount(grid.FixedRows + static_cast<int>(kRowCapacity));
  }
  if (state.colCapacity < 3 || state.colCapacity > kColCapacity) {
    state.colCapacity = kColCapacity;
    grid.SetColCount(grid.FixedCols + static_cast<int>(kColCapacity));
  }
  WriteColumnLabels(grid);
  for (std::uint32_t i = 1; i <= state.rowCapacity; ++i) {
    grid.Rows[static_cast<int>(i)].Strings[0] = IntToText(static_cast<std::int32_t>(i));
  }
}

void ClearWorksheet(TStringGrid& grid) {
  ClearWorksheetAround(grid, 0, 0);
}

void ClearWorksheetAround(TStringGrid& grid, std::uint32_t rows, std::uint32_t cols) {
  WorksheetState.variablesPermuted = false;
  WorksheetState.verdict.reset();
  WorksheetState.pasteNote.clear();
  grid.ClearAlternateTexts();
  WriteColumnLabels(grid);
  for (std::uint32_t r = 1; r <= WorksheetState.rowCapacity; ++r) {
    // With rows 2 and cols 3, rows 1 and 2 are emptied from column 4 on and later rows from column
    // 1.
    const std::uint32_t from = r <= rows ? cols + 1 : 1;
    for (std::uint32_t c = from; c <= WorksheetState.colCapacity; ++c) {
      grid.SetText(static_cast<int>(r), static_cast<int>(c), {});
    }
  }
  // The extent drops to zero even when cells were kept, so it has to be set or scanned again once
  // they are written.
  WorksheetState.usedRows = 0;
  WorksheetState.usedCols = 0;
}

void ScanExtent(const TStringGrid& grid) {
  std::uint32_t cols = 0;
  // The bound is tested first, so the lookup stays within the capacity. Texts "5", "", "7" give 1,
  // because the first gap ends the count.
  while (cols < WorksheetState.colCapacity && !grid.At(1, static_cast<int>(cols) + 1).empty()) {
    ++cols;
  }
  std::uint32_t rows = 0;
  while (rows < WorksheetState.rowCapacity && !grid.At(static_cast<int>(rows) + 1, 1).empty()) {
    ++rows;
  }
  WorksheetState.usedCols = cols;
  WorksheetState.usedRows = rows;
}
