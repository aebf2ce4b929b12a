// Windows-1251, the program's inner text encoding, and its conversions to and from Unicode.
// Source files are UTF-8; texts the user sees are turned into Windows-1251 once, at compile time,
// and back into Unicode only at the screen, the editor, the clipboard and the terminal.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace cp1251 {

// Unicode code points of the bytes 0x80 to 0xFF (0x98 has no character; it maps to U+0098).
inline constexpr std::array<char32_t, 128> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

constexpr char32_t ToUnicode(unsigned char byte) {
  return byte < 0x80 ? char32_t{byte} : kUpperHalf[byte - 0x80];
}

// The byte of a code point; '?' for a character that Windows-1251 lacks.
constexpr char FromUnicode(char32_t code) {
  if (code < 0x80) return static_cast<char>(code);
  for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
    if (kUpperHalf[i] == code) return static_cast<char>(0x80 + i);
  }
  return '?';
}

// Decodes one UTF-8 sequence at text[i], advancing i; malformed bytes decode as U+FFFD.
constexpr char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t code = lead & (0x3F >> extra);
  for (; extra > 0; --extra) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
    code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return code;
}

// A Windows-1251 text made from a UTF-8 literal at compile time.
template <std::size_t N>
struct Literal {
  std::array<char, N> bytes{};
  std::size_t size = 0;
  constexpr const char* c_str() const { return bytes.data(); }
  constexpr std::string_view view() const { return {bytes.data(), size}; }
  std::string str() const { return std::string(view()); }
};

template <std::size_t N>
consteval Literal<N> FromUtf8(const char (&utf8)[N]) {
  Literal<N> out;
  const std::string_view text(utf8, N - 1);
  for (std::size_t i = 0; i < text.size();)
    out.bytes[out.size++] = FromUnicode(DecodeUtf8(text, i));
  return out;
}

// Run-time conversions for the terminal and tests.
std::string ToUtf8(std::string_view cp1251Text);
std::string FromUtf8Text(std::string_view utf8Text);

// Text from outside (the clipboard, a file) keeps every character inside, so that a separator
// Copy writes back is the one that came in, while the logic still sees Windows-1251 bytes:
// - a minus sign in another form (U+2212, U+FE63, U+FF0D) is '-';
// - a character that Windows-1251 lacks becomes kForeignMark, the one byte the code page leaves
//   without a character, and four bytes 0xC0 | six bits of the code point, high bits first:
//   Cyrillic letters, never a number character, so the scans take it for separator text.
// Every other character is its own byte. Examples: "1\u22122" -> "1-2";
// U+2192 -> "\x98\xC0\xC2\xC6\xD2"; U+0098 -> "\x98\xC0\xC0\xC2\xD8".
inline constexpr char kForeignMark = '\x98';
inline constexpr std::size_t kForeignLength = 5;

constexpr bool IsMinusSign(char32_t code) {
  return code == U'-' || code == 0x2212 || code == 0xFE63 || code == 0xFF0D;
}
// The byte that stands for code by itself ('-' for any minus sign), or none (0 and false).
bool ByteOf(char32_t code, char& byte);
// Appends the inner bytes of one character.
void AppendInner(std::string& out, char32_t code);
// The character at text[i] of an inner text, advancing i: a foreign character's five bytes give
// it back; any other byte (a kForeignMark not followed by a whole escape too) is its own
// Windows-1251 character.
char32_t DecodeInner(std::string_view text, std::size_t& i);

// Whole texts in UTF-8: malformed bytes read as U+FFFD (a foreign character); characters beyond
// the Basic Multilingual Plane are written as four bytes.
std::string InnerFromUtf8(std::string_view utf8Text);
std::string InnerToUtf8(std::string_view innerText);
void AppendUtf8(std::string& out, char32_t code);

}  // namespace cp1251
