/*
 * Clips a marked rectangle to the data cells and puts their CellsText form on the clipboard.
 */
#include "Unit1/CopySelection.h"

#include <algorithm>

#include "Unit1/Copy.h"

std::string SelectionText(const TStringGrid& grid, const TGridRect& cells) {
  const TGridRect inside{std::max(cells.Left, grid.FixedCols), std::max(cells.Top, grid.FixedRows),
                         std::min(cells.Right, grid.ColCount() - 1),
                         std::min(cells.Bottom, grid.RowCount() - 1)};
  // CellsText would still write column Left when Right is smaller, so crossed columns end here.
  if (inside.Left > inside.Right || inside.Top > inside.Bottom) return {};
  return CellsText(grid, inside);
}

void CopySelectionToClipboard(const TStringGrid& grid, const TGridRect& cells) {
  SetClipboardText(SelectionText(grid, cells));
}
