/*
 * Hands the form's events to free functions that all work on one grid, gdSistema.
 */
#include "Unit1/Unit1.h"

#include "Unit1/CoefficientMatrix.h"
#include "Unit1/Copy.h"
#include "Unit1/Paste.h"
#include "Unit1/Solve.h"
#include "Unit1/VerdictView.h"
#include "Unit1/Worksheet.h"

TfrmTavrel* frmTavrel = nullptr;

void TfrmTavrel::FormCreate(TObject*) {
  PrepareWorksheet(*gdSistema);
}

void TfrmTavrel::FormDestroy(TObject*) {
  ReleaseMatrix();
}

void TfrmTavrel::bnOchistitClick(TObject*) {
  ClearWorksheet(*gdSistema);
  ShowVerdict(*this);
}

void TfrmTavrel::bnVstavitClick(TObject*) {
  PasteFromClipboard(*gdSistema);
  ShowVerdict(*this);
}

void TfrmTavrel::bnReshitClick(TObject*) {
  // Both boxes are read at the click, so ticking one afterwards counts only from the next solve.
  SolveSystem(*gdSistema, ckSortirovat->Checked, ckGlavnyi->Checked);
  ShowVerdict(*this);
}

void TfrmTavrel::bnKopirovatClick(TObject*) {
  // Unlike the other three buttons, no ShowVerdict follows here.
  CopyToClipboard(*gdSistema);
}
