// Windows-1251 inside, Unicode at the screen, the editor and the clipboard: the conversions
// at the boundary. Nothing becomes '?': the clipboard's text keeps a character that
// Windows-1251 lacks as an escape (cp1251::AppendInner), and typed text with one is refused.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace platform {

// For the screen: every byte is its Windows-1251 character.
QString ToQString(std::string_view cp1251Text);

// The clipboard's text inside and back: a foreign character comes back as it went in, and a
// minus sign in another form becomes '-'. A surrogate pair is one character.
std::string FromClipboardText(const QString& text);
QString ToClipboardText(std::string_view innerText);

// Typed text: false, and out untouched, when a character has no byte of its own in
// Windows-1251 (a minus sign in any form is '-'); refused is then the first such character.
bool FromTypedText(const QString& text, std::string& out, QString* refused = nullptr);

}  // namespace platform
