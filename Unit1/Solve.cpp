#include "Unit1/Solve.h"

// TODO(solver): replace these placeholders.
bool PresentResults(TStringGrid&, bool) { return false; }

void SolveSystem(TStringGrid&, bool) {}
