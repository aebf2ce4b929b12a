#include "Unit1/Unit1.h"

#include "Unit1/CoefficientMatrix.h"
#include "Unit1/Copy.h"
#include "Unit1/Paste.h"
#include "Unit1/Solve.h"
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
}

void TfrmTavrel::bnVstavitClick(TObject*) {
  PasteFromClipboard(*gdSistema);
}

void TfrmTavrel::bnReshitClick(TObject*) {
  SolveSystem(*gdSistema, ckSortirovat->Checked);
}

void TfrmTavrel::bnKopirovatClick(TObject*) {
  CopyToClipboard(*gdSistema);
}
