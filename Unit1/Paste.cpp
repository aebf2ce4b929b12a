#include "Unit1/Paste.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Unit1/HeaderLabels.h"
#include "Unit1/PasteMessages.h"
#include "Unit1/PasteNumbers.h"
#include "Unit1/PasteRules.h"
#include "Unit1/PasteScan.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "Vvodchisel/Vvodchisel.h"
#include "platform/Clipboard.h"
#include "platform/ShowError.h"
#include "platform/WinApi.h"
#include "platform/WorkerPool.h"

namespace {

// What the text was found to hold: the block's size and separators.
struct PasteLayout {
  std::uint32_t rows = 0;
  std::uint32_t cols = 0;
  std::string_view rowSep;
  std::string_view colSep;
};

bool Fail(const std::string& message) {
  ShowError(message.c_str(), nullptr);
  return false;
}

LayoutMessage FirstRowMessage(FirstRowFault fault) {
  switch (fault) {
    case FirstRowFault::kNoNumber:
      return LayoutMessage::kNoNumbers;
    case FirstRowFault::kOneNumber:
      return LayoutMessage::kOneNumber;
    case FirstRowFault::kEmptyColumnSep:
      return LayoutMessage::kBadColumnSeparator;
    case FirstRowFault::kOneRow:
      return LayoutMessage::kOneRow;
    case FirstRowFault::kEmptyRowSep:
    case FirstRowFault::kNone:
      break;
  }
  return LayoutMessage::kBadRowSeparator;
}

// Every check of the layout scan, in the order the user hears of them: the first failure's
// message, empty when the text has the layout's shape.
std::string LearnLayout(std::string_view text, const FirstRow& row, PasteLayout& layout,
                        const TextSource& source) {
  if (row.fault != FirstRowFault::kNone) return LayoutText(FirstRowMessage(row.fault), source);
  const std::uint32_t colCapacity = WorksheetState.colCapacity;
  const std::uint32_t rowCapacity = WorksheetState.rowCapacity;
  if (row.cols < 3) return LayoutText(LayoutMessage::kTooFewColumns, source);
  if (row.cols > colCapacity) return AtMostText(colCapacity, true, source);
  const std::uint64_t rows = CountRows(text, row, rowCapacity);
  if (rows < 2) return LayoutText(LayoutMessage::kTooFewRows, source);
  if (rows > rowCapacity) return AtMostText(rowCapacity, false, source);
  layout = {static_cast<std::uint32_t>(rows), static_cast<std::uint32_t>(row.cols), row.rowSep,
            row.colSep};
  return {};
}

// Cells below which the threads would take longer to start than to fill.
constexpr std::size_t kMinCellsPerPart = 4096;
// Bytes below which a thread would take longer to start than to scan them.
constexpr std::size_t kMinBytesPerScanPart = std::size_t{64} << 10;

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
    grid.At(0, static_cast<int>(j) + 1) = "X" + IntToText(static_cast<std::int32_t>(label));
    inOrder = inOrder && label == j + 1;
  }
  WorksheetState.variablesPermuted = !inOrder;
}

// Room in the header row for the labels that clearing and the header write: "X" and a number.
constexpr std::size_t kLabelRoom = 16;

// The bytes the numbers of block row r take at most: the row's text from its first number to
// the end of its last, and a NUL after each.
std::size_t RowBytes(const FoundNumbers& numbers, std::uint32_t r, std::uint32_t cols) {
  const std::size_t first = std::size_t{r} * cols;
  return numbers.At(first + cols - 1).End() - numbers.At(first).start + cols;
}

// Row texts of this many bytes in all go into one block, mapped in large pages: their first
// touch then costs less than that of the rows' own buffers, which are left for smaller blocks.
constexpr std::size_t kSharedRowsFrom = std::size_t{2} << 20;

// Room for the block's numbers and the header's labels, made before anything changes, so that
// the worksheet is as it was when memory runs out here; clearing, the header and FillCells then
// allocate nothing. A small block's rows are given room in their own buffers, shared among the
// pool's threads, which they keep from paste to paste; a large one's room is one block, which
// the rows move into once they are cleared (UseRowsTextForFill), their block's cells left for
// FillCells to write.
std::optional<TStringGrid::RowsRoom> ReserveCells(TStringGrid& grid, const FoundNumbers& numbers,
                                                  std::uint32_t rows, std::uint32_t cols,
                                                  WorkerPool& pool) {
  grid.ReserveRowText(0, static_cast<std::size_t>(grid.ColCount()) * kLabelRoom);
  std::vector<std::size_t> bytes(rows);
  std::size_t total = 0;
  for (std::uint32_t r = 0; r < rows; ++r) total += bytes[r] = RowBytes(numbers, r, cols);
  if (total >= kSharedRowsFrom) return grid.PrepareRowsText(1, bytes, 1, static_cast<int>(cols));
  const std::size_t cells = std::size_t{rows} * cols;
  ForEachRow(pool, PartsFor(pool, cells, kMinCellsPerPart), rows,
             [&](std::uint32_t r) { grid.ReserveRowText(static_cast<int>(r) + 1, bytes[r]); });
  return std::nullopt;
}

// Writes the numbers row by row, from the places the scan kept, into the room ReserveCells
// made, the rows shared among the pool's threads. Rows moved into one block (emptied) are
// written whole; the others' cells still hold their old texts, whose places are reused.
void FillCells(TStringGrid& grid, std::string_view text, const FoundNumbers& numbers,
               std::uint32_t rows, std::uint32_t cols, bool emptied, WorkerPool& pool) {
  const std::size_t cells = std::size_t{rows} * cols;
  ForEachRow(pool, PartsFor(pool, cells, kMinCellsPerPart), rows, [&](std::uint32_t r) {
    const int row = static_cast<int>(r) + 1;
    const std::size_t first = std::size_t{r} * cols;
    if (emptied) {
      grid.FillEmptiedRow(row, 1, static_cast<int>(cols), [&](auto&& put) {
        numbers.ForEach(first, cols,
                        [&](NumberSpan number) { put(text.substr(number.start, number.length)); });
      });
      return;
    }
    int col = 1;
    numbers.ForEach(first, cols, [&](NumberSpan number) {
      grid.SetText(row, col++, text.substr(number.start, number.length));
    });
  });
}

// The separators as the worksheet keeps them, copied before anything changes.
struct StoredLayout {
  PasteLayout layout;
  std::string rowSep;
  std::string colSep;
};

void StoreLayout(StoredLayout&& stored, char decimal, char quote, std::string&& note) noexcept {
  WorksheetState.rowSeparator = std::move(stored.rowSep);
  WorksheetState.colSeparator = std::move(stored.colSep);
  WorksheetState.usedRows = stored.layout.rows;
  WorksheetState.usedCols = stored.layout.cols;
  if (decimal != '\0') WorksheetState.clipboardDecimal = decimal;
  WorksheetState.fieldQuote = quote;
  WorksheetState.pasteNote = std::move(note);
}

// Whether a fault of the rules reader is one of the layout scan's own: its message, when the
// scan refused the text too, is the one the user has always heard.
bool IsSizeFault(RulesFault fault) {
  switch (fault) {
    case RulesFault::kNoNumbers:
    case RulesFault::kOneNumber:
    case RulesFault::kOneRow:
    case RulesFault::kTooFewColumns:
    case RulesFault::kTooManyColumns:
    case RulesFault::kTooManyRows:
    case RulesFault::kUnsplit:
      return true;
    default:
      return false;
  }
}

// Fills the worksheet with the block the rules reader read: room first, then the clearing,
// the header of a title line, the cells and the layout.
void FillRead(TStringGrid& grid, RulesReading&& read) {
  grid.ReserveRowText(0, static_cast<std::size_t>(grid.ColCount()) * kLabelRoom);
  for (std::uint32_t r = 0; r < read.rows; ++r) {
    std::size_t bytes = read.cols;
    for (std::uint32_t c = 0; c < read.cols; ++c) bytes += read.cells[r * read.cols + c].size();
    grid.ReserveRowText(static_cast<int>(r) + 1, bytes);
  }
  StoredLayout stored{
      {read.rows, read.cols, {}, {}}, std::move(read.rowSep), std::move(read.colSep)};
  std::string note = EmptyFieldsNote(read);
  ClearWorksheetAround(grid, read.rows, read.cols);
  if (!read.labels.empty()) WriteHeader(grid, TextHeader{read.labels, {}, {}, 0});
  for (std::uint32_t r = 0; r < read.rows; ++r) {
    for (std::uint32_t c = 0; c < read.cols; ++c) {
      grid.SetText(static_cast<int>(r) + 1, static_cast<int>(c) + 1,
                   read.cells[std::size_t{r} * read.cols + c]);
    }
  }
  StoreLayout(std::move(stored), read.decimal, read.quote, std::move(note));
  grid.RequestShowAt(1, 1);
}

// The text the layout scan refused (refusal its message) or did not find in its layout: the
// rules reader's block, or its refusal.
void PasteByRules(TStringGrid& grid, std::string_view text, const std::string& refusal,
                  const TextSource& source) {
  const std::uint32_t rowCapacity = WorksheetState.rowCapacity;
  const std::uint32_t colCapacity = WorksheetState.colCapacity;
  RulesReading read = ReadByRules(text, rowCapacity, colCapacity);
  if (read.fault == RulesFault::kNone) {
    FillRead(grid, std::move(read));
    return;
  }
  if (IsSizeFault(read.fault) && !refusal.empty()) {
    Fail(refusal);
  } else {
    Fail(RulesText(read, source, rowCapacity, colCapacity));
  }
}

}  // namespace

void PasteFromClipboard(TStringGrid& grid) {
  PasteFromClipboard(grid, WorkerPool::Shared());
}

void PasteFromClipboard(TStringGrid& grid, WorkerPool& pool) {
  TClipboard& clipboard = *Clipboard();
  const ClipboardOpen open(clipboard);
  const TextSource source{clipboard.IsInput() ? TextSource::kInput : TextSource::kClipboard, {}};
  if (clipboard.FormatCount() <= 0) {
    Fail(LayoutText(LayoutMessage::kEmpty, source));
    return;
  }
  if (!clipboard.HasFormat(CF_TEXT)) {
    Fail(LayoutText(LayoutMessage::kNotText, source));
    return;
  }
  // Read where the clipboard holds it: it stays open, and nothing below changes it.
  PasteText(grid, clipboard.TextView(), source, pool);
}

void PasteText(TStringGrid& grid, std::string_view clipboardText, const TextSource& source,
               WorkerPool& pool) {
  const PasteBlock block = FindBlock(clipboardText);
  const std::string_view text = block.text;
  PasteLayout layout;
  if (const std::string refusal = LearnLayout(text, block.firstRow, layout, source);
      !refusal.empty()) {
    PasteByRules(grid, clipboardText, refusal, source);
    return;
  }
  const std::size_t cells = std::size_t{layout.rows} * layout.cols;
  const FoundNumbers numbers =
      FindNumbers(text, cells, pool, PartsFor(pool, text.size(), kMinBytesPerScanPart));
  // Every number of the text goes into the block, and nothing else stands between them, or the
  // rules reader reads the text: a number left over would be lost without a word, and a text
  // between numbers that is no separator would be taken for one.
  if (numbers.Count() != cells) {
    PasteByRules(grid, clipboardText, LayoutText(LayoutMessage::kNotRectangular, source), source);
    return;
  }
  if (!FitsLayout(text, numbers, layout.cols, layout.colSep, layout.rowSep, pool,
                  PartsFor(pool, cells, kMinCellsPerPart))) {
    PasteByRules(grid, clipboardText, {}, source);
    return;
  }
  // What needs memory comes first; nothing can fail from here on, so the old worksheet goes
  // only then.
  StoredLayout stored{layout, std::string(layout.rowSep), std::string(layout.colSep)};
  std::optional<TStringGrid::RowsRoom> room =
      ReserveCells(grid, numbers, layout.rows, layout.cols, pool);
  // The block's cells are all written below, so clearing passes over them.
  ClearWorksheetAround(grid, layout.rows, layout.cols);
  if (room) grid.UseRowsTextForFill(std::move(*room));
  if (block.header) WriteHeader(grid, *block.header);
  FillCells(grid, text, numbers, layout.rows, layout.cols, room.has_value(), pool);
  StoreLayout(std::move(stored), numbers.Decimal(), '\0', {});
  grid.RequestShowAt(1, 1);
}
