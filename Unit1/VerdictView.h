// The verdict where the user looks: the status line of the window, and tinted cells with tool
// tips in the grid (free unknowns' columns, rows that read 0 = b with a right-hand side b not 0,
// pivots that were rounding residues). Nothing of it is data: they are the grid's view-only marks.
#pragma once

#include <string>
#include <string_view>

#include "platform/Controls.h"
#include "platform/StringGrid.h"

struct Verdict;

// Writes line's caption and grid's marks from verdict: an empty line and no marks when it is
// null. The line's numbers are written as a sentence writes them, their exponents without
// padding zeros (StripExponents); the cells and their tool tips keep the program's number text.
void ShowVerdict(TStringGrid& grid, TLabel& line, const Verdict* verdict);

// text with the zeros that pad each number's exponent left out: "8,8e-018" -> "8,8e-18",
// "1e+000" -> "1e+0"; an 'e' that follows no digit is a letter and stays as it is.
std::string StripExponents(std::string_view text);
