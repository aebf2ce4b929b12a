// The Solve command by the exact method: the cells' texts reduced over the rationals, the grid
// showing the exact reduced row-echelon form as the doubles nearest to it.
#pragma once

#include "Tochno/ExactReduction.h"
#include "Unit1/SolveOptions.h"
#include "platform/StringGrid.h"

// Scans the extent and checks every cell as the other methods do (the same messages; a cell
// one method accepts, every method accepts), then reduces the decimals the texts write, never
// read through a double, in the order of the variables the header shows. Columns are never
// exchanged; a contradiction is a row 0 ... 0 1. The results are written as every method writes
// them (PresentResults), each value the double nearest to the exact one; cells whose value is a
// short fraction get it as their alternate text (TStringGrid::SetAlternateText), and the verdict,
// when options.judge is set, takes its rank, free unknowns and contradictions from the
// exact reduction. The grid stays as it was when: the method is missing from the build, the
// memory estimate is above its limit, or a value is beyond the range of a double (each with a
// message; the last as the overflow naming its cell), and when options.progress stopped the
// work (silently). options.fractions sets whether the view shows the fractions.
SolveOutcome SolveExactly(TStringGrid& grid, const SolveOptions& options);
