// Windows-1251 inside, Unicode at the screen, the editor and the clipboard: the conversions
// at the boundary. A character that Windows-1251 lacks becomes '?'.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace platform {

QString ToQString(std::string_view cp1251Text);
// A surrogate pair is one character, and so one '?'.
std::string FromQString(const QString& text);

}  // namespace platform
