// The tool's input as the window's clipboard text, and its output back in the input's form.
// Windows-1251 bytes pass through untouched, as before. Input that is valid UTF-8 and not plain
// ASCII is read as UTF-8, converted the way the clipboard's text is (a minus sign in another
// form is '-', a character Windows-1251 lacks is kept as an escape), and the output is UTF-8.
// Input that starts with a UTF-16 byte-order mark, or whose every other byte is NUL, is read as
// UTF-16 and written so, with the mark when it had one.
#pragma once

#include <string>
#include <string_view>

#include "platform/InputBytes.h"

enum class TextForm { kBytes, kUtf8, kUtf16Le, kUtf16Be };

struct InputText {
  TextForm form = TextForm::kBytes;
  bool byteOrderMark = false;  // written again before the output
  std::string text;            // for the clipboard, Windows-1251 with escapes
  bool malformed = false;      // UTF-16 with an odd byte count or an unpaired surrogate
  InputBytes bytes;  // instead of text when read from a block: the bytes read that pass through
                     // as they are, or their conversion

  // What the clipboard holds: bytes when they hold it, else text.
  std::string_view ClipboardText() const { return bytes.Size() != 0 ? bytes.View() : text; }
};

// Examples: "1 2 3" -> kBytes; "1 \xE2\x88\x92" "2" -> kUtf8, text "1 -2";
// "\xC0\xE1" (Windows-1251, no valid UTF-8) -> kBytes; "\xFF\xFE" "1\0" -> kUtf16Le, "1".
InputText ReadInputText(std::string bytes);
// The same for bytes as read: when they pass through they stay where they are.
InputText ReadInputText(InputBytes bytes);

// The output in the input's form.
std::string WriteOutputText(const InputText& input, std::string_view text);
// The same for a text given away: bytes come back as they are, without a copy.
std::string WriteOutputText(const InputText& input, std::string&& text);

// Whether the bytes are UTF-8 as the standard defines it: no overlong form, no surrogate,
// nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);
