/*
 * Converts text between UTF-8, Unicode code points and the inner bytes. Writing a character looks
 * up its byte in a reverse table, built at compile time from kUpperHalf, and falls back to the
 * five-byte escape. Reading accepts an escape only where writing would have made one, so a
 * character has a single inner form. The Inner functions loop over the one-character functions and
 * share an index that each decoding step advances, while ToUtf8 and FromUtf8Text know nothing of
 * escapes.
 */
#include "platform/Cp1251.h"

#include <array>

namespace cp1251 {

namespace {

// Every character Windows-1251 holds lies below this code point; the minus signs above it.
constexpr char32_t kTableEnd = 0x2200;
// Four digits of six bits hold 24 bits, enough for the largest code point, 0x10FFFF.
constexpr std::size_t kEscapeDigits = kForeignLength - 1;
constexpr unsigned char kEscapeBase = 0xC0;

// The byte of every code point below kTableEnd, 0 for none (U+0000 is NUL's own).
constexpr std::array<char, kTableEnd> MakeReverseTable() {
  std::array<char, kTableEnd> table{};
  for (std::size_t code = 0; code < 0x80; ++code) table[code] = static_cast<char>(code);
  for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
    table[kUpperHalf[i]] = static_cast<char>(0x80 + i);
  }
  // The loop above gave U+0098 the mark's own byte. Left so, it would be written as a bare mark,
  // and four letters after it could read as its digits.
  table[0x0098] = 0;  // the mark itself: its character goes as an escape
  return table;
}

constexpr std::array<char, kTableEnd> kReverse = MakeReverseTable();

}  // namespace

// U+0000 is answered apart, because a 0 in the table means that there is no byte.
bool ByteOf(char32_t code, char& byte) {
  if (code == 0) {
    byte = 0;
    return true;
  }
  if (code >= kTableEnd) {
    byte = IsMinusSign(code) ? '-' : '\0';
  } else {
    byte = kReverse[code];
  }
  return byte != '\0';
}

void AppendInner(std::string& out, char32_t code) {
  char byte = 0;
  if (ByteOf(code, byte)) {
    out += byte;
    return;
  }
  out += kForeignMark;
  // High digit first: U+FFFD splits into 0, 15, 63 and 61, written as C0 CF FF FD.
  for (std::size_t k = kEscapeDigits; k-- > 0;) {
    out += static_cast<char>(kEscapeBase | ((code >> (6 * k)) & 0x3F));
  }
}

char32_t DecodeInner(std::string_view text, std::size_t& i) {
  const auto byte = static_cast<unsigned char>(text[i++]);
  if (byte != static_cast<unsigned char>(kForeignMark) || text.size() - i < kEscapeDigits) {
    return ToUnicode(byte);
  }
  char32_t code = 0;
  for (std::size_t k = 0; k < kEscapeDigits; ++k) {
    const auto digit = static_cast<unsigned char>(text[i + k]);
    // Here i is just past the mark, so the bytes after it are decoded again as characters of their
    // own.
    if ((digit & kEscapeBase) != kEscapeBase) return ToUnicode(byte);
    code = (code << 6) | (digit & 0x3F);
  }
  char unused = 0;
  // An escape for a character with its own byte is refused: C0 C0 C1 C1 would be 65, 'A', so the
  // mark stands alone and four letters follow.
  if (code > 0x10FFFF || ByteOf(code, unused)) return ToUnicode(byte);
  i += kEscapeDigits;
  return code;
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::string InnerFromUtf8(std::string_view utf8Text) {
  std::string out;
  out.reserve(utf8Text.size());
  for (std::size_t i = 0; i < utf8Text.size();) AppendInner(out, DecodeUtf8(utf8Text, i));
  return out;
}

std::string InnerToUtf8(std::string_view innerText) {
  std::string out;
  out.reserve(innerText.size() + innerText.size() / 2);
  for (std::size_t i = 0; i < innerText.size();) AppendUtf8(out, DecodeInner(innerText, i));
  return out;
}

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
      // Three bytes are enough here, since the highest entry of kUpperHalf is U+2122.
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
