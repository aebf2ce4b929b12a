// The one way a cell text becomes a number.
#pragma once

// ParseNumber over the whole zero-terminated text (null counts as length 0).
int ParseCellNumber(double& value, const char* text, bool showErrors);
