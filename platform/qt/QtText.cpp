/*
 * Converts between the program's one-byte text and Qt's UTF-16 strings, leaving the Windows-1251
 * table and the escapes to cp1251. FromClipboardText and ToClipboardText are a pair: both copy
 * ASCII runs directly and pass the rest through the escape coding one character at a time.
 * FromTypedText has no escape to fall back on, so it stops at the first character without a byte.
 */
#include "platform/qt/QtText.h"

#include <cstddef>

#include "platform/Cp1251.h"

namespace platform {

namespace {

// The code point at text[i], advancing i past a surrogate pair as one character.
char32_t CodeAt(const QString& text, qsizetype& i) {
  const char16_t unit = text[i++].unicode();
  // A high surrogate at the end of the text, or one without its low half, is returned as it is; i
  // still moves on by one.
  if (QChar::isHighSurrogate(unit) && i < text.size() && QChar::isLowSurrogate(text[i].unicode())) {
    return QChar::surrogateToUcs4(unit, text[i++].unicode());
  }
  return unit;
}

}  // namespace

QString ToQString(std::string_view cp1251Text) {
  // One unit per byte, so the loop overwrites the whole uninitialized buffer.
  QString text(static_cast<qsizetype>(cp1251Text.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char byte : cp1251Text) {
    *out++ = QChar(static_cast<char16_t>(cp1251::ToUnicode(static_cast<unsigned char>(byte))));
  }
  return text;
}

// A block of numbers is ASCII nearly throughout, and ASCII is the same in both, code for code:
// it is copied in stretches, the rest converted a character at a time.
std::string FromClipboardText(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  const QChar* units = text.constData();
  for (qsizetype i = 0; i < text.size();) {
    qsizetype end = i;
    while (end < text.size() && units[end].unicode() < 0x80) ++end;
    if (end == i) {
      cp1251::AppendInner(out, CodeAt(text, i));
      continue;
    }
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(end - i));
    for (char* to = out.data() + at; i < end; ++i) *to++ = static_cast<char>(units[i].unicode());
  }
  return out;
}

QString ToClipboardText(std::string_view innerText) {
  QString text;
  text.reserve(static_cast<qsizetype>(innerText.size()));
  for (std::size_t i = 0; i < innerText.size();) {
    std::size_t end = i;
    while (end < innerText.size() && static_cast<unsigned char>(innerText[end]) < 0x80) ++end;
    if (end != i) {
      const qsizetype at = text.size();
      text.resize(at + static_cast<qsizetype>(end - i));
      for (QChar* to = text.data() + at; i < end; ++i)
        *to++ = QChar(static_cast<char16_t>(innerText[i]));
      continue;
    }
    // DecodeInner has to move i past what it read, or this loop would not end.
    const char32_t code = cp1251::DecodeInner(innerText, i);
    if (QChar::requiresSurrogates(code)) {
      text += QChar(QChar::highSurrogate(code));
      text += QChar(QChar::lowSurrogate(code));
    } else {
      text += QChar(static_cast<char16_t>(code));
    }
  }
  return text;
}

bool FromTypedText(const QString& text, std::string& out, QString* refused) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype start = i;
    char byte = 0;
    if (!cp1251::ByteOf(CodeAt(text, i), byte)) {
      // CodeAt has moved i past the character, so a surrogate pair gives i - start = 2 and is
      // reported whole.
      if (refused != nullptr) *refused = text.mid(start, i - start);
      return false;
    }
    bytes += byte;
  }
  out = std::move(bytes);
  return true;
}

}  // namespace platform
