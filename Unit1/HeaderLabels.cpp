#include "Unit1/HeaderLabels.h"

#include "Unit1/PasteScan.h"

namespace {

// More digits than any label of a grid can have; longer ones are no label.
constexpr std::size_t kMaxLabelDigits = 9;

bool IsDigit(char byte) {
  return byte >= '0' && byte <= '9';
}

// The length of the label at text[at], or 0 when none starts there.
std::size_t LabelLengthAt(std::string_view text, std::size_t at) {
  if (at >= text.size() || text[at] != 'X') return 0;
  std::size_t end = at + 1;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return LabelNumber(text.substr(at, end - at)) != 0 ? end - at : 0;
}

// The first label start after from, or npos.
std::size_t NextLabel(std::string_view text, std::size_t from) {
  for (std::size_t at = text.find('X', from); at != std::string_view::npos;
       at = text.find('X', at + 1)) {
    if (LabelLengthAt(text, at) != 0) return at;
  }
  return std::string_view::npos;
}

}  // namespace

std::uint32_t LabelNumber(std::string_view text) {
  if (text.size() < 2 || text.size() > 1 + kMaxLabelDigits || text[0] != 'X' || text[1] == '0') {
    return 0;
  }
  std::uint32_t number = 0;
  for (const char byte : text.substr(1)) {
    if (!IsDigit(byte)) return 0;
    number = number * 10 + static_cast<std::uint32_t>(byte - '0');
  }
  return number;
}

bool IsPermutation(const std::vector<std::uint32_t>& numbers) {
  std::vector<bool> seen(numbers.size() + 1, false);
  for (const std::uint32_t n : numbers) {
    if (n == 0 || n > numbers.size() || seen[n]) return false;
    seen[n] = true;
  }
  return true;
}

std::optional<std::vector<std::uint32_t>> HeaderOrder(const TStringGrid& grid, std::uint32_t cols) {
  std::vector<std::uint32_t> labels(cols);
  for (std::uint32_t j = 0; j < cols; ++j) {
    labels[j] = LabelNumber(grid.At(0, static_cast<int>(j) + 1));
  }
  if (!IsPermutation(labels)) return std::nullopt;
  for (std::uint32_t& label : labels) --label;
  return labels;
}

std::optional<TextHeader> ScanTextHeader(std::string_view text) {
  std::size_t length = LabelLengthAt(text, 0);
  if (length == 0) return std::nullopt;
  TextHeader header;
  header.labels.push_back(LabelNumber(text.substr(0, length)));
  std::size_t end = length;
  const std::size_t second = NextLabel(text, end);
  if (second == std::string_view::npos || second == end) return std::nullopt;
  header.labelSep = text.substr(end, second - end);
  // Every further label comes after the same separator.
  for (std::size_t at = second;; at = end + header.labelSep.size()) {
    length = LabelLengthAt(text, at);
    if (length == 0) break;
    header.labels.push_back(LabelNumber(text.substr(at, length)));
    end = at + length;
    if (text.substr(end, header.labelSep.size()) != header.labelSep) break;
  }
  if (header.labels.size() < 3) return std::nullopt;
  const auto first = FindNumberFrom(text, end);
  if (!first) return std::nullopt;
  header.endSep = SeparatorBefore(text, end, *first);
  // The separator after the last label must not hide a further label: the block begins at once.
  if (header.endSep.empty() || header.endSep == header.labelSep ||
      NextLabel(text.substr(0, first->End()), end) != std::string_view::npos) {
    return std::nullopt;
  }
  header.blockStart = first->start;
  return header;
}
