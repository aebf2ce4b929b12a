#include "Unit1/PasteScan.h"

#include <algorithm>
#include <cstring>

#include "Operaciisostrokami/Operaciisostrokami.h"
#include "Preobrazovaniechisel/NumberChars.h"
#include "Preobrazovaniechisel/NumberSyntax.h"

namespace {

bool IsNumberChar(char byte) {
  const char* set = GetNumberChars()->numberCharSet;
  return std::memchr(set, byte, kNumberCharSetSize) != nullptr;
}

bool IsExponentChar(char byte) {
  const NumberCharTable& chars = *GetNumberChars();
  return byte == chars.exponentChar || byte == chars.exponentCharUpper;
}

// Whether a token scan may stop just after text[i]: no token holds that byte, and none goes on
// across it (a '+' after an exponent letter belongs to the run around it).
bool IsCutPoint(std::string_view text, std::size_t i) {
  if (IsNumberChar(text[i])) return false;
  return text[i] != kExponentPlus || i == 0 || !IsExponentChar(text[i - 1]);
}

// The length of the next piece to scan from from: the whole rest when it fits the window,
// else up to the last cut point inside the window; 0 when the window holds no cut point.
std::size_t PieceLength(std::string_view text, std::size_t from, std::size_t window) {
  const std::size_t rest = text.size() - from;
  if (rest <= window) return rest;
  std::size_t end = from + window;
  while (end > from && !IsCutPoint(text, end - 1)) --end;
  return end - from;
}

// The offset of the first occurrence of pattern at or after from, or npos: FindSubstring over
// pieces of at most window bytes that overlap by one byte less than the pattern, so that no
// occurrence across a cut is missed.
std::size_t FindPattern(std::string_view text, std::size_t from, std::string_view pattern,
                        std::size_t window) {
  const std::size_t m = pattern.size();
  while (from <= text.size() && text.size() - from >= m) {
    const std::size_t rest = text.size() - from;
    const std::size_t piece = std::min(rest, window);
    const char* hit =
        FindSubstring(text.data() + from, pattern.data(), static_cast<std::uint32_t>(piece),
                      static_cast<std::uint32_t>(m));
    if (hit != nullptr) return static_cast<std::size_t>(hit - text.data());
    if (piece == rest || piece < m) break;
    from += piece - m + 1;
  }
  return std::string_view::npos;
}

FirstRow Faulty(FirstRowFault fault) {
  FirstRow row;
  row.fault = fault;
  return row;
}

}  // namespace

std::size_t TokenPieceLength(std::string_view text, std::size_t from, std::size_t window) {
  return PieceLength(text, from, window);
}

std::size_t PastNumberRun(std::string_view text, std::size_t from) {
  while (from < text.size() && !IsCutPoint(text, from)) ++from;
  return from;
}

std::optional<NumberSpan> FindNumberFrom(std::string_view text, std::size_t from,
                                         std::size_t window) {
  while (from < text.size()) {
    const std::size_t piece = PieceLength(text, from, window);
    if (piece == 0) {
      // A run of number characters longer than the window: no number; pass over it.
      from = PastNumberRun(text, from);
      continue;
    }
    std::uint32_t length = 0;
    const char* start = text.data() + from;
    const char* token = FindNumberToken(length, start, static_cast<std::uint32_t>(piece));
    if (token != nullptr) return NumberSpan{static_cast<std::size_t>(token - text.data()), length};
    from += piece;
  }
  return std::nullopt;
}

std::string_view SeparatorBefore(std::string_view text, std::size_t from, NumberSpan next) {
  std::size_t end = next.start;
  if (next.length >= 2) {
    while (end > from && text[end - 1] == '+') --end;
  }
  return text.substr(from, end - from);
}

FirstRow ScanFirstRow(std::string_view text) {
  FirstRow row;
  auto number = FindNumberFrom(text, 0);
  if (!number) return Faulty(FirstRowFault::kNoNumber);
  row.cols = 1;
  std::size_t end = number->End();
  number = FindNumberFrom(text, end);
  if (!number) return Faulty(FirstRowFault::kOneNumber);
  row.colSep = SeparatorBefore(text, end, *number);
  if (row.colSep.empty()) return Faulty(FirstRowFault::kEmptyColumnSep);
  for (;;) {
    ++row.cols;
    end = number->End();
    number = FindNumberFrom(text, end);
    if (!number) {
      row.fault = FirstRowFault::kOneRow;  // colSep and cols stay: the row as far as it goes
      return row;
    }
    const std::string_view separator = SeparatorBefore(text, end, *number);
    if (separator.empty()) return Faulty(FirstRowFault::kEmptyRowSep);
    if (separator != row.colSep) {
      row.rowSep = separator;
      row.secondRowStart = number->start;
      return row;
    }
  }
}

PatternCount CountOccurrences(std::string_view text, std::size_t from, std::string_view pattern,
                              std::uint64_t limit, std::size_t window) {
  PatternCount result{0, from};
  while (result.count < limit) {
    const std::size_t hit = FindPattern(text, result.lastEnd, pattern, window);
    if (hit == std::string_view::npos) break;
    ++result.count;
    result.lastEnd = hit + pattern.size();
  }
  return result;
}

std::uint64_t CountRows(std::string_view text, const FirstRow& row, std::uint64_t limit) {
  // The search starts one row separator's length after the second row's first number.
  const std::size_t from = row.secondRowStart + row.rowSep.size();
  PatternCount found;
  if (from <= text.size()) found = CountOccurrences(text, from, row.rowSep, limit);
  const std::uint64_t rows = 1 + found.count;
  if (rows > limit) return rows;
  // A last row without a row separator after it still counts: a number after the last row
  // separator found, or from the second row's start on when none was.
  const std::size_t lastEnd = found.count > 0 ? found.lastEnd : row.secondRowStart;
  return FindNumberFrom(text, lastEnd) ? rows + 1 : rows;
}

std::size_t ScanBoundaryFrom(std::string_view text, std::size_t at) {
  if (at == 0) return 0;
  while (at < text.size() && !IsCutPoint(text, at - 1)) ++at;
  return std::min(at, text.size());
}

NumberRows FindNumberRows(std::string_view text, std::size_t count, std::size_t perRow) {
  NumberRows rows;
  rows.rowStarts.reserve(perRow != 0 ? count / perRow + 1 : 0);
  std::size_t from = 0;
  while (rows.found < count) {
    const auto number = FindNumberFrom(text, from);
    if (!number) break;
    if (perRow != 0 && rows.found % perRow == 0) rows.rowStarts.push_back(number->start);
    if (rows.decimal == '\0') {
      const std::string_view digits = text.substr(number->start, number->length);
      if (digits.find(',') != std::string_view::npos) {
        rows.decimal = ',';
      } else if (digits.find('.') != std::string_view::npos) {
        rows.decimal = '.';
      }
    }
    ++rows.found;
    from = number->End();
  }
  rows.end = from;
  return rows;
}
