/*
 * Converts between UTF-16 and the program's byte strings, reading surrogate pairs as one
 * character. Clipboard text goes through the inner encoding of cp1251, while typed text must fit
 * one byte per character or is refused whole.
 */
#include "platform/win32/Win32Text.h"

#include <cstddef>

#include "platform/Cp1251.h"

namespace platform {

namespace {

bool IsHigh(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLow(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The code point at text[i], advancing i past a surrogate pair as one character.
char32_t CodeAt(std::wstring_view text, std::size_t& i) {
  const char32_t unit = static_cast<char16_t>(text[i++]);
  // A surrogate without its partner is returned as it stands. One unit at least is consumed either
  // way, so the callers' loops end. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
  if (IsHigh(unit) && i < text.size() && IsLow(static_cast<char16_t>(text[i]))) {
    const char32_t low = static_cast<char16_t>(text[i++]);
    return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
  }
  return unit;
}

void AppendUtf16(std::wstring& out, char32_t code) {
  if (code >= 0x10000) {
    code -= 0x10000;
    out += static_cast<wchar_t>(0xD800 + (code >> 10));
    out += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
  } else {
    out += static_cast<wchar_t>(code);
  }
}

}  // namespace

std::wstring ToWide(std::string_view cp1251Text) {
  std::wstring text;
  text.reserve(cp1251Text.size());
  for (const char byte : cp1251Text) {
    // Without the cast a byte above 0x7F could be negative where char is signed.
    text += static_cast<wchar_t>(cp1251::ToUnicode(static_cast<unsigned char>(byte)));
  }
  return text;
}

std::string FromClipboardText(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) cp1251::AppendInner(out, CodeAt(text, i));
  return out;
}

std::wstring ToClipboardText(std::string_view innerText) {
  std::wstring text;
  text.reserve(innerText.size());
  // The loop has no step of its own: DecodeInner has to move i forward.
  for (std::size_t i = 0; i < innerText.size();) {
    AppendUtf16(text, cp1251::DecodeInner(innerText, i));
  }
  return text;
}

bool FromTypedText(std::wstring_view text, std::string& out, std::wstring* refused) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    char byte = 0;
    if (!cp1251::ByteOf(CodeAt(text, i), byte)) {
      // Both halves of a surrogate pair are handed back, since CodeAt has already moved i past
      // them.
      if (refused != nullptr) *refused = std::wstring(text.substr(start, i - start));
      return false;
    }
    bytes += byte;
  }
  // Assigned only after every character has converted, so a refusal leaves out as it was.
  out = std::move(bytes);
  return true;
}

void FixMinusSigns(std::wstring& text) {
  for (wchar_t& ch : text) {
    // One unit replaces one unit, so the length and positions in the text stay valid.
    if (ch != L'-' && cp1251::IsMinusSign(static_cast<char16_t>(ch))) ch = L'-';
  }
}

}  // namespace platform
