// Cells the user filled that the solve leaves out: the extent is the rectangle that row 1 and
// column 1 span up to their first empty cell, so one empty cell there drops every cell beyond
// it without a word. Found before the solve, told by the verdict and tinted on the grid.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/StringGrid.h"

// A data cell of the grid, rows and columns from 1.
struct GridCell {
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  bool operator==(const GridCell&) const = default;
};

struct ExtentOutside {
  static constexpr std::size_t kKept = 4096;  // cells kept for the tints; count counts all
  std::vector<GridCell> cells;                // non-empty cells outside, in reading order
  std::uint32_t count = 0;
  // The empty cells that end the extent where cells lie beyond it: (1, cols + 1) for cells to
  // its right, (rows + 1, 1) for cells below it.
  std::vector<GridCell> ends;
};

// The cells of the grid's data area (up to rowCapacity x colCapacity) outside the extent of
// rows x cols. Example: row 1 "1 2 _", row 2 "4 5 6" (extent 2 x 2) -> cells {(2, 3)}, count 1,
// ends {(1, 3)}.
ExtentOutside FindCellsOutside(const TStringGrid& grid, std::uint32_t rows, std::uint32_t cols,
                               std::uint32_t rowCapacity, std::uint32_t colCapacity);
