#include "Unit1/Paste.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "Unit1/HeaderLabels.h"
#include "Unit1/PasteScan.h"
#include "Unit1/WorkerPool.h"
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
bool LearnLayout(std::string_view text, const FirstRow& row, PasteLayout& layout) {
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

// Cells below which the threads would take longer to start than to fill.
constexpr std::size_t kMinCellsPerPart = 4096;

// Writes the numbers row by row into the cleared grid, the rows shared among the pool's
// threads: each row is read again from its first number and each cell written once.
void FillCells(TStringGrid& grid, std::string_view text, const NumberRows& numbers,
               std::uint32_t cols, WorkerPool& pool) {
  auto process = [&](std::uint32_t, std::uint32_t r) {
    std::size_t from = numbers.rowStarts[r];
    for (std::uint32_t c = 0; c < cols; ++c) {
      const NumberSpan number = *FindNumberFrom(text, from);
      // Into the cell's own text, which keeps its storage from paste to paste.
      grid.Rows[static_cast<int>(r) + 1].Strings[static_cast<int>(c) + 1].assign(
          text.data() + number.start, number.length);
      from = number.End();
    }
  };
  auto complete = [](std::uint32_t) { return StepRows{SharedSteps::kEnd, SharedSteps::kEnd}; };
  const auto rows = static_cast<std::uint32_t>(numbers.rowStarts.size());
  const auto parts = static_cast<unsigned>(
      std::min<std::size_t>(pool.Parallelism(), numbers.found / kMinCellsPerPart + 1));
  SharedSteps steps(parts, {0, rows}, complete);
  auto part = [&](unsigned p) { steps.Work(p, process, complete); };
  RunParts(pool, steps.Parts(), part);
}

// The block to paste: the whole text, or what follows a header as Copy writes it when the block
// after it has the header's shape: its column separator between the labels, its row separator
// after them and as many columns as labels, or one row only, which the checks then refuse.
struct PasteBlock {
  std::string_view text;
  FirstRow firstRow;
  std::optional<TextHeader> header;
};

PasteBlock FindBlock(std::string_view text) {
  if (auto header = ScanTextHeader(text); header && IsPermutation(header->labels)) {
    const std::string_view block = text.substr(header->blockStart);
    FirstRow row = ScanFirstRow(block);
    const bool oneRow = row.fault == FirstRowFault::kOneRow;
    const bool sameShape = row.fault == FirstRowFault::kNone && row.rowSep == header->endSep &&
                           row.cols == header->labels.size();
    if (row.colSep == header->labelSep && (sameShape || oneRow)) {
      return {block, row, std::move(header)};
    }
  }
  return {text, ScanFirstRow(text), std::nullopt};
}

void WriteHeader(TStringGrid& grid, const TextHeader& header) {
  bool inOrder = true;
  for (std::size_t j = 0; j < header.labels.size(); ++j) {
    const std::uint32_t label = header.labels[j];
    grid.Cell(static_cast<int>(j) + 1, 0) = "X" + IntToText(static_cast<std::int32_t>(label));
    inOrder = inOrder && label == j + 1;
  }
  WorksheetState.variablesPermuted = !inOrder;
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
  PasteFromClipboard(grid, WorkerPool::Shared());
}

void PasteFromClipboard(TStringGrid& grid, WorkerPool& pool) {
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
  const std::string clipboardText = clipboard.AsText();
  const PasteBlock block = FindBlock(clipboardText);
  const std::string_view text = block.text;
  PasteLayout layout;
  if (!LearnLayout(text, block.firstRow, layout)) return;
  const std::size_t cells = std::size_t{layout.rows} * layout.cols;
  const NumberRows numbers = FindNumberRows(text, cells, layout.cols);
  // Every number of the text goes into the block, or the paste is refused: a number left over
  // would be lost without a word.
  if (numbers.found < cells || FindNumberFrom(text, numbers.end)) {
    Fail(kNotRectangular.view());
    return;
  }
  // Nothing can fail from here on, so the old worksheet goes only now.
  ClearWorksheet(grid);
  if (block.header) WriteHeader(grid, *block.header);
  FillCells(grid, text, numbers, layout.cols, pool);
  StoreLayout(layout, numbers.decimal);
  grid.RequestShowCell(1, 1);
}
