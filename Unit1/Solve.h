// The Solve command and the writing of its results.
#pragma once

#include "platform/StringGrid.h"

// Writes the reduced matrix back over the worksheet: sorts the columns back when sort is set,
// otherwise drops all-zero equations when the columns came out permuted; rewrites the header
// from the index row and every value with 14 significant digits. False (grid unchanged) after
// an error message.
bool PresentResults(TStringGrid& grid, bool sort);

// Scan, validate, load, eliminate, present, release: the whole Solve command. The index row
// starts from the variables the header shows when its labels over the extent are a permutation
// of X1 to XusedCols (a result solved again keeps its labels), else from 0, 1, 2, .... A bad
// cell is named and shown (ReportBadCellAt); results written ask the view to show cell (1, 1).
void SolveSystem(TStringGrid& grid, bool sort);

class WorkerPool;
// The same, with the cells parsed, the matrix reduced and the results written by the threads
// of pool; the same grid, bit for bit, whatever its size.
bool PresentResults(TStringGrid& grid, bool sort, WorkerPool& pool);
void SolveSystem(TStringGrid& grid, bool sort, WorkerPool& pool);

// The Solve command of the window: the same, by Gauss-Jordan elimination with partial pivoting
// (EliminateStable) instead when stable is set; the results are written the same way. When
// WorksheetState.judgeSolves is set, the verdict on the system as entered and on the grid's
// result follows in WorksheetState.verdict (an empty extent has one too); otherwise that is
// null. A solve that stops with a message or an exception leaves the grid and the verdict as
// they were.
void SolveSystem(TStringGrid& grid, bool sort, bool stable, WorkerPool& pool);
void SolveSystem(TStringGrid& grid, bool sort, bool stable);
