// The answers after a verdict as tables: the general solution and the least-squares solution
// of the system the verdict judged, written into a grid of their own with a header row and one
// row per unknown, and the line that says what the table is. The worksheet is not touched.
#pragma once

#include <cstdint>
#include <string>

#include "Unit1/Verdict.h"
#include "platform/StringGrid.h"

enum class AnswerKind : std::uint8_t { kGeneral, kLeastSquares };

// Whether the window offers the answer after the solve the verdict is on: the general solution
// when there are infinitely many solutions, least squares when there is none or when there are
// more equations than unknowns. Either needs the judged system.
bool AnswerApplies(const Verdict& verdict, AnswerKind kind);

// What an answer's table comes with: the line shown above it (Windows-1251) and, for the
// terminal's report, key: value lines (UTF-8).
struct AnswerSummary {
  std::string line;
  std::string report;
  // Least squares: what to tell when the decomposition finds another rank than the verdict's
  // (Windows-1251); empty otherwise.
  std::string warning;
};

// Writes the answer to the verdict's system into table, resized to fit: grid row 0 the header
// and grid column 0 the unknowns' labels, values by FormatNumber with 14 significant digits.
//   general:       X | x0 | t1 (X2) | t2 (X4) | ...   then X1 ... Xn, x0 and each direction;
//   least squares: X | x | Уравнение | Невязка          then X1 ... Xn with x, and beside them
//                  each equation's number and residual (Ax - b)_i.
// A unique solution's general solution is x0 alone. False when there is no such answer (no
// system judged, or no solution for the general one): the table is then unchanged and the
// summary's line is the verdict's. Raises the platform's overflow for a value beyond doubles.
bool WriteAnswerTable(const Verdict& verdict, AnswerKind kind, TStringGrid& table,
                      AnswerSummary& summary);

// The cells of the table that hold the unknowns and their values, the header row included: the
// general solution's whole table, the least-squares table's first two columns down to Xn.
TGridRect AnswerValueCells(const TStringGrid& table, AnswerKind kind);
