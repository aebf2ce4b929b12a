// The Paste command: a block of numbers from the clipboard text into the grid, its separators
// and decimal character learned from the text.
#pragma once

#include "platform/StringGrid.h"

void PasteFromClipboard(TStringGrid& grid);
