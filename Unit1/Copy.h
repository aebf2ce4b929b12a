// The Copy command: the worksheet onto the clipboard in the layout of the last paste.
#pragma once

#include "platform/StringGrid.h"

void CopyToClipboard(TStringGrid& grid);
