#include "platform/qt/QtText.h"

#include <array>
#include <cstddef>

#include "platform/Cp1251.h"

namespace platform {

namespace {

// Every character Windows-1251 holds lies below this code point.
constexpr char16_t kTableEnd = 0x2200;

// The byte of every code point below kTableEnd, so that a long text converts in linear time.
constexpr std::array<char, kTableEnd> MakeReverseTable() {
  std::array<char, kTableEnd> table{};
  for (std::size_t code = 0; code < 0x80; ++code) table[code] = static_cast<char>(code);
  for (std::size_t code = 0x80; code < kTableEnd; ++code) table[code] = '?';
  for (std::size_t i = 0; i < cp1251::kUpperHalf.size(); ++i) {
    table[cp1251::kUpperHalf[i]] = static_cast<char>(0x80 + i);
  }
  return table;
}

constexpr std::array<char, kTableEnd> kReverse = MakeReverseTable();

static_assert(kReverse[0x0410] == '\xC0' && kReverse[0x2116] == '\xB9' && kReverse[0x00FF] == '?');

}  // namespace

QString ToQString(std::string_view cp1251Text) {
  QString text(static_cast<qsizetype>(cp1251Text.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char byte : cp1251Text) {
    *out++ = QChar(static_cast<char16_t>(cp1251::ToUnicode(static_cast<unsigned char>(byte))));
  }
  return text;
}

std::string FromQString(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t unit = text[i].unicode();
    if (QChar::isHighSurrogate(unit) && i + 1 < size &&
        QChar::isLowSurrogate(text[i + 1].unicode())) {
      ++i;
      out += '?';
    } else {
      out += unit < kTableEnd ? kReverse[unit] : '?';
    }
  }
  return out;
}

}  // namespace platform
