#include "Unit1/Copy.h"

// TODO(clipboard): replace this placeholder.
void CopyToClipboard(TStringGrid&) {}
