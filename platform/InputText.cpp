#include "platform/InputText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/Cp1251.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// The high bit of each byte of a word of eight.
constexpr std::uint64_t kHighBits = 0x8080808080808080;

std::uint64_t WordAt(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// The bytes below 0x80 from bytes[i] on, eight at a time while they last: numbers and their
// separators are most of any input.
std::size_t AsciiRun(std::string_view bytes, std::size_t i) {
  std::size_t end = i;
  while (bytes.size() - end >= 8 && (WordAt(bytes.data() + end) & kHighBits) == 0) end += 8;
  while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) < 0x80) ++end;
  return end - i;
}

// Whether every byte below 0x80 is its own character both ways between UTF-8 and the inner
// text; runs of them are then copied as they are, and only the characters between the runs
// converted.
bool AsciiPassesThrough() {
  static const bool passes = [] {
    std::string ascii;
    for (int c = 0; c < 0x80; ++c) ascii += static_cast<char>(c);
    return cp1251::InnerFromUtf8(ascii) == ascii && cp1251::InnerToUtf8(ascii) == ascii;
  }();
  return passes;
}

// convert(text) appended to out, a run of bytes below 0x80 at a time copied, the bytes between
// the runs (from 0x80 up; in UTF-8 and in the inner text no character has a byte of each kind)
// converted. The runs go through unchanged, as convert would give them.
void Reserve(std::string& out, std::size_t size) {
  out.reserve(size);
}

void Reserve(InputBytes& out, std::size_t size) {
  out.Reserve(size);
}

void Append(std::string& out, std::string_view text) {
  out.append(text);
}

void Append(InputBytes& out, std::string_view text) {
  out.Append(text);
}

template <class Out, class Convert>
void AppendByRuns(Out& out, std::string_view text, Convert&& convert) {
  if (!AsciiPassesThrough()) {
    Append(out, convert(text));
    return;
  }
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t ascii = AsciiRun(text, i);
    Append(out, text.substr(i, ascii));
    i += ascii;
    std::size_t end = i;
    while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80) ++end;
    if (end > i) Append(out, convert(text.substr(i, end - i)));
    i = end;
  }
}

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the valid sequence at bytes[i], 0 when it is not one.
std::size_t SequenceLength(std::string_view bytes, std::size_t i) {
  const auto lead = static_cast<unsigned char>(bytes[i]);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  if (bytes.size() - i < length) return 0;
  const auto second = static_cast<unsigned char>(bytes[i + 1]);
  if (second < low || second > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (!IsContinuation(static_cast<unsigned char>(bytes[i + k]))) return 0;
  }
  return length;
}

bool IsAscii(std::string_view bytes) {
  // A block's bytes or-ed together, a loop the compiler vectorizes; stopping at each byte
  // would keep it from that.
  constexpr std::size_t kBlock = 4096;
  for (std::size_t at = 0; at < bytes.size(); at += kBlock) {
    const std::size_t end = std::min(bytes.size(), at + kBlock);
    unsigned char any = 0;
    for (std::size_t i = at; i < end; ++i) any |= static_cast<unsigned char>(bytes[i]);
    if (any >= 0x80) return false;
  }
  return true;
}

char16_t UnitAt(std::string_view bytes, std::size_t i, bool bigEndian) {
  const auto first = static_cast<unsigned char>(bytes[i]);
  const auto second = static_cast<unsigned char>(bytes[i + 1]);
  return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
}

void AppendUnit(std::string& out, char32_t unit, bool bigEndian) {
  const auto high = static_cast<char>((unit >> 8) & 0xFF);
  const auto low = static_cast<char>(unit & 0xFF);
  out += bigEndian ? high : low;
  out += bigEndian ? low : high;
}

std::string ToUtf16(std::string_view text, bool bigEndian, bool mark) {
  std::string out;
  out.reserve(text.size() * 2 + 2);
  if (mark) out += bigEndian ? kUtf16BeMark : kUtf16LeMark;
  const bool ascii = AsciiPassesThrough();
  for (std::size_t i = 0; i < text.size();) {
    if (ascii && static_cast<unsigned char>(text[i]) < 0x80) {
      AppendUnit(out, static_cast<unsigned char>(text[i++]), bigEndian);
      continue;
    }
    const char32_t code = cp1251::DecodeInner(text, i);
    if (code >= 0x10000) {
      AppendUnit(out, 0xD800 + ((code - 0x10000) >> 10), bigEndian);
      AppendUnit(out, 0xDC00 + ((code - 0x10000) & 0x3FF), bigEndian);
    } else {
      AppendUnit(out, code, bigEndian);
    }
  }
  return out;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      i += AsciiRun(bytes, i);
      continue;
    }
    const std::size_t length = SequenceLength(bytes, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

namespace {

// The input's form and, unless its bytes pass through as they are, its text; pass is then
// called.
// The UTF-16 units after the mark as the inner text, appended to out; false when they are
// malformed. The characters are gathered in a buffer on the stack and appended a buffer at a
// time: most of them are digits and separators, a byte each.
template <class Out>
bool FromUtf16(std::string_view units, bool bigEndian, Out& out) {
  if (units.size() % 2 != 0) return false;
  Reserve(out, units.size() / 2);
  const bool ascii = AsciiPassesThrough();
  constexpr std::size_t kGathered = 4096;
  char gathered[kGathered + cp1251::kForeignLength];
  std::size_t count = 0;
  std::string inner;  // one character's inner bytes
  for (std::size_t i = 0; i < units.size(); i += 2) {
    if (count >= kGathered) {
      Append(out, std::string_view(gathered, count));
      count = 0;
    }
    const char16_t unit = UnitAt(units, i, bigEndian);
    if (ascii && unit < 0x80) {
      gathered[count++] = static_cast<char>(unit);
      continue;
    }
    char32_t code = unit;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 2 >= units.size()) return false;
      const char16_t low = UnitAt(units, i + 2, bigEndian);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      code = 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      return false;
    }
    inner.clear();
    cp1251::AppendInner(inner, code);
    std::memcpy(gathered + count, inner.data(), inner.size());
    count += inner.size();
  }
  Append(out, std::string_view(gathered, count));
  return true;
}

// The text from UTF-8 into out, reserved as large as the UTF-8 bytes first.
template <class Out>
void FromUtf8(std::string_view utf8, Out& out) {
  Reserve(out, utf8.size());
  AppendByRuns(out, utf8, [](std::string_view part) { return cp1251::InnerFromUtf8(part); });
}

// UTF-16 without a mark, as some editors save it: an even count of bytes of which every other
// one is NUL, the odd ones in little-endian order, the even ones in big-endian order (the high
// byte of every character). kBytes otherwise.
TextForm UnmarkedUtf16(std::string_view view) {
  if (view.size() < 2 || view.size() % 2 != 0 || view.find('\0') == std::string_view::npos) {
    return TextForm::kBytes;
  }
  bool oddNul = true, evenNul = true;
  for (std::size_t i = 0; i < view.size(); i += 2) {
    evenNul = evenNul && view[i] == '\0';
    oddNul = oddNul && view[i + 1] == '\0';
  }
  if (oddNul != evenNul) return oddNul ? TextForm::kUtf16Le : TextForm::kUtf16Be;
  return TextForm::kBytes;
}

// The input's form and its text: pass(input) when its bytes pass through as they are, else
// their conversion into target(input).
template <class PassThrough, class Target>
InputText ReadForm(std::string_view view, PassThrough&& pass, Target&& target) {
  InputText input;
  const bool littleMark = view.substr(0, 2) == kUtf16LeMark;
  if (littleMark || view.substr(0, 2) == kUtf16BeMark) {
    input.form = littleMark ? TextForm::kUtf16Le : TextForm::kUtf16Be;
    input.byteOrderMark = true;
    input.malformed = !FromUtf16(view.substr(2), !littleMark, target(input));
    return input;
  }
  if (const TextForm unmarked = UnmarkedUtf16(view); unmarked != TextForm::kBytes) {
    input.form = unmarked;
    input.malformed = !FromUtf16(view, unmarked == TextForm::kUtf16Be, target(input));
    return input;
  }
  if (IsAscii(view) || !IsValidUtf8(view)) {
    pass(input);
    return input;
  }
  input.form = TextForm::kUtf8;
  input.byteOrderMark = view.substr(0, kUtf8Mark.size()) == kUtf8Mark;
  FromUtf8(view.substr(input.byteOrderMark ? kUtf8Mark.size() : 0), target(input));
  return input;
}

}  // namespace

InputText ReadInputText(std::string bytes) {
  const std::string_view view(bytes);
  return ReadForm(
      view, [&bytes](InputText& input) { input.text = std::move(bytes); },
      [](InputText& input) -> std::string& { return input.text; });
}

InputText ReadInputText(InputBytes bytes) {
  const std::string_view view = bytes.View();
  // The converted text of a big input is as big: into a block of its own as well.
  return ReadForm(
      view, [&bytes](InputText& input) { input.bytes = std::move(bytes); },
      [](InputText& input) -> InputBytes& { return input.bytes; });
}

std::string WriteOutputText(const InputText& input, std::string_view text) {
  switch (input.form) {
    case TextForm::kBytes:
      break;
    case TextForm::kUtf8: {
      std::string out(input.byteOrderMark ? kUtf8Mark : std::string_view());
      out.reserve(out.size() + text.size() + text.size() / 2);
      AppendByRuns(out, text, [](std::string_view part) { return cp1251::InnerToUtf8(part); });
      return out;
    }
    case TextForm::kUtf16Le:
    case TextForm::kUtf16Be:
      return ToUtf16(text, input.form == TextForm::kUtf16Be, input.byteOrderMark);
  }
  return std::string(text);
}

std::string WriteOutputText(const InputText& input, std::string&& text) {
  if (input.form == TextForm::kBytes) return std::move(text);
  return WriteOutputText(input, std::string_view(text));
}
