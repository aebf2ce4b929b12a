// The program's units, started once before the window exists and shut down after it is gone.
#pragma once

// Fills the number character table from the locale, then sets up the worksheet state.
void StartUnits();
void StopUnits();
