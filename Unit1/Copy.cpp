#include "Unit1/Copy.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "Operaciisostrokami/Operaciisostrokami.h"
#include "Preobrazovaniechisel/NumberChars.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "platform/Clipboard.h"
#include "platform/Cp1251.h"
#include "platform/WorkerPool.h"

namespace {

// Cells below which another thread would take longer to start than to copy its share.
constexpr std::uint64_t kMinCellsPerPart = 32768;

// A text's bytes at out, returning the place after them.
char* Put(char* out, std::string_view text) {
  if (text.size() == 1) {
    *out = text[0];
  } else if (!text.empty()) {
    std::memcpy(out, text.data(), text.size());
  }
  return out + text.size();
}

// What WriteRow gives grid row r: its cells from firstCol to lastCol, each in the quotes the
// paste found around its fields (none when quote is 0), joined by the column separator, and the
// row separator after them.
struct RowLayout {
  const TStringGrid& grid;
  int firstCol;
  int lastCol;
  std::string_view colSeparator;
  std::string_view rowSeparator;
  char quote;

  std::size_t Length(int r) const {
    std::size_t length = grid.Text(r, firstCol).size() + rowSeparator.size();
    for (int c = firstCol + 1; c <= lastCol; ++c) {
      length += colSeparator.size() + grid.Text(r, c).size();
    }
    const auto cells = static_cast<std::size_t>(std::max(1, lastCol - firstCol + 1));
    return quote != '\0' ? length + 2 * cells : length;
  }

  void Write(char* out, int r) const {
    if (quote != '\0') {
      WriteQuoted(out, r);
      return;
    }
    out = Put(out, grid.Text(r, firstCol));
    for (int c = firstCol + 1; c <= lastCol; ++c) {
      out = Put(out, colSeparator);
      out = Put(out, grid.Text(r, c));
    }
    Put(out, rowSeparator);
  }

  void WriteQuoted(char* out, int r) const {
    for (int c = firstCol; c <= std::max(firstCol, lastCol); ++c) {
      if (c > firstCol) out = Put(out, colSeparator);
      *out++ = quote;
      out = Put(out, grid.Text(r, c));
      *out++ = quote;
    }
    Put(out, rowSeparator);
  }
};

// Every oldChar among the bytes becomes newChar. They are few (one a number at most), so each
// is looked for rather than every byte compared.
void ReplaceAll(char* bytes, std::size_t size, char newChar, char oldChar) {
  char* const end = bytes + size;
  for (char* at = bytes; at < end;) {
    const auto piece = static_cast<std::uint32_t>(std::min<std::size_t>(end - at, UINT32_MAX));
    const char* found = FindChar(at, oldChar, piece);
    if (found == nullptr) {
      at += piece;
      continue;
    }
    at += found - at;
    *at++ = newChar;
  }
}

}  // namespace

std::string CellsText(const TStringGrid& grid, const TGridRect& cells) {
  return CellsText(grid, cells, WorkerPool::Shared());
}

std::string CellsText(const TStringGrid& grid, const TGridRect& cells, WorkerPool& pool) {
  const auto& state = WorksheetState;
  const RowLayout layout{
      grid, cells.Left, cells.Right, state.colSeparator, state.rowSeparator, state.fieldQuote};
  if (cells.Bottom < cells.Top) return {};
  const auto rows = static_cast<std::uint32_t>(cells.Bottom - cells.Top + 1);
  const std::uint64_t cellCount =
      std::uint64_t{rows} * static_cast<std::uint32_t>(std::max(1, cells.Right - cells.Left + 1));
  const unsigned parts = PartsFor(pool, cellCount, kMinCellsPerPart);
  // Each row's place in the text, so that the rows are written apart and the text allocated
  // once.
  std::vector<std::size_t> starts(std::size_t{rows} + 1, 0);
  ForEachRow(pool, parts, rows, [&](std::uint32_t i) {
    starts[i + 1] = layout.Length(cells.Top + static_cast<int>(i));
  });
  for (std::uint32_t i = 0; i < rows; ++i) starts[i + 1] += starts[i];
  std::string text(starts[rows], '\0');
  // The clipboard takes the text up to its first NUL, which is looked for before the decimal
  // characters are replaced; each row keeps where its first one lies.
  const char decimal = GetNumberChars()->decimalSeparator;
  const char clipboardDecimal = state.clipboardDecimal;
  constexpr std::size_t kNone = std::string::npos;
  std::vector<std::size_t> nuls(rows, kNone);
  ForEachRow(pool, parts, rows, [&](std::uint32_t i) {
    char* row = text.data() + starts[i];
    const std::size_t size = starts[i + 1] - starts[i];
    layout.Write(row, cells.Top + static_cast<int>(i));
    if (const void* nul = std::memchr(row, '\0', size)) {
      nuls[i] = starts[i] + static_cast<std::size_t>(static_cast<const char*>(nul) - row);
    }
    if (decimal != clipboardDecimal) ReplaceAll(row, size, clipboardDecimal, decimal);
  });
  const auto cut =
      std::find_if(nuls.begin(), nuls.end(), [](std::size_t at) { return at != kNone; });
  if (cut != nuls.end()) text.resize(*cut);
  return text;
}

std::string WorksheetText(const TStringGrid& grid) {
  ScanExtent(grid);
  const int lastCol = std::max(1, static_cast<int>(WorksheetState.usedCols));
  const TGridRect cells{1, WorksheetState.variablesPermuted ? 0 : 1, lastCol,
                        static_cast<int>(WorksheetState.usedRows)};
  return cells.Bottom < cells.Top ? std::string() : CellsText(grid, cells);
}

void SetClipboardText(const std::string& text) {
  TClipboard& clipboard = *Clipboard();
  const ClipboardOpen open(clipboard);
  clipboard.SetTextBuf(text.c_str());
}

void SetClipboardText(std::string&& text) {
  TClipboard& clipboard = *Clipboard();
  const ClipboardOpen open(clipboard);
  clipboard.SetText(std::move(text));
}

bool CopyToClipboard(TStringGrid& grid) {
  ScanExtent(grid);
  // An empty grid would only wipe what the user has on the clipboard.
  if (WorksheetState.usedRows == 0) return false;
  SetClipboardText(WorksheetText(grid));
  return true;
}

std::string NothingToCopyText() {
  constexpr auto kText = cp1251::FromUtf8("Нечего копировать: таблица пуста.");
  return kText.str();
}
