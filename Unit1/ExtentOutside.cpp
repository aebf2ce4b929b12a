/*
 * Walks the grid row by row, skipping the extent, and notes on which sides filled cells lie to
 * find the ends.
 */
#include "Unit1/ExtentOutside.h"

#include <algorithm>

ExtentOutside FindCellsOutside(const TStringGrid& grid, std::uint32_t rows, std::uint32_t cols,
                               std::uint32_t rowCapacity, std::uint32_t colCapacity) {
  ExtentOutside outside;
  // Data indices start at 1, so the last is the count less 1, or the capacity if smaller.
  const auto lastRow = std::min<std::uint32_t>(rowCapacity, grid.RowCount() - 1);
  const auto lastCol = std::min<std::uint32_t>(colCapacity, grid.ColCount() - 1);
  bool right = false, below = false;
  for (std::uint32_t r = 1; r <= lastRow; ++r) {
    // Inside the extent's rows only the columns after it; below it, every column.
    for (std::uint32_t c = r <= rows ? cols + 1 : 1; c <= lastCol; ++c) {
      if (grid.Text(static_cast<int>(r), static_cast<int>(c)).empty()) continue;
      // Past kKept the list stops growing while count goes on, so the two can differ.
      if (outside.cells.size() < ExtentOutside::kKept) outside.cells.push_back({r, c});
      ++outside.count;
      // A cell past both edges sets both flags: with a 2 x 2 extent, (3, 3) alone gives ends (1,
      // 3) and (3, 1).
      right = right || c > cols;
      below = below || r > rows;
    }
  }
  if (right && cols < lastCol) outside.ends.push_back({1, cols + 1});
  if (below && rows < lastRow) outside.ends.push_back({rows + 1, 1});
  return outside;
}
