// The grid as an augmented matrix: labels, the Clear command and the extent in use.
#pragma once

#include <cstdint>

#include "platform/StringGrid.h"

// The work of FormCreate: takes the capacities from the grid, corrects a grid of fewer than
// 2 or more than 512 data rows (fewer than 3 or more than 513 data columns) to 512 (513), and
// writes the labels X1, X2, ... in row 0 and 1, 2, ... in column 0.
void PrepareWorksheet(TStringGrid& grid);

// Empties every data cell, restores the labels X1, X2, ... and resets variablesPermuted,
// usedRows and usedCols. Column 0, the separators and the decimal character stay.
void ClearWorksheet(TStringGrid& grid);
// The same, but the data cells of rows 1 to rows, columns 1 to cols keep their texts: for a
// command that writes every one of them next.
void ClearWorksheetAround(TStringGrid& grid, std::uint32_t rows, std::uint32_t cols);

// usedCols: the filled cells of grid row 1 from column 1 up to the first empty one; usedRows:
// the same down grid column 1. A cell holding only blanks counts as filled.
void ScanExtent(const TStringGrid& grid);
