// The verdict where the user looks: the status line of the window, and tinted cells with tool
// tips in the grid (free unknowns' columns, rows that read 0 = b with a right-hand side b not 0,
// pivots that were rounding residues). Nothing of it is data: they are the grid's view-only marks.
#pragma once

#include "Unit1/Unit1.h"

// Writes the status line and the grid's marks from WorksheetState.verdict: an empty line and
// no marks when there is none.
void ShowVerdict(TfrmTavrel& form);
