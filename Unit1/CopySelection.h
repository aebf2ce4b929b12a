// Copy of the selected cells: just the rectangle the user marked, in the layout of the last
// paste, so that a part of the result (the solution column) goes back to a spreadsheet alone.
#pragma once

#include <string>

#include "platform/StringGrid.h"

// The data cells of the rectangle as CellsText writes them (Copy.h): rows in order, each ended
// by rowSeparator, cells joined by colSeparator, the decimal character of the last paste. The
// rectangle is first cut to the data cells (rows and columns from 1); nothing of it left gives
// "". The extent in use plays no part, and no header row is written.
// Example (tab, CR LF): cells (3, 1) to (3, 2) holding 2 and 0.5 in a '.' locale with
// clipboardDecimal ',' -> "2\r\n0,5\r\n".
std::string SelectionText(const TStringGrid& grid, const TGridRect& cells);

// Replaces the whole clipboard contents by SelectionText as CF_TEXT. Neither the grid nor the
// worksheet state changes.
void CopySelectionToClipboard(const TStringGrid& grid, const TGridRect& cells);
