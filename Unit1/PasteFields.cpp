#include "Unit1/PasteFields.h"

#include <algorithm>
#include <cstring>

#include "Preobrazovaniechisel/NumberSyntax.h"
#include "platform/Cp1251.h"

namespace {

constexpr char kEnDash = '\x96';    // U+2013, which autocorrect writes for a minus
constexpr char kEmDash = '\x97';    // U+2014, "no value" in Russian tables
constexpr char kNoBreak = '\xA0';   // U+00A0 between digit groups
constexpr char kEllipsis = '\x85';  // U+2026
constexpr char32_t kHyphen = 0x2010;
constexpr char32_t kFigureDash = 0x2012;
constexpr char32_t kHorizontalBar = 0x2015;
constexpr char32_t kNarrowNoBreak = 0x202F;
// Characters of a fragment a message shows before it is cut.
constexpr std::size_t kShownChars = 24;

bool IsDigit(char byte) {
  return byte >= '0' && byte <= '9';
}

bool IsBlank(char byte) {
  return byte == ' ' || byte == '\t';
}

// The character at text[i] and its length in the inner text.
char32_t CharAt(std::string_view text, std::size_t i, std::size_t& length) {
  std::size_t next = i;
  const char32_t code = cp1251::DecodeInner(text, next);
  length = next - i;
  return code;
}

// The length of a minus or plus sign at text[i], 0 when none stands there.
std::size_t SignLength(std::string_view text, std::size_t i) {
  if (i >= text.size()) return 0;
  if (text[i] == '+' || text[i] == '-' || text[i] == kEnDash) return 1;
  std::size_t length = 0;
  return CharAt(text, i, length) == kHyphen ? length : 0;
}

// The length of a group separator at text[i] that has a digit after it, else 0.
std::size_t GroupMarkLength(std::string_view text, std::size_t i) {
  std::size_t length = 0;
  if (text[i] == kNoBreak) {
    length = 1;
  } else if (CharAt(text, i, length) != kNarrowNoBreak) {
    return 0;
  }
  return i + length < text.size() && IsDigit(text[i + length]) ? length : 0;
}

bool IsNumberChar(char byte) {
  return IsDigit(byte) || byte == ',' || byte == '.' || byte == 'e' || byte == 'E' || byte == '-';
}

bool IsNumber(std::string_view text) {
  return !text.empty() && IsNumberText(text.data(), static_cast<std::uint32_t>(text.size()));
}

// The first "no value" dash of the text, empty when there is none.
std::string_view FindNoValueDash(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 0;
    const char32_t code = CharAt(text, i, length);
    if (text[i] == kEmDash || code == kFigureDash || code == kHorizontalBar) {
      return text.substr(i, length);
    }
    i += length;
  }
  return {};
}

// The digits without the group marks, when text is one to three digits followed by groups of
// exactly three, each after a mark, and then what a number may end with (a fraction, an
// exponent); empty when it is not.
std::string JoinMarkedGroups(std::string_view text) {
  std::string joined;
  std::size_t i = 0;
  while (i < text.size() && IsDigit(text[i])) joined += text[i++];
  if (joined.empty() || joined.size() > 3) return {};
  bool grouped = false;
  while (i < text.size()) {
    const std::size_t mark = GroupMarkLength(text, i);
    if (mark == 0) break;
    std::size_t digits = 0;
    for (i += mark; i < text.size() && IsDigit(text[i]); ++i, ++digits) joined += text[i];
    if (digits != 3) return {};
    grouped = true;
  }
  joined.append(text.substr(i));
  return grouped ? joined : std::string();
}

// Digits in groups of three after ',' from a first group of one to three: how many groups
// after the first, and where they end; 0 groups when the text does not start so.
std::size_t CommaGroups(std::string_view text, std::size_t& end) {
  std::size_t i = 0;
  while (i < text.size() && IsDigit(text[i])) ++i;
  if (i == 0 || i > 3) return 0;
  std::size_t groups = 0;
  while (i + 3 < text.size() + 0 && text[i] == ',' && IsDigit(text[i + 1]) &&
         IsDigit(text[i + 2]) && IsDigit(text[i + 3]) &&
         (i + 4 == text.size() || !IsDigit(text[i + 4]))) {
    i += 4;
    ++groups;
  }
  end = i;
  return groups;
}

std::string WithoutCommas(std::string_view text) {
  std::string out;
  for (const char byte : text) {
    if (byte != ',') out += byte;
  }
  return out;
}

// A label: letters, then digits to the end.
bool IsLabel(std::string_view text) {
  if (text.find(cp1251::kForeignMark) != std::string_view::npos) return false;
  std::size_t i = 0;
  while (i < text.size() && IsLetter(text[i])) ++i;
  if (i == 0 || i == text.size()) return false;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i == text.size();
}

// Why a field that holds digits is no number.
FieldReading Unreadable(std::string_view field) {
  if (IsLabel(field)) return {FieldKind::kLabel, {}, field};
  const Candidate at = NextCandidate(field, 0);
  if (at.start > 0) return {FieldKind::kBefore, {}, field.substr(0, at.start)};
  const std::string_view number = field.substr(0, at.end);
  if (at.end < field.size() && ReadField(number).kind == FieldKind::kNumber) {
    return {FieldKind::kAfter, {}, field.substr(at.end)};
  }
  const std::size_t sign = SignLength(number, 0);
  if (sign < number.size() && (number[sign] == '.' || number[sign] == ',')) {
    return {FieldKind::kNoDigitBefore, {}, number};
  }
  if (number.back() == '.' || number.back() == ',') return {FieldKind::kNoDigitAfter, {}, number};
  return {FieldKind::kNoNumber, {}, field};
}

}  // namespace

std::vector<TextLine> SplitLines(std::string_view text, std::size_t limit) {
  std::vector<TextLine> lines;
  std::size_t start = 0, taken = 0;
  bool digits = false;
  std::uint32_t number = 1;
  const char* data = text.data();
  const auto find = [&](char byte, std::size_t from, std::size_t to) {
    const void* at = from < to ? std::memchr(data + from, byte, to - from) : nullptr;
    return at == nullptr ? to : static_cast<std::size_t>(static_cast<const char*>(at) - data);
  };
  // The next LF from start on, looked for again only once start has passed it, so that lines
  // ended by CR alone do not search the rest of the text each.
  std::size_t lf = find('\n', 0, text.size());
  while (start < text.size() && taken <= limit) {
    if (lf < start) lf = find('\n', start, text.size());
    // The line ends at its LF or at a CR before it.
    const std::size_t end = find('\r', start, lf);
    const std::string_view line = text.substr(start, end - start);
    digits = digits || HasDigit(line);
    if (digits && !IsBlankText(line)) ++taken;
    if (end == text.size()) {
      lines.push_back({line, {}, number});
      break;
    }
    const std::size_t breakLength = text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    lines.push_back({line, text.substr(end, breakLength), number++});
    start = end + breakLength;
  }
  return lines;
}

bool IsBlankText(std::string_view text) {
  for (const char byte : text) {
    if (!IsBlank(byte)) return false;
  }
  return true;
}

bool HasDigit(std::string_view text) {
  for (const char byte : text) {
    if (IsDigit(byte)) return true;
  }
  return false;
}

bool IsLetter(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || code >= 0xC0 ||
         code == 0xA8 || code == 0xB8;
}

bool EndsWithLetter(std::string_view text) {
  if (text.empty() || !IsLetter(text.back())) return false;
  if (text.size() < cp1251::kForeignLength) return true;
  std::size_t at = text.size() - cp1251::kForeignLength;
  cp1251::DecodeInner(text, at);
  return at != text.size() || text[text.size() - cp1251::kForeignLength] != cp1251::kForeignMark;
}

bool EndsWithDash(std::string_view text) {
  if (text.empty()) return false;
  if (text.back() == kEnDash || text.back() == kEmDash) return true;
  if (text.size() < cp1251::kForeignLength) return false;
  std::size_t at = text.size() - cp1251::kForeignLength;
  const char32_t code = cp1251::DecodeInner(text, at);
  return at == text.size() && (code == kHyphen || code == kFigureDash || code == kHorizontalBar);
}

std::vector<LineField> SplitFields(std::string_view line, const FieldSplit& split,
                                   std::size_t limit) {
  std::vector<LineField> fields;
  const auto add = [&](std::size_t start, std::size_t end) {
    while (start < end && IsBlank(line[start])) ++start;
    while (end > start && IsBlank(line[end - 1])) --end;
    LineField field{line.substr(start, end - start), start, end, false};
    if (field.text.size() >= 2 && field.text.front() == '"' && field.text.back() == '"') {
      field.text = field.text.substr(1, field.text.size() - 2);
      field.quoted = true;
    }
    fields.push_back(field);
  };
  if (split.blank) {
    for (std::size_t i = 0; i < line.size() && fields.size() <= limit;) {
      while (i < line.size() && IsBlank(line[i])) ++i;
      if (i == line.size()) break;
      const std::size_t start = i;
      while (i < line.size() && !IsBlank(line[i])) ++i;
      add(start, i);
    }
    return fields;
  }
  std::size_t start = 0;
  while (fields.size() <= limit) {
    const std::size_t at = line.find(split.delimiter, start);
    if (at == std::string_view::npos) {
      add(start, line.size());
      break;
    }
    add(start, at);
    start = at + split.delimiter.size();
  }
  return fields;
}

std::size_t CountFields(std::string_view line, const FieldSplit& split) {
  std::size_t count = 0;
  if (split.blank) {
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (!IsBlank(line[i]) && (i == 0 || IsBlank(line[i - 1]))) ++count;
    }
    return count;
  }
  for (std::size_t at = line.find(split.delimiter); at != std::string_view::npos;
       at = line.find(split.delimiter, at + split.delimiter.size())) {
    ++count;
  }
  return count + 1;
}

Candidate NextCandidate(std::string_view line, std::size_t from) {
  std::size_t digit = from;
  while (digit < line.size() && !IsDigit(line[digit])) ++digit;
  if (digit == line.size()) return {};
  std::size_t start = digit;
  if (start > from && (line[start - 1] == '.' || line[start - 1] == ',')) --start;
  // A sign directly before: one byte, or a hyphen's escape.
  if (start > from && SignLength(line, start - 1) == 1) {
    --start;
  } else if (start >= from + cp1251::kForeignLength &&
             SignLength(line, start - cp1251::kForeignLength) == cp1251::kForeignLength) {
    start -= cp1251::kForeignLength;
  }
  std::size_t end = digit;
  while (end < line.size()) {
    if (IsNumberChar(line[end])) {
      ++end;
    } else if (line[end] == '+' && (line[end - 1] == 'e' || line[end - 1] == 'E')) {
      ++end;
    } else if (const std::size_t mark = GroupMarkLength(line, end); mark != 0) {
      end += mark;
    } else {
      break;
    }
  }
  return {start, end};
}

FieldReading ReadField(std::string_view field) {
  if (field.empty()) return {FieldKind::kEmpty, {}, {}};
  if (const std::string_view dash = FindNoValueDash(field); !dash.empty()) {
    return {FieldKind::kDash, {}, dash};
  }
  const std::size_t sign = SignLength(field, 0);
  const bool minus = sign != 0 && field[0] != '+';
  if (sign == field.size()) return {FieldKind::kLoneSign, {}, field};
  std::string_view body = field.substr(sign);
  if (!HasDigit(field)) return {FieldKind::kJunk, {}, field};
  // One sign only: "--1" and "+-1" are no number.
  if (sign != 0 && SignLength(body, 0) != 0) return {FieldKind::kNoNumber, {}, field};
  std::string joined = JoinMarkedGroups(body);
  if (!joined.empty()) body = joined;
  std::size_t groupsEnd = 0;
  if (const std::size_t groups = CommaGroups(body, groupsEnd); groups > 0) {
    const std::string_view rest = body.substr(groupsEnd);
    if (rest.size() >= 2 && rest[0] == '.' && IsDigit(rest[1])) {
      joined = WithoutCommas(body.substr(0, groupsEnd)) + std::string(rest);
      body = joined;
    } else if (groups >= 2 && rest.empty()) {
      return {FieldKind::kGroups, (minus ? "-" : "") + WithoutCommas(body), field};
    }
  }
  if (!IsNumber(body)) return Unreadable(field);
  return {FieldKind::kNumber, (minus ? "-" : "") + std::string(body), {}};
}

std::string ShownFragment(std::string_view fragment) {
  std::string shown;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < fragment.size(); ++chars) {
    if (chars == kShownChars) {
      shown += kEllipsis;
      break;
    }
    std::size_t length = 0;
    const char32_t code = CharAt(fragment, i, length);
    char byte = 0;
    if (length == 1 || cp1251::ByteOf(code, byte)) {
      shown.append(fragment.substr(i, length));
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      shown += "U+";
      for (int shift = code > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) {
        shown += kHex[(code >> shift) & 0xF];
      }
    }
    i += length;
  }
  return shown;
}
