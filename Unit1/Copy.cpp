#include "Unit1/Copy.h"

#include <algorithm>
#include <cstdint>

#include "Operaciisostrokami/Operaciisostrokami.h"
#include "Preobrazovaniechisel/NumberChars.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "platform/Clipboard.h"

namespace {

void AppendRow(std::string& text, const TStringGrid& grid, int r, int firstCol, int lastCol) {
  const auto& state = WorksheetState;
  text += grid.At(r, firstCol);
  for (int c = firstCol + 1; c <= lastCol; ++c) {
    text += state.colSeparator;
    text += grid.At(r, c);
  }
  text += state.rowSeparator;
}

// The length AppendRow gives row r, so that the text is allocated once.
std::size_t RowLength(const TStringGrid& grid, int r, int firstCol, int lastCol) {
  const auto& state = WorksheetState;
  std::size_t length = grid.At(r, firstCol).size() + state.rowSeparator.size();
  for (int c = firstCol + 1; c <= lastCol; ++c) {
    length += state.colSeparator.size() + grid.At(r, c).size();
  }
  return length;
}

// ReplaceChar over the whole text, in pieces its 32-bit count can take.
void ReplaceAll(std::string& text, char newChar, char oldChar) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t piece = std::min<std::size_t>(text.size() - at, UINT32_MAX);
    ReplaceChar(text.data() + at, newChar, oldChar, static_cast<std::uint32_t>(piece));
    at += piece;
  }
}

}  // namespace

std::string CellsText(const TStringGrid& grid, const TGridRect& cells) {
  std::size_t length = 0;
  for (int r = cells.Top; r <= cells.Bottom; ++r) {
    length += RowLength(grid, r, cells.Left, cells.Right);
  }
  std::string text;
  text.reserve(length);
  for (int r = cells.Top; r <= cells.Bottom; ++r) AppendRow(text, grid, r, cells.Left, cells.Right);
  // The clipboard takes the text up to its first NUL; nothing after it needs converting.
  text.resize(std::min(text.size(), text.find('\0')));
  const char decimal = GetNumberChars()->decimalSeparator;
  if (decimal != WorksheetState.clipboardDecimal) {
    ReplaceAll(text, WorksheetState.clipboardDecimal, decimal);
  }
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

void CopyToClipboard(TStringGrid& grid) {
  SetClipboardText(WorksheetText(grid));
}
