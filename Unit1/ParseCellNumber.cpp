/*
 * Measures a zero-terminated text, then passes ParseNumber's result code back unchanged.
 */
#include "Unit1/ParseCellNumber.h"

#include "Operaciisostrokami/Operaciisostrokami.h"
#include "Preobrazovaniechisel/ParseNumber.h"

int ParseCellNumber(double& value, const char* text, bool showErrors) {
  return ParseNumber(value, text, TextLength(text), showErrors);
}
