/*
 * Explains to the user why one grid cell could not be read as a number. The cell's text is parsed
 * a second time just for its result code; that code selects the parser's sentence, the text itself
 * may add a hint, and the cell's position ends the message. An overflow takes another way out, as
 * an exception carrying the same position.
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
constexpr auto kEmpty = cp1251::FromUtf8("Ячейка пуста.");
constexpr auto kPlus = cp1251::FromUtf8("Перед цифрами стоит «+»: число пишут без него.");
constexpr auto kLoneMinus = cp1251::FromUtf8("Знак «-» без цифр.");
constexpr auto kNoDigitBefore = cp1251::FromUtf8("Перед десятичным знаком нет цифры.");
constexpr auto kNoDigitAfter = cp1251::FromUtf8("После десятичного знака нет цифры.");

bool IsDigit(char byte) {
  return byte >= '0' && byte <= '9';
}

bool IsDecimal(char byte) {
  return byte == ',' || byte == '.';
}

// What a text that is no number holds instead, when it is one of the near misses: a line for
// the message, or empty.
std::string_view NearMiss(std::string_view text) {
  // The empty text has to leave first, because the tests below read text[0].
  if (text.empty()) return kEmpty.view();
  if (text == "-") return kLoneMinus.view();
  if (text.size() >= 2 && text[0] == '+' && IsDigit(text[1])) return kPlus.view();
  // One leading minus is skipped, so "-,5" is tested from index 1, where ',' followed by '5' gives
  // the missing digit before; the size test keeps both reads inside the text.
  const std::size_t sign = text[0] == '-' ? 1 : 0;
  if (text.size() > sign + 1 && IsDecimal(text[sign]) && IsDigit(text[sign + 1])) {
    return kNoDigitBefore.view();
  }
  if (text.size() >= 2 && IsDecimal(text.back()) && IsDigit(text[text.size() - 2])) {
    return kNoDigitAfter.view();
  }
  return {};
}
}  // namespace

std::string CellPlaceText(std::uint32_t row, std::uint32_t col) {
  return kCell.str() + IntToText(static_cast<std::int32_t>(row)) + kColumn.str() +
         IntToText(static_cast<std::int32_t>(col));
}

void ReportBadCellAt(const TStringGrid& grid, std::uint32_t row, std::uint32_t col) {
  // Read as the load reads it.
  const std::string_view text = grid.Text(static_cast<int>(row), static_cast<int>(col));
  // Asked for before the parse, so that the request is made even when an overflow leaves the
  // function below.
  grid.RequestShowAt(static_cast<int>(row), static_cast<int>(col));
  double discarded = 0.0;
  int code = kParseOk;
  try {
    code = ParseCellText(discarded, text);
  } catch (const EOverflow& overflow) {
    throw EOverflow(overflow.Message() + "\n" + CellPlaceText(row, col));
  }
  const char* sentence = ParseErrorText(code);
  if (sentence == nullptr) return;
  std::string message = std::string(sentence) + "\n";
  if (const std::string_view miss = code == kParseNotANumber ? NearMiss(text) : ""; !miss.empty()) {
    message += std::string(miss) + "\n";
  }
  message += CellPlaceText(row, col);
  ShowError(message.c_str(), ParseErrorCaption());
}
