#include "Unit1/Paste.h"

// TODO(clipboard): replace this placeholder.
void PasteFromClipboard(TStringGrid&) {}
