// The one error box of the program's own messages.
#pragma once

#include <string>

// Shows a modal box with the error icon and an OK button. text and caption are zero-terminated
// Windows-1251 texts; null counts as empty, and an empty caption becomes "Ошибка".
void ShowError(const char* text, const char* caption);

class Exception;
// The box of an exception that escaped the program's handlers: its message, "." appended when
// the message is not empty and its last character sorts above ".", under caption.
void ShowExceptionBox(const Exception& error, const std::string& caption);
