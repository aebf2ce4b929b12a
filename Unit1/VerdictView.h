// The verdict where the user looks: the status line of the window, and tinted cells with tool
// tips in the grid (free unknowns' columns, rows that read 0 = b with a right-hand side b not 0,
// pivots that were rounding residues). Nothing of it is data: they are the grid's view-only marks.
#pragma once

#include "platform/Controls.h"
#include "platform/StringGrid.h"

struct Verdict;

// Writes line's caption and grid's marks from verdict: an empty line and no marks when it is
// null.
void ShowVerdict(TStringGrid& grid, TLabel& line, const Verdict* verdict);
