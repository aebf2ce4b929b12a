#include "Unit1/WorksheetState.h"

#include "Preobrazovaniechisel/NumberChars.h"
#include "Unit1/CoefficientMatrix.h"
#include "Unit1/MatrixLoad.h"

WorksheetFields WorksheetState;

void Unit1Initialization() {
  WorksheetState = WorksheetFields{};
  WorksheetState.rowSeparator = "\r\n";
  WorksheetState.colSeparator = "\t";
  // Before any paste has told it one, the copy writes the user's own decimal character.
  WorksheetState.clipboardDecimal = GetNumberChars()->decimalSeparator;
}

void Unit1Finalization() {
  ReleaseMatrix();
  WorksheetState.rowSeparator.clear();
  WorksheetState.rowSeparator.shrink_to_fit();
  WorksheetState.colSeparator.clear();
  WorksheetState.colSeparator.shrink_to_fit();
}
