// The verdict as text: the window's status line and mark tips (Windows-1251), and the terminal
// tool's report (UTF-8).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Unit1/Verdict.h"

// Where a warning offers the stable method: the window names its check box and key, the
// terminal tool its option.
enum class StableOffer : std::uint8_t { kWindow, kTool };

// One line: the result with the rank, the free unknowns or the contradicting equations, the
// residual, the condition number with, for a unique answer, the digits its forward error bound
// vouches for, then the warnings. Numbers are written by FormatNumber with 2 significant digits.
// Examples (decimal comma):
//   "Одно решение, ранг 2. Невязка 0. Обусловленность 2 (верны около 14 из 14 цифр
//    относительно наибольшего значения)."
//   "Бесконечно много решений: X2 свободная; ранг 1. Невязка 0. ..."
std::string VerdictLine(const Verdict& verdict, StableOffer offer = StableOffer::kWindow);

// The warnings, one short text each, in the order of verdict.warnings; after the positional
// method, the last that calls for the stable method (a small pivot of the data, a large
// residual, an overflow) offers it as offer names it.
std::vector<std::string> WarningTexts(const Verdict& verdict, StableOffer offer);

// key: value lines for scripts, keys in English, numbers with '.', warnings in Russian:
//   result: unique|none|infinite|empty, rank, unknowns, free (labels, "-" for none),
//   contradictions (equation numbers, "-"), residual and condition ("%.1e", "-" without one),
//   condition-of (all, pivot-block or "-"), digits (a unique answer only), uncertain
//   ("equation 2, X3", when the rank is uncertain), then one "warning: text" line per warning,
//   which offers --stable. Every line ends with "\n".
std::string VerdictReport(const Verdict& verdict);

// The tool tips of the grid's marks.
// A free unknown (0-based) and the value the grid shows for it.
std::string FreeColumnHint(std::uint32_t unknown, double shown);
std::string ContradictionHint();
// The tips of a filled cell outside the extent and of the empty cell that ends it.
std::string OutsideCellHint(const ExtentOutside& outside);
std::string ExtentEndHint();
std::string ResiduePivotHint(double pivot);
