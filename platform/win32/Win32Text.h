// Windows-1251 inside, UTF-16 at the screen, the editor and the clipboard of Windows: the
// conversions at the boundary, the same rules as the other backends'. Nothing becomes '?': the
// clipboard's text keeps a character that Windows-1251 lacks as an escape
// (cp1251::AppendInner), and typed text with one is refused.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// For the screen: every byte is its Windows-1251 character.
std::wstring ToWide(std::string_view cp1251Text);

// The clipboard's text inside and back: a foreign character comes back as it went in, and a
// minus sign in another form becomes '-'. A surrogate pair is one character; a lone surrogate
// is a foreign character of its own.
std::string FromClipboardText(std::wstring_view text);
std::wstring ToClipboardText(std::string_view innerText);

// Typed text: false, and out untouched, when a character has no byte of its own in
// Windows-1251 (a minus sign in any form is '-'); refused is then the first such character.
bool FromTypedText(std::wstring_view text, std::string& out, std::wstring* refused = nullptr);

// Minus signs in other forms, as '-' in place.
void FixMinusSigns(std::wstring& text);

}  // namespace platform
