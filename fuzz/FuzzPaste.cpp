// The paste handler on the in-memory clipboard: either one message of the paste's own, with the
// worksheet unchanged, or a filled rectangle whose cells are number texts.
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "Preobrazovaniechisel/NumberSyntax.h"
#include "Unit1/Paste.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Cp1251.h"

namespace {

// A small grid keeps each run fast: 8 data rows, 9 data columns.
TStringGrid& Grid() {
  // Built once, on the first call, and kept for the whole process, so what one run pastes is still
  // in the cells when the next begins.
  static TStringGrid* grid = [] {
    auto* created = new TStringGrid(nullptr);
    created->SetRowCount(9);
    created->SetColCount(10);
    PrepareWorksheet(*created);
    return created;
  }();
  return *grid;
}

// A refusal counts as the paste's own if it equals one of the fixed messages or begins with the
// line-of-text prefix, whose tail varies. The set and the prefix are converted to the inner
// encoding once, since the box texts are held in it.
bool IsPasteMessage(const std::string& text) {
  static const std::set<std::string> messages = [] {
    std::set<std::string> known;
    for (const char* utf8 :
         {"Буфер обмена ничего не содержит", "Формат буфера обмена должен быть текстовый",
          "Буфер обмена не содержит чисел", "Буфер обмена содержит только одно число",
          "Буфер обмена содержит непонятный разделитель столбцов",
          "Буфер обмена содержит только одну строку чисел",
          "Буфер обмена содержит непонятный разделитель строк",
          "Буфер обмена должен содержать не менее 3 столбцов",
          "Буфер обмена должен содержать не более 9 столбцов",
          "Буфер обмена должен содержать не менее 2 строк",
          "Буфер обмена должен содержать не более 8 строк",
          "Буфер обмена содержит непрямоугольную матрицу"}) {
      known.insert(cp1251::FromUtf8Text(utf8));
    }
    return known;
  }();
  // The refusals that name a line of the text, or its commas.
  static const std::string place = cp1251::FromUtf8Text("Буфер обмена, строка текста ");
  return messages.count(text) != 0 || text.compare(0, place.size(), place) == 0;
}

// Copies row 0 and column 0 too, so a refused paste that touched only the headers also shows as a
// change.
std::vector<std::string> Cells(const TStringGrid& grid) {
  std::vector<std::string> cells;
  for (int r = 0; r < grid.RowCount(); ++r) {
    for (int c = 0; c < grid.ColCount(); ++c) cells.push_back(grid.At(r, c));
  }
  return cells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto& platform = fuzz::Platform();
  TStringGrid& grid = Grid();
  grid.At(1, 1) = "7";  // something a failed paste must keep
  const std::vector<std::string> before = Cells(grid);
  // A reference, so after the paste it reads the new state; the three separators have to be copied
  // beforehand to be compared.
  const WorksheetFields& state = WorksheetState;
  const std::string rowSeparator = state.rowSeparator, colSeparator = state.colSeparator;
  const char decimal = state.clipboardDecimal;

  platform.clipboard.SetBytes(std::string(reinterpret_cast<const char*>(data), size));
  // Boxes pile up across runs; without this an earlier refusal would be taken for this one's.
  platform.messageBox.boxes.clear();
  PasteFromClipboard(grid);
  // The clipboard must be closed again whether the paste was refused or not, so this stands before
  // the two outcomes part.
  if (platform.clipboard.openCount != 0) std::abort();

  if (!platform.messageBox.boxes.empty()) {
    if (platform.messageBox.boxes.size() != 1) std::abort();
    if (!IsPasteMessage(platform.messageBox.boxes[0].text)) std::abort();
    if (Cells(grid) != before || state.rowSeparator != rowSeparator ||
        state.colSeparator != colSeparator || state.clipboardDecimal != decimal) {
      std::abort();
    }
    return 0;
  }
  // The same limits as in the refusals: 2 to 8 rows, 3 to 9 columns. Checked first, they also keep
  // the loops below inside the grid.
  if (state.usedRows < 2 || state.usedCols < 3 || state.usedRows > 8 || state.usedCols > 9) {
    std::abort();
  }
  // Data starts at row 1 and column 1, after the headers, hence the inclusive upper bounds.
  for (std::uint32_t r = 1; r <= state.usedRows; ++r) {
    for (std::uint32_t c = 1; c <= state.usedCols; ++c) {
      const std::string& cell = grid.At(static_cast<int>(r), static_cast<int>(c));
      if (!IsNumberText(cell.data(), static_cast<std::uint32_t>(cell.size()))) std::abort();
    }
  }
  return 0;
}
