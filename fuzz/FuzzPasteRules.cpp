// Valid blocks built from the input (separators, signs, digit groups, empty fields, a title line
// of X labels), each perhaps with one foreign text put into one field, pasted: the block that
// was built must come back cell for cell, and a text with a foreign piece must be refused at
// the line and field where it was put. The expected outcome is read off the building itself.
#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "Unit1/Paste.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Cp1251.h"

namespace {

// The input's bytes as choices, one byte each, 0 once they run out (the replay build has no
// libFuzzer header to take this from).
class FuzzedDataProvider {
 public:
  FuzzedDataProvider(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  template <class T>
  T ConsumeIntegralInRange(T low, T high) {
    const auto span = static_cast<std::uint64_t>(high - low) + 1;
    std::uint64_t value = 0;
    for (std::uint64_t reach = 1; reach < span && at_ < size_; reach <<= 8) {
      value = (value << 8) | data_[at_++];
    }
    return static_cast<T>(low + static_cast<T>(value % span));
  }
  bool ConsumeBool() { return ConsumeIntegralInRange(0, 1) == 1; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

TStringGrid& Grid() {
  static TStringGrid* grid = [] {
    auto* created = new TStringGrid(nullptr);
    created->SetRowCount(9);
    created->SetColCount(10);
    PrepareWorksheet(*created);
    return created;
  }();
  return *grid;
}

enum Split { kTab, kSemicolon, kSpace, kComma };

struct Field {
  std::string text;  // as it stands in the text, inner bytes
  std::string cell;  // what the grid must hold
};

// A number in one of the forms the reader accepts, and the cell it gives.
Field MakeNumber(FuzzedDataProvider& in, Split split) {
  const unsigned value = in.ConsumeIntegralInRange<unsigned>(0, 99999);
  std::string digits = std::to_string(value), text = digits;
  if (split != kComma && value >= 1000 && in.ConsumeBool()) {
    const std::string mark = in.ConsumeBool() ? "\xA0" : cp1251::InnerFromUtf8("\u202F");
    text = digits.substr(0, digits.size() - 3) + mark + digits.substr(digits.size() - 3);
  }
  if (in.ConsumeBool()) {
    const std::string fraction = std::to_string(in.ConsumeIntegralInRange<unsigned>(1, 99));
    const char decimal = split == kComma || in.ConsumeBool() ? '.' : ',';
    text += decimal + fraction;
    digits += decimal + fraction;
  }
  switch (in.ConsumeIntegralInRange(0, split == kComma ? 2 : 4)) {
    case 1:
      return {"-" + text, "-" + digits};
    case 2:
      return {"+" + text, digits};
    case 3:
      return {"\x96" + text, "-" + digits};  // the en dash of a word processor
    case 4:
      return {cp1251::InnerFromUtf8("\u2010") + text, "-" + digits};
    default:
      return {text, digits};
  }
}

std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i == 0 ? "" : separator) + parts[i];
  return out;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto& platform = fuzz::Platform();
  FuzzedDataProvider in(data, size);
  const auto split = static_cast<Split>(in.ConsumeIntegralInRange(0, 3));
  const std::string separator[] = {"\t", ";", " ", ","};
  const std::string lineBreak = in.ConsumeBool() ? "\r\n" : "\n";
  const int rows = in.ConsumeIntegralInRange(2, 8), cols = in.ConsumeIntegralInRange(3, 9);
  std::vector<std::vector<Field>> block(rows);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      // Empty fields only between delimiters, never all of an outer column and never a whole
      // row (a line of delimiters alone at the end is a blank line).
      const bool empty = (split == kTab || split == kSemicolon) && r > 0 && c > 0 &&
                         in.ConsumeBool() && in.ConsumeBool();
      block[r].push_back(empty ? Field{"", "0"} : MakeNumber(in, split));
    }
  }
  std::vector<int> order(cols);
  std::iota(order.begin(), order.end(), 1);
  const bool title = in.ConsumeBool();
  for (int c = cols - 1; title && c > 0; --c) {
    std::swap(order[c], order[in.ConsumeIntegralInRange(0, c)]);
  }
  // One foreign piece glued to a field of the block, or none.
  const bool foreign = in.ConsumeBool();
  const int badRow = in.ConsumeIntegralInRange(0, rows - 1),
            badCol = in.ConsumeIntegralInRange(0, cols - 1);
  if (foreign) block[badRow][badCol].text = "(" + block[badRow][badCol].text + ")";

  std::string text;
  if (title) {
    std::vector<std::string> labels;
    for (const int k : order) labels.push_back((in.ConsumeBool() ? "X" : "x") + std::to_string(k));
    text += Join(labels, separator[split]) + lineBreak;
  }
  for (const auto& row : block) {
    std::vector<std::string> fields;
    for (const Field& field : row) fields.push_back(field.text);
    text += Join(fields, separator[split]) + lineBreak;
  }

  TStringGrid& grid = Grid();
  platform.clipboard.SetBytes(text);
  platform.messageBox.boxes.clear();
  PasteFromClipboard(grid);
  if (foreign) {
    const std::string place = cp1251::FromUtf8Text("Буфер обмена, строка текста ") +
                              std::to_string(badRow + 1 + (title ? 1 : 0)) + ", " +
                              cp1251::FromUtf8Text("поле ") + std::to_string(badCol + 1) + ":";
    if (platform.messageBox.boxes.size() != 1 ||
        !StartsWith(platform.messageBox.boxes[0].text, place)) {
      std::abort();
    }
    return 0;
  }
  if (!platform.messageBox.boxes.empty()) std::abort();
  if (WorksheetState.usedRows != static_cast<std::uint32_t>(rows) ||
      WorksheetState.usedCols != static_cast<std::uint32_t>(cols)) {
    std::abort();
  }
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      if (grid.At(r + 1, c + 1) != block[r][c].cell) std::abort();
      if (title && grid.At(0, c + 1) != "X" + std::to_string(order[c])) std::abort();
    }
  }
  return 0;
}
