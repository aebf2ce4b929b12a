// The cell at which Solve stops: the parser's sentence, and where the cell is.
#pragma once

#include <cstdint>
#include <string>

#include "platform/StringGrid.h"

// Parses cell (col, row) of the grid again and shows its failure: the parser's message with a
// second line "Ячейка: строка R, столбец C" (grid numbers) in one error box, or, for a value
// that overflows, the platform's overflow raised with that line after its message. Either way
// the view is asked to show the cell. Nothing happens when the cell parses after all.
void ReportBadCell(const TStringGrid& grid, std::uint32_t col, std::uint32_t row);

// The second line: "Ячейка: строка 2, столбец 3" (Windows-1251).
std::string CellPlace(std::uint32_t col, std::uint32_t row);
