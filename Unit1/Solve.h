// The Solve command and the writing of its results.
#pragma once

#include <memory>

#include "Unit1/SolveOptions.h"
#include "platform/StringGrid.h"

// Writes the reduced matrix back over the worksheet in the layout PlanLayout gives it
// (ResultLayout.h): the columns sorted back when sort is set, otherwise all-zero equations
// dropped when the columns came out permuted; rewrites the header from the index row and every
// value with 14 significant digits. False (grid unchanged) after an error message.
bool PresentResults(TStringGrid& grid, bool sort);

// Scan, validate, load, eliminate, present, release: the whole Solve command, by the method
// options name, the cells parsed, the matrix reduced and the results written by the threads of
// options.pool (the same grid, bit for bit, whatever their number). The index row starts from
// the variables the header shows when its labels over the extent are a permutation of X1 to
// XusedCols (a result solved again keeps its labels), else from 0, 1, 2, .... A bad cell is
// named and shown (ReportBadCellAt); results written ask the view to show cell (1, 1). When
// options.judge is set, the outcome carries the verdict on the system as entered and on the
// grid's result. A solve that stops with a message or an exception leaves the grid as it was.
SolveOutcome RunSolve(TStringGrid& grid, const SolveOptions& options);

struct ExtentOutside;
struct Verdict;
// The verdict told of the filled cells the extent leaves out, as every method tells it; judged
// itself when there are none.
std::shared_ptr<const Verdict> WithOutside(std::shared_ptr<const Verdict> judged,
                                           const ExtentOutside& outside);

// The positional solve on the shared pool, without a verdict.
void SolveSystem(TStringGrid& grid, bool sort);

class WorkerPool;
// The same as PresentResults, the results written by the threads of pool; the same grid, bit
// for bit, whatever their number.
bool PresentResults(TStringGrid& grid, bool sort, WorkerPool& pool);
