#include "cli/SolveTool.h"

#include <utility>

#include "Unit1/AnswerTable.h"
#include "Unit1/Copy.h"
#include "Unit1/Solve.h"
#include "Unit1/Unit1.h"
#include "Unit1/VerdictText.h"
#include "Unit1/WorksheetState.h"
#include "cli/ToolClipboard.h"
#include "platform/Application.h"
#include "platform/Backends.h"
#include "platform/Cp1251.h"
#include "platform/EnvironmentLocale.h"
#include "platform/Exception.h"
#include "platform/memory/MemoryBackends.h"

namespace {

constexpr auto kTitle = cp1251::FromUtf8("Tavrel");

// Clicks a button and tells whether a box was shown meanwhile.
bool ClickShowsBox(TButton& button, const platform::RecordingMessageBox& boxes) {
  button.Click();
  // The list is not cleared between clicks, so a box recorded earlier counts too.
  return !boxes.boxes.empty();
}

// The Solve button's work with the tool's options, through the dispatcher as a click is, so
// that an exception becomes its box; tells whether a box was shown meanwhile.
bool SolveShowsBox(TfrmTavrel& form, const SolveToolOptions& tool, SolveOutcome& outcome,
                   const platform::RecordingMessageBox& boxes) {
  SolveOptions options;
  options.method = tool.exact    ? SolveMethod::kExact
                   : tool.stable ? SolveMethod::kStable
                                 : SolveMethod::kPositional;
  options.fractions = tool.fractions;
  options.sort = tool.sort;
  options.judge = true;  // the tool always judges: its warnings go to standard error
  Dispatch([&](TObject*) { outcome = RunSolve(*form.gdSistema, options); }, form.bnReshit, &form);
  return !boxes.boxes.empty();
}

// The fractions the grid shows become the cells' texts, which the copy then writes: the
// tool's grid ends with the run.
void WriteShownFractions(TStringGrid& grid) {
  if (!grid.alternateTextsShown) return;
  for (int r = 1; r <= static_cast<int>(WorksheetState.usedRows); ++r) {
    for (int c = 1; c <= static_cast<int>(WorksheetState.usedCols); ++c) {
      if (const std::string* fraction = grid.AlternateTextAt(r, c)) grid.At(r, c) = *fraction;
    }
  }
}

void Stop(SolveToolResult& result, const std::string& text) {
  result.exitStatus = 1;
  result.message = text;
}

// The answer's table to the verdict on the solve just made, its value columns in the layout of
// the last paste; its report, or a warning when the rank is in doubt.
void PrintAnswer(const Verdict* verdict, const SolveToolOptions& options, SolveToolResult& result) {
  const AnswerKind kind =
      options.output == ToolOutput::kGeneral ? AnswerKind::kGeneral : AnswerKind::kLeastSquares;
  TStringGrid table(nullptr);
  AnswerSummary summary;
  try {
    if (verdict == nullptr || !WriteAnswerTable(*verdict, kind, table, summary)) {
      return Stop(result, "tavrel-solve: " + cp1251::ToUtf8(summary.line));
    }
  } catch (const Exception& error) {
    // As the window's box would say it, captioned with the program's title.
    return Stop(result, cp1251::ToUtf8(kTitle.str()) + ": " + cp1251::ToUtf8(error.Message()));
  }
  result.output = CellsText(table, AnswerValueCells(table, kind));
  if (options.report) {
    result.report = summary.report;
  } else if (!summary.warning.empty()) {
    result.report = "tavrel-solve: предупреждение: " + cp1251::ToUtf8(summary.warning) + "\n";
  }
}

}  // namespace

SolveToolResult RunSolveTool(std::string_view clipboardText, bool sort) {
  SolveToolOptions options;
  options.sort = sort;
  return RunSolveTool(clipboardText, options);
}

SolveToolResult RunSolveTool(std::string_view clipboardText, const SolveToolOptions& options) {
  platform::RecordingMessageBox messageBox;
  ToolClipboard clipboard(clipboardText);
  platform::NullEventLoop eventLoop;
  platform::Backends backends = platform::CurrentBackends();
  const platform::Backends previous = backends;
  backends.messageBox = &messageBox;
  backends.clipboard = &clipboard;
  backends.eventLoop = &eventLoop;
  platform::InstallBackends(backends);

  Application->Initialize();
  Application->Title = kTitle.str();
  Application->CreateForm(frmTavrel);
  TfrmTavrel& form = *frmTavrel;
  form.ckSortirovat->Checked = options.sort;
  form.ckGlavnyi->Checked = options.stable;
  WorksheetState.verdict = nullptr;

  SolveToolResult result;
  SolveOutcome solved;
  const bool answer = options.output != ToolOutput::kReduced;
  const bool pasteShowsBox = ClickShowsBox(*form.bnVstavit, messageBox);
  // What the window's status line says after the paste.
  if (!pasteShowsBox) result.pasteNote = cp1251::ToUtf8(form.lbItog->Caption);
  const bool stopped = pasteShowsBox || SolveShowsBox(form, options, solved, messageBox) ||
                       (!answer && (WriteShownFractions(*form.gdSistema),
                                    ClickShowsBox(*form.bnKopirovat, messageBox)));
  if (stopped) {
    const auto& box = messageBox.boxes.front();
    result.exitStatus = 1;
    result.message = cp1251::ToUtf8(box.caption) + ": " + cp1251::ToUtf8(box.text);
  } else if (answer) {
    PrintAnswer(solved.verdict.get(), options, result);
  } else {
    result.output = std::move(clipboard.output);
    if (solved.verdict) {
      if (options.report) {
        result.report = VerdictReport(*solved.verdict);
      } else if (!options.quiet && solved.verdict->kind != SolutionKind::kEmpty) {
        for (const std::string& warning : WarningTexts(*solved.verdict, StableOffer::kTool)) {
          result.warnings.push_back(cp1251::ToUtf8(warning));
        }
      }
    }
  }
  // A solve stopped by an overflow still leaves the verdict on the system after its message.
  if (stopped && options.report && !answer && WorksheetState.verdict) {
    result.report = VerdictReport(*WorksheetState.verdict);
  }
  if (!options.last) Application->DestroyForms();
  platform::InstallBackends(previous);
  return result;
}
