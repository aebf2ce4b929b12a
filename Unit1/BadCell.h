// The cell at which Solve stops: the parser's sentence, and where the cell is.
#pragma once

#include <cstdint>
#include <string>

#include "platform/StringGrid.h"

// Parses cell (row, col) of the grid again and shows its failure: the parser's message with a
// line "Ячейка: строка R, столбец C" (R = row, C = col) in one error box, and between them,
// for a text that is no number, what it holds when that is a near miss ("Ячейка пуста.", a
// '+' before digits, a decimal character without a digit before or after it), or, for a value
// that overflows, the platform's overflow raised with that line after its message. Either way
// the view is asked to show the cell. Nothing happens when the cell parses after all.
void ReportBadCellAt(const TStringGrid& grid, std::uint32_t row, std::uint32_t col);

// The second line: "Ячейка: строка 2, столбец 3" (Windows-1251).
std::string CellPlaceText(std::uint32_t row, std::uint32_t col);
