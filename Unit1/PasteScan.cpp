#include "Unit1/PasteScan.h"

#include <algorithm>
#include <cstring>

#include "Preobrazovaniechisel/NumberChars.h"
#include "Preobrazovaniechisel/NumberSyntax.h"

namespace {

using Index = std::ptrdiff_t;

bool IsNumberChar(char byte) {
  const char* set = GetNumberChars()->numberCharSet;
  return std::memchr(set, byte, kNumberCharSetSize) != nullptr;
}

bool IsExponentChar(char byte) {
  const TNumberChars& chars = *GetNumberChars();
  return byte == chars.exponentChar || byte == chars.exponentCharUpper;
}

// Whether a token scan may stop just after text[i]: no token holds that byte, and none goes on
// across it (a '+' after an exponent letter belongs to the run around it).
bool IsCutPoint(std::string_view text, std::size_t i) {
  if (IsNumberChar(text[i])) return false;
  return text[i] != '+' || i == 0 || !IsExponentChar(text[i - 1]);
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

// Critical factorization of a pattern: it splits into a left part [0, split) and a right part
// whose period seen from the split is period; the search compares the right part first.
struct Factorization {
  Index split = 0;
  Index period = 1;
};

// The start of the maximal suffix of x (by the byte order, or by the reversed order) and the
// period of that suffix.
Factorization MaximalSuffix(const unsigned char* x, Index m, bool reversed) {
  Index maxSuffix = -1;
  Index j = 0, k = 1, p = 1;
  while (j + k < m) {
    const unsigned char a = x[j + k];
    const unsigned char b = x[maxSuffix + k];
    if (reversed ? b < a : a < b) {
      j += k;
      k = 1;
      p = j - maxSuffix;
    } else if (a == b) {
      if (k != p) {
        ++k;
      } else {
        j += p;
        k = 1;
      }
    } else {
      maxSuffix = j++;
      k = p = 1;
    }
  }
  return {maxSuffix + 1, p};
}

Factorization Factorize(const unsigned char* x, Index m) {
  const Factorization forward = MaximalSuffix(x, m, false);
  const Factorization backward = MaximalSuffix(x, m, true);
  return backward.split < forward.split ? forward : backward;
}

// The first occurrence of the pattern wholly inside a text, in time linear in the text and
// with no table: the two-way search, behind a quicker scan for the pattern's first byte.
class PatternSearch {
 public:
  explicit PatternSearch(std::string_view pattern)
      : x_(reinterpret_cast<const unsigned char*>(pattern.data())),
        m_(static_cast<Index>(pattern.size())),
        f_(Factorize(x_, m_)),
        periodic_(std::memcmp(x_, x_ + f_.period, static_cast<std::size_t>(f_.split)) == 0) {}

  // The offset of the first occurrence at or after from, or npos. Candidates are found by
  // their first byte and compared; should failed comparisons cost more than a few times the
  // text passed over, the two-way search takes over from there, so the time stays linear.
  std::size_t Find(std::string_view text, std::size_t from) const {
    if (text.size() < from || text.size() - from < static_cast<std::size_t>(m_)) {
      return std::string_view::npos;
    }
    const auto m = static_cast<std::size_t>(m_);
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t lastStart = text.size() - m;  // the last offset an occurrence can have
    std::size_t compared = 0;
    for (std::size_t at = from; at <= lastStart;) {
      const void* hit = std::memchr(data + at, x_[0], lastStart - at + 1);
      if (hit == nullptr) return std::string_view::npos;
      const auto candidate =
          static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - data);
      if (std::memcmp(data + candidate + 1, x_ + 1, m - 1) == 0) return candidate;
      compared += m;
      at = candidate + 1;
      if (compared > kCompareBudget * (at - from) + m) return FindTwoWay(text, at);
    }
    return std::string_view::npos;
  }

 private:
  static constexpr std::size_t kCompareBudget = 4;

  std::size_t FindTwoWay(std::string_view text, std::size_t from) const {
    if (text.size() - from < static_cast<std::size_t>(m_)) return std::string_view::npos;
    const auto* y = reinterpret_cast<const unsigned char*>(text.data()) + from;
    const Index n = static_cast<Index>(text.size() - from);
    const Index hit = periodic_ ? FindPeriodic(y, n) : FindAperiodic(y, n);
    return hit < 0 ? std::string_view::npos : from + static_cast<std::size_t>(hit);
  }

  // The pattern repeats its period: a mismatch in the left part shifts by the period only, and
  // the memory skips the part of the right half that is known to match.
  Index FindPeriodic(const unsigned char* y, Index n) const {
    Index memory = 0;
    for (Index j = 0; j <= n - m_;) {
      Index i = std::max(f_.split, memory);
      while (i < m_ && x_[i] == y[i + j]) ++i;
      if (i < m_) {
        j += i - f_.split + 1;
        memory = 0;
        continue;
      }
      i = f_.split - 1;
      while (memory < i + 1 && x_[i] == y[i + j]) --i;
      if (i + 1 < memory + 1) return j;
      j += f_.period;
      memory = m_ - f_.period;
    }
    return -1;
  }

  // The two parts differ: every mismatch allows the longest shift.
  Index FindAperiodic(const unsigned char* y, Index n) const {
    const Index shift = std::max(f_.split, m_ - f_.split) + 1;
    for (Index j = 0; j <= n - m_;) {
      Index i = f_.split;
      while (i < m_ && x_[i] == y[i + j]) ++i;
      if (i < m_) {
        j += i - f_.split + 1;
        continue;
      }
      i = f_.split - 1;
      while (i >= 0 && x_[i] == y[i + j]) --i;
      if (i < 0) return j;
      j += shift;
    }
    return -1;
  }

  const unsigned char* x_;
  Index m_;
  Factorization f_;
  bool periodic_;
};

FirstRow Faulty(FirstRowFault fault) {
  FirstRow row;
  row.fault = fault;
  return row;
}

}  // namespace

std::optional<NumberSpan> FindNumberFrom(std::string_view text, std::size_t from,
                                         std::size_t window) {
  while (from < text.size()) {
    const std::size_t piece = PieceLength(text, from, window);
    if (piece == 0) {
      // A run of number characters longer than the window: no number; pass over it.
      while (from < text.size() && !IsCutPoint(text, from)) ++from;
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
                              std::uint64_t limit) {
  PatternCount result{0, from};
  const PatternSearch search(pattern);
  while (result.count < limit) {
    const std::size_t hit = search.Find(text, result.lastEnd);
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

std::vector<NumberSpan> TakeNumbers(std::string_view text, std::size_t count) {
  std::vector<NumberSpan> numbers;
  numbers.reserve(count);
  std::size_t from = 0;
  while (numbers.size() < count) {
    const auto number = FindNumberFrom(text, from);
    if (!number) break;
    numbers.push_back(*number);
    from = number->End();
  }
  return numbers;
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
