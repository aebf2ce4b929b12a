#include "platform/Cp1251.h"

namespace cp1251 {

std::string ToUtf8(std::string_view cp1251Text) {
  std::string out;
  out.reserve(cp1251Text.size() * 2);
  for (const char ch : cp1251Text) {
    const char32_t code = ToUnicode(static_cast<unsigned char>(ch));
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}

std::string FromUtf8Text(std::string_view utf8Text) {
  std::string out;
  out.reserve(utf8Text.size());
  for (std::size_t i = 0; i < utf8Text.size();) out += FromUnicode(DecodeUtf8(utf8Text, i));
  return out;
}

}  // namespace cp1251
