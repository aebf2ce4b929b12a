// The verdict as text: the window's status line and mark tips (Windows-1251), and the terminal
// tool's report (UTF-8).
#pragma once

#include <string>
#include <vector>

#include "Unit1/Verdict.h"

// One line: the result with the rank, the free unknowns or the contradicting equations, the
// residual, the condition number with the digits it leaves, then the warnings. Numbers are
// written by FormatNumber with 2 significant digits. Examples (decimal comma):
//   "Одно решение, ранг 2. Невязка 0. Обусловленность 2 (верны около 14 из 14 цифр)."
//   "Бесконечно много решений: X2 свободная; ранг 1. Невязка 0. ..."
std::string VerdictLine(const Verdict& verdict);

// The warnings, one short text each, in the order of verdict.warnings.
std::vector<std::string> WarningTexts(const Verdict& verdict);

// key: value lines for scripts, keys in English, numbers with '.', warnings in Russian:
//   result: unique|none|infinite|empty, rank, unknowns, free (labels, "-" for none),
//   contradictions (equation numbers, "-"), residual and condition ("%.1e", "-" without one),
//   then one "warning: text" line per warning. Every line ends with "\n".
std::string VerdictReport(const Verdict& verdict);

// The tool tips of the grid's marks.
std::string FreeColumnHint(std::uint32_t unknown);  // 0-based unknown
std::string ContradictionHint();
std::string ResiduePivotHint(double pivot);
