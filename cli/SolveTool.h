// tavrel-solve: the program's own form on in-memory backends. The input becomes the clipboard
// text, the tool clicks Paste, runs the Solve button's work with its own options, clicks Copy,
// and the clipboard becomes the output.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SolveToolResult {
  int exitStatus = 0;   // 0: output holds the copied text; 1: a message box stopped the tool
  std::string output;   // the clipboard's text, bytes as they are
  std::string message;  // "caption: text" of the first box, UTF-8
  std::string report;   // the verdict's key: value lines when asked for, also after a message
  std::vector<std::string> warnings;  // the verdict's warnings, UTF-8, unless quiet
  std::string pasteNote;  // what the paste read in a way the output does not show, UTF-8
};

// What the tool prints after the solve: the reduced system as Copy writes it, or a table of an
// answer after the verdict.
enum class ToolOutput : std::uint8_t { kReduced, kGeneral, kLeastSquares };

struct SolveToolOptions {
  bool sort = false;       // the check box "Сортировать переменные"
  bool stable = false;     // the check box of the stable method
  bool exact = false;      // the exact method «Точно»
  bool fractions = false;  // «Дроби»: short fractions are written as p/q instead of decimals
  bool report = false;     // give the verdict's report
  bool quiet = false;      // leave out the verdict's warnings
  bool last = false;       // the process ends after this run: its form is left for the exit
  ToolOutput output = ToolOutput::kReduced;
};

// Runs the three commands on the given clipboard text (for an answer, Paste and Solve, then the
// answer's table in the layout Copy writes; a system without that answer stops with the
// verdict's line, status 1), which is read where it lies. The
// locale's decimal separator comes from the backends installed (the environment, in the tool).
SolveToolResult RunSolveTool(std::string_view clipboardText, const SolveToolOptions& options);
SolveToolResult RunSolveTool(std::string_view clipboardText, bool sort);
