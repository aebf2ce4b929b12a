// The one error box of the program's own messages.
#pragma once

// Shows a modal box with the error icon and an OK button. text and caption are zero-terminated
// Windows-1251 texts; null counts as empty, and an empty caption becomes "Ошибка".
void ShowError(const char* text, const char* caption);
