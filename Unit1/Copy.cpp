#include "Unit1/Copy.h"

#include <algorithm>
#include <cstdint>

#include "Operaciisostrokami/Operaciisostrokami.h"
#include "Preobrazovaniechisel/NumberChars.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "platform/Clipboard.h"

namespace {

void AppendRow(std::string& text, const TStringGrid& grid, int r) {
  const auto& state = WorksheetState;
  text += grid.At(r, 1);
  for (std::uint32_t c = 2; c <= state.usedCols; ++c) {
    text += state.colSeparator;
    text += grid.At(r, static_cast<int>(c));
  }
  text += state.rowSeparator;
}

// The length AppendRow gives row r, so that the text is allocated once.
std::size_t RowLength(const TStringGrid& grid, int r) {
  const auto& state = WorksheetState;
  std::size_t length = grid.At(r, 1).size() + state.rowSeparator.size();
  for (std::uint32_t c = 2; c <= state.usedCols; ++c) {
    length += state.colSeparator.size() + grid.At(r, static_cast<int>(c)).size();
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

std::string WorksheetText(const TStringGrid& grid) {
  ScanExtent(grid);
  const int firstRow = WorksheetState.variablesPermuted ? 0 : 1;
  const auto lastRow = static_cast<int>(WorksheetState.usedRows);
  std::size_t length = 0;
  for (int r = firstRow; r <= lastRow; ++r) length += RowLength(grid, r);
  std::string text;
  text.reserve(length);
  if (WorksheetState.variablesPermuted) AppendRow(text, grid, 0);
  for (std::uint32_t r = 1; r <= WorksheetState.usedRows; ++r) {
    AppendRow(text, grid, static_cast<int>(r));
  }
  // The clipboard takes the text up to its first NUL; nothing after it needs converting.
  text.resize(std::min(text.size(), text.find('\0')));
  const char decimal = GetNumberChars()->decimalSeparator;
  if (decimal != WorksheetState.clipboardDecimal) {
    ReplaceAll(text, WorksheetState.clipboardDecimal, decimal);
  }
  return text;
}

void CopyToClipboard(TStringGrid& grid) {
  const std::string text = WorksheetText(grid);
  TClipboard& clipboard = *Clipboard();
  const ClipboardOpen open(clipboard);
  clipboard.SetTextBuf(text.c_str());
}
