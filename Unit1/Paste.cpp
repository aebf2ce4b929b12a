#include "Unit1/Paste.h"

#include <string>
#include <string_view>
#include <vector>

#include "Unit1/PasteScan.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "Vvodchisel/Vvodchisel.h"
#include "platform/Clipboard.h"
#include "platform/Cp1251.h"
#include "platform/ShowError.h"
#include "platform/WinApi.h"

namespace {

constexpr auto kEmptyClipboard = cp1251::FromUtf8("Буфер обмена ничего не содержит");
constexpr auto kNotText = cp1251::FromUtf8("Формат буфера обмена должен быть текстовый");
constexpr auto kNoNumbers = cp1251::FromUtf8("Буфер обмена не содержит чисел");
constexpr auto kOneNumber = cp1251::FromUtf8("Буфер обмена содержит только одно число");
constexpr auto kBadColumnSeparator =
    cp1251::FromUtf8("Буфер обмена содержит непонятный разделитель столбцов");
constexpr auto kOneRow = cp1251::FromUtf8("Буфер обмена содержит только одну строку чисел");
constexpr auto kBadRowSeparator =
    cp1251::FromUtf8("Буфер обмена содержит непонятный разделитель строк");
constexpr auto kTooFewColumns =
    cp1251::FromUtf8("Буфер обмена должен содержать не менее 3 столбцов");
constexpr auto kTooFewRows = cp1251::FromUtf8("Буфер обмена должен содержать не менее 2 строк");
constexpr auto kAtMost = cp1251::FromUtf8("Буфер обмена должен содержать не более ");
constexpr auto kColumnsWord = cp1251::FromUtf8(" столбцов");
constexpr auto kRowsWord = cp1251::FromUtf8(" строк");
constexpr auto kNotRectangular = cp1251::FromUtf8("Буфер обмена содержит непрямоугольную матрицу");

// What the text was found to hold: the block's size and separators.
struct PasteLayout {
  std::uint32_t rows = 0;
  std::uint32_t cols = 0;
  std::string_view rowSep;
  std::string_view colSep;
};

bool Fail(std::string_view message) {
  const std::string text(message);
  ShowError(text.c_str(), nullptr);
  return false;
}

bool FailAtMost(std::uint32_t capacity, std::string_view word) {
  return Fail(kAtMost.str() + IntToText(static_cast<std::int32_t>(capacity)) + std::string(word));
}

std::string_view FirstRowMessage(FirstRowFault fault) {
  switch (fault) {
    case FirstRowFault::kNoNumber:
      return kNoNumbers.view();
    case FirstRowFault::kOneNumber:
      return kOneNumber.view();
    case FirstRowFault::kEmptyColumnSep:
      return kBadColumnSeparator.view();
    case FirstRowFault::kOneRow:
      return kOneRow.view();
    case FirstRowFault::kEmptyRowSep:
    case FirstRowFault::kNone:
      break;
  }
  return kBadRowSeparator.view();
}

// Every check of the text, in the order the user hears of them; shows the first failure.
bool LearnLayout(std::string_view text, PasteLayout& layout) {
  const FirstRow row = ScanFirstRow(text);
  if (row.fault != FirstRowFault::kNone) return Fail(FirstRowMessage(row.fault));
  const std::uint32_t colCapacity = WorksheetState.colCapacity;
  const std::uint32_t rowCapacity = WorksheetState.rowCapacity;
  if (row.cols < 3) return Fail(kTooFewColumns.view());
  if (row.cols > colCapacity) return FailAtMost(colCapacity, kColumnsWord.view());
  const std::uint64_t rows = CountRows(text, row, rowCapacity);
  if (rows < 2) return Fail(kTooFewRows.view());
  if (rows > rowCapacity) return FailAtMost(rowCapacity, kRowsWord.view());
  layout = {static_cast<std::uint32_t>(rows), static_cast<std::uint32_t>(row.cols), row.rowSep,
            row.colSep};
  return true;
}

// The first ',' of the number's text, else its first '.', else 0.
char DecimalOf(std::string_view number) {
  if (number.find(',') != std::string_view::npos) return ',';
  if (number.find('.') != std::string_view::npos) return '.';
  return '\0';
}

// Writes the numbers row by row into the cleared grid; returns the decimal character found.
char FillCells(TStringGrid& grid, std::string_view text, const std::vector<NumberSpan>& numbers,
               std::uint32_t cols) {
  char decimal = '\0';
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const std::string_view number = text.substr(numbers[i].start, numbers[i].length);
    const auto r = static_cast<int>(i / cols) + 1;
    const auto c = static_cast<int>(i % cols) + 1;
    grid.Rows[r].Strings[c] = std::string(number);
    if (decimal == '\0') decimal = DecimalOf(number);
  }
  return decimal;
}

void StoreLayout(const PasteLayout& layout, char decimal) {
  WorksheetState.rowSeparator = std::string(layout.rowSep);
  WorksheetState.colSeparator = std::string(layout.colSep);
  WorksheetState.usedRows = layout.rows;
  WorksheetState.usedCols = layout.cols;
  if (decimal != '\0') WorksheetState.clipboardDecimal = decimal;
}

}  // namespace

void PasteFromClipboard(TStringGrid& grid) {
  TClipboard& clipboard = *Clipboard();
  const ClipboardOpen open(clipboard);
  if (clipboard.FormatCount() <= 0) {
    Fail(kEmptyClipboard.view());
    return;
  }
  if (!clipboard.HasFormat(CF_TEXT)) {
    Fail(kNotText.view());
    return;
  }
  // Our own copy: every scan below reads this one text, never the clipboard's buffer.
  const std::string text = clipboard.AsText();
  PasteLayout layout;
  if (!LearnLayout(text, layout)) return;
  const std::size_t cells = std::size_t{layout.rows} * layout.cols;
  const std::vector<NumberSpan> numbers = TakeNumbers(text, cells);
  if (numbers.size() < cells) {
    Fail(kNotRectangular.view());
    return;
  }
  // Nothing can fail from here on, so the old worksheet goes only now.
  ClearWorksheet(grid);
  const char decimal = FillCells(grid, text, numbers, layout.cols);
  StoreLayout(layout, decimal);
}
