/*
 * Turns clicks on the form into worksheet operations and shows what they leave behind. The verdict
 * and the paste's note live in the global WorksheetState, not in the form: a solve that wrote its
 * results replaces the verdict there, and the status line is then redrawn from that state. The
 * answer buttons read the same stored verdict and solve nothing themselves.
 */
#include "Unit1/Unit1.h"

#include <utility>

#include "Unit1/AnswerWindow.h"
#include "Unit1/CoefficientMatrix.h"
#include "Unit1/Copy.h"
#include "Unit1/MatrixLoad.h"
#include "Unit1/MethodChoice.h"
#include "Unit1/Paste.h"
#include "Unit1/Solve.h"
#include "Unit1/VerdictView.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "platform/FloatingPoint.h"

TfrmTavrel* frmTavrel = nullptr;

void ShowWorksheetVerdict(TfrmTavrel& form, const WorksheetFields& state) {
  ShowVerdict(*form.gdSistema, *form.lbItog, state.verdict.get());
  // Must follow ShowVerdict, which is given the same label, so that the note is what stays; a
  // stored verdict outranks the note.
  if (state.verdict == nullptr && !state.pasteNote.empty()) form.lbItog->Caption = state.pasteNote;
  OfferAnswers(form, state.verdict.get());
}

namespace {

void ShowWorksheetVerdict(TfrmTavrel& form) {
  ShowWorksheetVerdict(form, WorksheetState);
}

SolveOptions FormSolveOptions(const TfrmTavrel& form) {
  SolveOptions options;
  // The exact method wins if both boxes are ticked; with neither, the positional one runs.
  options.method = form.ckTochno->Checked    ? SolveMethod::kExact
                   : form.ckGlavnyi->Checked ? SolveMethod::kStable
                                             : SolveMethod::kPositional;
  options.fractions = form.ckTochno->Checked && form.ckDrobi->Checked;
  options.sort = form.ckSortirovat->Checked;
  options.judge = true;
  return options;
}

// A solve that stopped leaves the grid, and so the verdict on it, as they were. One that wrote
// its results leaves no cell the paste's note speaks of.
void KeepVerdict(SolveOutcome outcome) {
  if (!outcome.presented) return;
  WorksheetState.verdict = std::move(outcome.verdict);
  WorksheetState.pasteNote.clear();
}

}  // namespace

void TfrmTavrel::FormCreate(TObject*) {
  PrepareWorksheet(*gdSistema);
}

void TfrmTavrel::FormDestroy(TObject*) {
  ReleaseMatrix();
}

void TfrmTavrel::bnOchistitClick(TObject*) {
  ClearWorksheet(*gdSistema);
  ShowWorksheetVerdict(*this);
}

void TfrmTavrel::bnVstavitClick(TObject*) {
  PasteFromClipboard(*gdSistema);
  ShowWorksheetVerdict(*this);
}

void TfrmTavrel::bnReshitClick(TObject*) {
  try {
    // If RunSolve throws, KeepVerdict is not entered, so the handler below shows whatever verdict
    // WorksheetState holds by then.
    KeepVerdict(RunSolve(*gdSistema, FormSolveOptions(*this)));
  } catch (const EMathError&) {
    // The overflow's box comes first; the line then says what the system is.
    ShowWorksheetVerdict(*this);
    throw;
  }
  ShowWorksheetVerdict(*this);
}

void TfrmTavrel::ckMetodClick(TObject* Sender) {
  // Sender must be a TCheckBox, since the cast's result is dereferenced at once.
  ChooseMethod({*ckGlavnyi, *ckTochno, *ckDrobi}, *dynamic_cast<TCheckBox*>(Sender));
}

void TfrmTavrel::bnKopirovatClick(TObject*) {
  if (!CopyToClipboard(*gdSistema)) lbItog->Caption = NothingToCopyText();
}

void TfrmTavrel::bnObshcheeClick(TObject*) {
  ShowAnswer(WorksheetState.verdict.get(), AnswerKind::kGeneral, otvetObshchee);
}

void TfrmTavrel::bnKvadratyClick(TObject*) {
  ShowAnswer(WorksheetState.verdict.get(), AnswerKind::kLeastSquares, otvetKvadraty);
}

// Defined here, where AnswerWindow.h is included, because unique_ptr needs the complete type to
// delete its window.
TfrmTavrel::~TfrmTavrel() = default;
