// tavrel-solve: the program's own form on in-memory backends. The input becomes the clipboard
// text, the tool clicks Paste, Solve and Copy, and the clipboard becomes the output.
#pragma once

#include <string>

struct SolveToolResult {
  int exitStatus = 0;   // 0: output holds the copied text; 1: a message box stopped the tool
  std::string output;   // the clipboard's text, bytes as they are
  std::string message;  // "caption: text" of the first box, UTF-8
};

// Runs the three commands on the given clipboard text. The locale's decimal separator comes
// from the backends installed (the environment, in the tool).
SolveToolResult RunSolveTool(std::string clipboardText, bool sort);
