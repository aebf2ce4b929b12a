/*
 * Passes start and stop on to the units in order.
 */
#include "Unit1/Startup.h"

#include "Preobrazovaniechisel/NumberChars.h"
#include "Unit1/WorksheetState.h"

void StartUnits() {
  InitNumberChars();
  Unit1Initialization();
}

void StopUnits() {
  Unit1Finalization();
}
