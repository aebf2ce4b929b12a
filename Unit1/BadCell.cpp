/*
 * Parses a cell that failed the silent load a second time, on the caller's thread, and reports the
 * failure with the cell's place on a second line.
 */
#include "Unit1/BadCell.h"

#include <string>
#include <string_view>

#include "Preobrazovaniechisel/ParseNumber.h"
#include "Unit1/ParseCellNumber.h"
#include "Vvodchisel/Vvodchisel.h"
#include "platform/Cp1251.h"
#include "platform/FloatingPoint.h"
#include "platform/ShowError.h"

namespace {
constexpr auto kCell = cp1251::FromUtf8("Ячейка: строка ");
constexpr auto kColumn = cp1251::FromUtf8(", столбец ");
}  // namespace

std::string CellPlaceText(std::uint32_t row, std::uint32_t col) {
  return kCell.str() + IntToText(static_cast<std::int32_t>(row)) + kColumn.str() +
         IntToText(static_cast<std::int32_t>(col));
}

void ReportBadCellAt(const TStringGrid& grid, std::uint32_t row, std::uint32_t col) {
  // Read as the load reads it.
  const std::string_view text = grid.Text(static_cast<int>(row), static_cast<int>(col));
  // Comes before the parse, so the view is asked to show the cell even when an overflow leaves
  // this function early.
  grid.RequestShowAt(static_cast<int>(row), static_cast<int>(col));
  double discarded = 0.0;
  int code = kParseOk;
  try {
    code = ParseCellText(discarded, text);
  } catch (const EOverflow& overflow) {
    throw EOverflow(overflow.Message() + "\n" + CellPlaceText(row, col));
  }
  const char* sentence = ParseErrorText(code);
  // ParseErrorText gives null for kParseOk, so a cell that parses after all brings up no box.
  if (sentence == nullptr) return;
  const std::string message = std::string(sentence) + "\n" + CellPlaceText(row, col);
  ShowError(message.c_str(), ParseErrorCaption());
}
