#include "Unit1/PasteRules.h"

#include <algorithm>
#include <utility>

#include "Unit1/PasteFields.h"
#include "Unit1/PasteScan.h"
#include "platform/Cp1251.h"

namespace {

constexpr auto kCyrillicUpperX = '\xD5';  // Х
constexpr auto kCyrillicLowerX = '\xF5';  // х
// Digits of an X label at most: more than any grid has columns.
constexpr std::size_t kLabelDigits = 9;

struct Label {
  std::string_view text;
  std::uint32_t number = 0;
};

// A first line in which every number follows letters it is glued to; its X
// labels (Latin or Cyrillic X, any case) in order.
struct TitleLine {
  bool found = false;
  std::vector<Label> xLabels;
};

bool IsAlnum(char byte) {
  return IsLetter(byte) || (byte >= '0' && byte <= '9');
}

bool IsXLetter(char byte) {
  return byte == 'X' || byte == 'x' || byte == kCyrillicUpperX || byte == kCyrillicLowerX;
}

std::uint32_t XLabelNumber(std::string_view word) {
  if (word.size() < 2 || word.size() > 1 + kLabelDigits || !IsXLetter(word[0])) return 0;
  std::uint32_t number = 0;
  for (const char byte : word.substr(1)) {
    if (byte < '0' || byte > '9') return 0;
    number = number * 10 + static_cast<std::uint32_t>(byte - '0');
  }
  return number;
}

TitleLine ReadTitleLine(std::string_view line) {
  TitleLine title;
  bool glued = false;
  for (std::size_t i = 0; i < line.size();) {
    // A character Windows-1251 lacks (a hyphen for a minus, a narrow space) is none of a word.
    if (line[i] == cp1251::kForeignMark) {
      std::size_t next = i;
      cp1251::DecodeInner(line, next);
      i = next;
      continue;
    }
    if (!IsAlnum(line[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < line.size() && IsAlnum(line[i]) && line[i] != cp1251::kForeignMark) ++i;
    const std::string_view word = line.substr(start, i - start);
    if (!HasDigit(word)) continue;
    // A label starts with its letters ("x2", "eq1"); a number standing alone, or one with
    // letters after it ("5kg"), makes the line none of titles.
    if (!IsLetter(word[0])) return {};
    glued = true;
    if (const std::uint32_t number = XLabelNumber(word); number != 0) {
      title.xLabels.push_back({word, number});
    }
  }
  title.found = glued;
  return title;
}

RulesReading Fault(RulesFault fault, std::uint32_t line = 0, std::uint32_t field = 0,
                   std::string_view fragment = {}) {
  RulesReading reading;
  reading.fault = fault;
  reading.line = line;
  reading.field = field;
  const std::size_t from = fragment.find_first_not_of(" \t");
  const std::size_t to = fragment.find_last_not_of(" \t");
  reading.fragment = ShownFragment(
      from == std::string_view::npos ? fragment : fragment.substr(from, to - from + 1));
  return reading;
}

// An integer or a '.' decimal, with a sign: what a field of comma-separated values may be.
bool IsPlainValue(std::string_view text) {
  std::size_t i = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i > start;
  };
  if (!digits()) return false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  return i == text.size();
}

// How the lines read as comma-separated values: not at all, as values each split at ',' into
// the same count (2 or more) of plain ones, or in that shape with fields that are no plain
// value (but hold no blank inside, as "5 2" of "1,5 2,5" does), which the fields then name.
enum class CommaShape { kNone, kValues, kFaulty };

CommaShape ReadCommaShape(const std::vector<TextLine>& lines, std::size_t limit) {
  const FieldSplit comma{false, ","};
  std::size_t count = 0;
  bool plain = true, alike = true, point = false;
  for (const TextLine& line : lines) {
    if (line.text.find_first_of("\t;") != std::string_view::npos) return CommaShape::kNone;
    const std::vector<LineField> fields = SplitFields(line.text, comma, limit);
    if (fields.size() < 2 || fields.size() > limit) return CommaShape::kNone;
    alike = alike && (count == 0 || fields.size() == count);
    count = fields.size();
    for (const LineField& field : fields) {
      if (field.text.find_first_of(" \t") != std::string_view::npos) return CommaShape::kNone;
      plain = plain && IsPlainValue(field.text);
      point = point || field.text.find('.') != std::string_view::npos;
    }
  }
  if (alike) return plain ? CommaShape::kValues : CommaShape::kFaulty;
  // Rows of plain values of unlike length, one of them with a '.': the comma is no decimal
  // character here, and the rows say which is short.
  return plain && point ? CommaShape::kFaulty : CommaShape::kNone;
}

// Whether a ',' of the line separates: one with a blank beside it, or a run of digits with
// two or more commas that is no digit grouping.
bool CommaSeparates(std::string_view line, std::size_t limit) {
  if (line.find('\t') != std::string_view::npos || line.find(';') != std::string_view::npos) {
    return false;
  }
  for (std::size_t i = line.find(','); i != std::string_view::npos; i = line.find(',', i + 1)) {
    const bool blankBefore = i > 0 && (line[i - 1] == ' ' || line[i - 1] == '\t');
    const bool blankAfter = i + 1 < line.size() && (line[i + 1] == ' ' || line[i + 1] == '\t');
    if (blankBefore || blankAfter) return true;
  }
  std::size_t seen = 0;
  for (Candidate at = NextCandidate(line, 0); at.start != std::string_view::npos && seen++ <= limit;
       at = NextCandidate(line, at.end)) {
    const std::string_view run = line.substr(at.start, at.end - at.start);
    if (std::count(run.begin(), run.end(), ',') >= 2 && ReadField(run).kind != FieldKind::kGroups &&
        ReadField(run).kind != FieldKind::kNumber) {
      return true;
    }
  }
  return false;
}

// How the first line of the block falls into fields: at tabs, else at ';', else at a text
// that stands between all of its numbers, else at blanks. unsplit when two numbers touch.
FieldSplit ChooseSplit(std::string_view line, std::size_t limit, bool& unsplit,
                       std::string& delimiter) {
  unsplit = false;
  std::vector<std::string_view> gaps;
  Candidate at = NextCandidate(line, 0);
  while (at.start != std::string_view::npos && gaps.size() <= limit) {
    const Candidate next = NextCandidate(line, at.end);
    if (next.start == std::string_view::npos) break;
    gaps.push_back(line.substr(at.end, next.start - at.end));
    at = next;
  }
  // Tabs delimit, unless the first two numbers stand apart by blanks with a space among them:
  // then, as for spaces, any run of blanks separates.
  const bool spaced = !gaps.empty() && !gaps[0].empty() && IsBlankText(gaps[0]) &&
                      gaps[0].find(' ') != std::string_view::npos;
  if (line.find('\t') != std::string_view::npos && !spaced) return {false, "\t"};
  if (line.find(';') != std::string_view::npos) return {false, ";"};
  bool same = !gaps.empty();
  for (const std::string_view gap : gaps) {
    if (gap.empty()) unsplit = true;
    std::size_t from = gap.find_first_not_of(" \t");
    std::size_t to = gap.find_last_not_of(" \t");
    const std::string_view trimmed =
        from == std::string_view::npos ? std::string_view() : gap.substr(from, to - from + 1);
    // A text glued to the numbers by letters ("5kg 3kg") is part of them, no separator.
    if (trimmed.empty() || HasDigit(trimmed) || IsLetter(gap.front()) || IsLetter(gap.back())) {
      same = false;
    }
    if (delimiter.empty()) delimiter = std::string(trimmed);
    if (trimmed != delimiter) same = false;
  }
  if (same) return {false, delimiter};
  return {true, {}};
}

bool IsSingleDelimiter(const FieldSplit& split) {
  return !split.blank &&
         (split.delimiter == "\t" || split.delimiter == ";" || split.delimiter == ",");
}

// The fault a field's reading gives at field number field of a line of count fields.
RulesFault FieldFault(FieldKind kind, std::uint32_t field, std::size_t count) {
  switch (kind) {
    case FieldKind::kNumber:
    case FieldKind::kEmpty:
      return RulesFault::kNone;
    case FieldKind::kJunk:
    case FieldKind::kLoneSign:
      return field == 1       ? RulesFault::kBefore
             : field == count ? RulesFault::kAfter
                              : RulesFault::kBetween;
    case FieldKind::kBefore:
      return field == 1 ? RulesFault::kBefore : RulesFault::kBetween;
    case FieldKind::kAfter:
      return RulesFault::kAfter;
    case FieldKind::kDash:
      return RulesFault::kDash;
    case FieldKind::kLabel:
      // Letters glued to a number further on are text before it, not a label of the row.
      return field == 1 ? RulesFault::kLabel : RulesFault::kBetween;
    case FieldKind::kGroups:
      return RulesFault::kGroups;
    case FieldKind::kNoNumber:
      return RulesFault::kNoNumber;
    case FieldKind::kNoDigitBefore:
      return RulesFault::kNoDigitBefore;
    case FieldKind::kNoDigitAfter:
      return RulesFault::kNoDigitAfter;
  }
  return RulesFault::kNoNumber;
}

// A row of the block as read: its line and the readings of its fields.
struct ReadRow {
  const TextLine* line = nullptr;
  std::vector<LineField> fields;
  std::vector<FieldReading> readings;
  std::size_t used = 0;     // fields up to the last non-empty one
  std::size_t leading = 0;  // empty fields at its start
  std::size_t total = 0;    // its fields, more than were read when there are too many
  // Fields of its text line that stand before its own: the first row's leading words, the
  // rows before it on the same line. A refusal counts them, as the user does.
  std::size_t base = 0;
};

// Reads a row's fields; the first row's leading words without digits are text before the
// block, as the layout scan ignores it.
ReadRow ReadLineFields(const TextLine& line, const FieldSplit& split, bool first,
                       std::size_t limit) {
  ReadRow row;
  row.line = &line;
  row.fields = SplitFields(line.text, split, limit);
  if (row.fields.size() > limit) {
    // Too many to be a row of the block: counted, not read; the first row's count is not told.
    row.total = first ? row.fields.size() : CountFields(line.text, split);
    row.fields.clear();
    return row;
  }
  std::size_t skip = 0;
  if (first) {
    while (skip < row.fields.size() && !HasDigit(row.fields[skip].text) &&
           std::any_of(row.fields[skip].text.begin(), row.fields[skip].text.end(), IsLetter)) {
      ++skip;
    }
  }
  row.fields.erase(row.fields.begin(), row.fields.begin() + static_cast<std::ptrdiff_t>(skip));
  row.base = skip;
  row.leading = row.fields.size();
  row.total = row.fields.size();
  for (std::size_t j = 0; j < row.fields.size(); ++j) {
    row.readings.push_back(ReadField(row.fields[j].text));
    if (row.readings.back().kind != FieldKind::kEmpty) {
      row.used = j + 1;
      row.leading = std::min(row.leading, j);
    }
  }
  return row;
}

// The first field fault of the rows in reading order, or kNone.
RulesReading FirstFieldFault(const std::vector<ReadRow>& rows, const FieldSplit& split) {
  const bool emptyAllowed = IsSingleDelimiter(split);
  for (const ReadRow& row : rows) {
    for (std::size_t j = 0; j < row.readings.size(); ++j) {
      const FieldReading& reading = row.readings[j];
      const auto field = static_cast<std::uint32_t>(j + 1);
      RulesFault fault = FieldFault(reading.kind, field, row.readings.size());
      if (reading.kind == FieldKind::kEmpty && !emptyAllowed) fault = RulesFault::kEmptyField;
      if (fault == RulesFault::kNone) continue;
      std::string_view fragment = reading.fragment;
      if (reading.kind == FieldKind::kLabel && fault == RulesFault::kBetween) {
        fragment = fragment.substr(0, fragment.find_first_of("0123456789"));
      }
      RulesReading out =
          Fault(fault, row.line->number, static_cast<std::uint32_t>(row.base) + field, fragment);
      out.separator = split.blank ? std::string() : std::string(split.delimiter);
      if (fault == RulesFault::kGroups) out.other = reading.cell;
      return out;
    }
  }
  return {};
}

RulesReading Ragged(const ReadRow& row, std::size_t count, std::size_t firstCount) {
  // A row that shares its line with the rows before it is pointed at by its first field.
  const auto field = row.base == 0 ? 0 : static_cast<std::uint32_t>(row.base + 1);
  RulesReading out = Fault(RulesFault::kRagged, row.line->number, field);
  out.count = static_cast<std::uint32_t>(count);
  out.firstCount = static_cast<std::uint32_t>(firstCount);
  return out;
}

// Rows of unlike length, the block's columns [lead, lead + width) otherwise.
RulesReading CheckWidth(const std::vector<ReadRow>& rows, const FieldSplit& split,
                        std::size_t& lead, std::size_t& width) {
  const std::size_t firstTotal = rows[0].total;
  if (!IsSingleDelimiter(split)) {
    for (const ReadRow& row : rows) {
      if (row.total != firstTotal) return Ragged(row, row.total, firstTotal);
    }
    lead = 0;
    width = firstTotal;
    return {};
  }
  width = 0;
  lead = SIZE_MAX;
  for (const ReadRow& row : rows) {
    if (row.fields.empty()) continue;  // counted, not read: too long for any block
    width = std::max(width, row.used);
    lead = std::min(lead, row.leading);
  }
  // The first row after the first that the first does not match: too short for the block,
  // or with numbers beyond the first row's fields.
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const ReadRow& row = rows[r];
    if (row.fields.empty() || row.total < width) return Ragged(row, row.total, firstTotal);
    if (row.used > firstTotal) return Ragged(row, std::max(row.used, row.total), firstTotal);
  }
  lead = std::min(lead, width);
  width -= lead;
  return {};
}

// The X labels of a title line as the column order, checked against the block's columns.
RulesReading OrderFromTitle(const TitleLine& title, std::uint32_t line, std::uint32_t cols,
                            std::vector<std::uint32_t>& order) {
  const std::vector<Label>& labels = title.xLabels;
  const std::size_t target = labels.size() + 1 == cols ? cols - 1 : cols;
  std::vector<bool> seen(std::size_t{cols} + 1, false);
  for (const Label& label : labels) {
    if (label.number > cols) {
      RulesReading out = Fault(RulesFault::kLabelOutside, line, 0, label.text);
      out.count = cols;
      return out;
    }
    if (seen[label.number]) return Fault(RulesFault::kLabelRepeated, line, 0, label.text);
    seen[label.number] = true;
  }
  for (std::uint32_t k = 1; k <= target; ++k) {
    if (!seen[k]) {
      RulesReading out = Fault(RulesFault::kLabelMissing, line);
      out.count = k;
      return out;
    }
  }
  for (const Label& label : labels) order.push_back(label.number);
  if (order.size() + 1 == cols) order.push_back(cols);
  return {};
}

// The text between the first two fields of the first row, as Copy writes it back.
std::string FirstSeparator(const ReadRow& row, std::size_t lead, const FieldSplit& split) {
  if (row.fields.size() < lead + 2) return split.blank ? " " : std::string(split.delimiter);
  const LineField& a = row.fields[lead];
  const LineField& b = row.fields[lead + 1];
  if (a.text.empty() || b.text.empty()) return std::string(split.delimiter);
  return std::string(row.line->text.substr(a.end, b.start - a.end));
}

char DecimalOf(const std::string& cell) {
  if (cell.find(',') != std::string::npos) return ',';
  return cell.find('.') != std::string::npos ? '.' : '\0';
}

// The cells of the block, its empty fields as 0.
void FillBlock(const std::vector<ReadRow>& rows, std::size_t lead, std::size_t width,
               RulesReading& out) {
  bool allQuoted = true;
  out.cells.reserve(rows.size() * width);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < width; ++c) {
      const std::size_t j = lead + c;
      const FieldReading& reading = rows[r].readings[j];
      if (reading.kind == FieldKind::kEmpty) {
        if (out.emptyFields++ == 0) {
          out.emptyRow = static_cast<std::uint32_t>(r + 1);
          out.emptyCol = static_cast<std::uint32_t>(c + 1);
        }
        out.cells.emplace_back("0");
        continue;
      }
      allQuoted = allQuoted && rows[r].fields[j].quoted;
      if (out.decimal == '\0') out.decimal = DecimalOf(reading.cell);
      out.cells.push_back(reading.cell);
    }
  }
  if (allQuoted) out.quote = '"';
}

// The lines of the block, the first from from on; a blank line among them could part two
// blocks, so it is a fault (blank is its line number).
std::vector<TextLine> DataLines(const std::vector<TextLine>& lines, std::size_t from,
                                std::uint32_t& blank) {
  std::vector<TextLine> data;
  blank = 0;
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (!IsBlankText(lines[i].text)) {
      data.push_back(lines[i]);
    } else if (!data.empty() && lines[i].text.find('\t') != std::string_view::npos) {
      data.push_back(lines[i]);  // a row of empty cells when tabs delimit, else blank
    } else if (!data.empty() && blank == 0) {
      blank = lines[i].number;
    }
  }
  return data;
}

// A line that holds its rows one after another, as the layout scan reads a text: parted by the
// first text after a number that is not the column separator, if it holds neither digits nor
// letters. The rows, that text the line break of each; none unless the text stands apart
// (blanks on both sides) or closes the line too, so that a lone bracket is no row separator.
// At most limit + 1 rows are taken: a block of more is refused anyway.
std::vector<TextLine> SplitAtRowSeparator(const TextLine& line, std::size_t limit) {
  const FirstRow first = ScanFirstRow(line.text);
  const std::string_view sep = first.rowSep;
  if (first.fault != FirstRowFault::kNone || IsBlankText(sep) || HasDigit(sep) ||
      std::any_of(sep.begin(), sep.end(), IsLetter)) {
    return {};
  }
  std::vector<TextLine> rows;
  std::size_t start = 0;
  for (std::size_t at = line.text.find(sep); at != std::string_view::npos;
       at = line.text.find(sep, start)) {
    rows.push_back({line.text.substr(start, at - start), sep, line.number});
    start = at + sep.size();
    if (rows.size() > limit) return rows;
  }
  // The last row may end with the text without its trailing blanks, as a line ends.
  const auto trimEnd = [](std::string_view text) {
    return text.substr(0, text.find_last_not_of(" \t") + 1);
  };
  std::string_view rest = trimEnd(line.text.substr(start));
  const std::string_view closing = trimEnd(sep);
  bool closed = rest.empty();
  if (rest.ends_with(closing)) {
    rest.remove_suffix(closing.size());
    closed = true;
  }
  if (!IsBlankText(rest)) rows.push_back({rest, closed ? sep : line.lineBreak, line.number});
  const auto blank = [](char ch) { return ch == ' ' || ch == '\t'; };
  const bool apart = blank(sep.front()) && blank(sep.back());
  if (rows.size() < 2 || !(closed || apart)) return {};
  return rows;
}

// The structure's own checks, in the order of the layout scan's messages.
RulesReading CheckSize(const std::vector<ReadRow>& rows, std::size_t width,
                       std::uint32_t rowCapacity, std::uint32_t colCapacity) {
  const std::uint32_t line = rows[0].line->number;
  if (rows.size() == 1) {
    return Fault(width <= 1 ? RulesFault::kOneNumber : RulesFault::kOneRow, line);
  }
  if (width < 3) return Fault(RulesFault::kTooFewColumns, line);
  if (width > colCapacity) return Fault(RulesFault::kTooManyColumns, line);
  if (rows.size() > rowCapacity) return Fault(RulesFault::kTooManyRows, line);
  return {};
}

}  // namespace

RulesReading ReadByRules(std::string_view text, std::uint32_t rowCapacity,
                         std::uint32_t colCapacity) {
  // Rows and fields beyond the capacities are refused whatever they hold: one more of each is
  // read, to know that.
  const std::size_t rowLimit = std::size_t{rowCapacity} + 1;
  const std::size_t colLimit = std::size_t{colCapacity} + 1;
  std::vector<TextLine> lines = SplitLines(text, rowLimit + 1);
  while (!lines.empty() && IsBlankText(lines.back().text)) lines.pop_back();
  std::size_t first = 0;
  while (first < lines.size() && !HasDigit(lines[first].text)) ++first;
  if (first == lines.size()) return Fault(RulesFault::kNoNumbers);
  const TitleLine title = ReadTitleLine(lines[first].text);
  std::uint32_t blank = 0;
  std::vector<TextLine> data = DataLines(lines, first + (title.found ? 1 : 0), blank);
  if (data.empty()) return Fault(RulesFault::kOneRow, lines[first].number);
  if (data.size() == 1) {
    if (std::vector<TextLine> rows = SplitAtRowSeparator(data[0], rowLimit); !rows.empty()) {
      data = std::move(rows);
    }
  }
  // One line is no block, whatever stands in it: the layout scan's message says so.
  if (data.size() == 1) {
    const Candidate one = NextCandidate(data[0].text, 0);
    const bool more = NextCandidate(data[0].text, one.end).start != std::string_view::npos;
    return Fault(more ? RulesFault::kOneRow : RulesFault::kOneNumber, data[0].number);
  }
  FieldSplit split{false, ","};
  std::string delimiter;
  if (ReadCommaShape(data, colLimit) == CommaShape::kNone) {
    if (CommaSeparates(data[0].text, colLimit)) return Fault(RulesFault::kComma, data[0].number);
    bool unsplit = false;
    split = ChooseSplit(data[0].text, colLimit, unsplit, delimiter);
    if (unsplit) return Fault(RulesFault::kUnsplit, data[0].number);
  }
  for (const TextLine& line : data) {
    if (split.delimiter != "\t" && IsBlankText(line.text)) {
      blank = blank == 0 ? line.number : std::min(blank, line.number);
    }
  }
  if (blank != 0) return Fault(RulesFault::kBlankLine, blank);
  std::vector<ReadRow> rows;
  for (const TextLine& line : data) {
    ReadRow row = ReadLineFields(line, split, rows.empty(), colLimit);
    if (!rows.empty() && rows.back().line->number == line.number) {
      row.base = rows.back().base + rows.back().total;
    }
    rows.push_back(std::move(row));
    if (rows.size() > rowLimit) break;
  }
  if (rows[0].fields.empty() && rows[0].total > colCapacity) {
    return Fault(RulesFault::kTooManyColumns, data[0].number);
  }
  if (RulesReading fault = FirstFieldFault(rows, split); fault.fault != RulesFault::kNone) {
    return fault;
  }
  std::size_t lead = 0, width = 0;
  if (RulesReading fault = CheckWidth(rows, split, lead, width); fault.fault != RulesFault::kNone) {
    return fault;
  }
  if (RulesReading fault = CheckSize(rows, width, rowCapacity, colCapacity);
      fault.fault != RulesFault::kNone) {
    return fault;
  }
  RulesReading out;
  out.rows = static_cast<std::uint32_t>(rows.size());
  out.cols = static_cast<std::uint32_t>(width);
  if (!title.xLabels.empty()) {
    RulesReading fault = OrderFromTitle(title, lines[first].number, out.cols, out.labels);
    if (fault.fault != RulesFault::kNone) return fault;
  }
  out.rowSep = std::string(data[0].lineBreak);
  out.colSep = FirstSeparator(rows[0], lead, split);
  FillBlock(rows, lead, width, out);
  return out;
}
