#include "Unit1/CoefficientMatrix.h"

#include "Unit1/WorksheetState.h"

// TODO(solver): replace these placeholders.
bool ValidateCells(const TStringGrid&) { return true; }

bool LoadMatrix(const TStringGrid&) { return false; }

void ReleaseMatrix() { WorksheetState.matrix.reset(); }
