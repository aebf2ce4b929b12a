/*
 * Words the refusals of a pasted text and the note on fields read as 0, as Russian sentences in
 * Windows-1251. A fault of the whole text becomes a sentence that begins with the text's holder,
 * while a fault at one spot becomes a place, a colon and a detail. RulesText picks between the two
 * and borrows the whole-text sentences from LayoutText, so a refusal that both readers can give
 * has the same wording. Nothing is kept between calls: each text is built from its arguments
 * alone.
 */
#include "Unit1/PasteMessages.h"

#include "Vvodchisel/Vvodchisel.h"
#include "platform/Cp1251.h"

namespace {

// For literals only: they are UTF-8, while fragments, separators and file names are already
// Windows-1251 and are joined on unconverted.
std::string Cp(const char* utf8) {
  return cp1251::FromUtf8Text(utf8);
}

// The cast to a signed type means n has to stay within the int32_t range to print as itself.
std::string Number(std::uint32_t n) {
  return IntToText(static_cast<std::int32_t>(n));
}

// "1 число", "2 числа", "5 чисел".
std::string Numbers(std::uint32_t n) {
  // The last digit picks the word, except that 11 to 14 take the plural whatever it is: 21 gives
  // "21 число", but 112 has tens 12 and gives "112 чисел". 0 keeps the default, "0 чисел".
  const std::uint32_t tens = n % 100, ones = n % 10;
  const char* word = "чисел";
  if (tens < 11 || tens > 14) {
    if (ones == 1) word = "число";
    if (ones >= 2 && ones <= 4) word = "числа";
  }
  return Number(n) + " " + Cp(word);
}

std::string Quoted(const std::string& fragment) {
  return Cp("«") + fragment + Cp("»");
}

// An empty separator stands for splitting at blanks. It and a tab are named in words, since
// nothing would be visible between the quotes.
std::string SeparatorWords(const std::string& separator) {
  if (separator.empty()) return Cp("пробел");
  if (separator == "\t") return Cp("табуляция");
  return Quoted(separator);
}

// The place: "Буфер обмена, строка текста 2, поле 3" or "Во входном тексте, строка 2".
std::string Place(const RulesReading& reading, const TextSource& source) {
  std::string place;
  switch (source.kind) {
    case TextSource::kInput:
      place = Cp("Во входном тексте, строка ");
      break;
    case TextSource::kFile:
      place = Cp("В файле ") + Quoted(source.file) + Cp(", строка ");
      break;
    case TextSource::kClipboard:
      place = Cp("Буфер обмена, строка текста ");
      break;
  }
  place += Number(reading.line);
  // Fields count from 1, so 0 means the fault belongs to the line as a whole and only the line is
  // named.
  if (reading.field != 0) place += Cp(", поле ") + Number(reading.field);
  return place + ": ";
}

std::string FieldDetail(const RulesReading& r) {
  const std::string what = Quoted(r.fragment);
  switch (r.fault) {
    case RulesFault::kBetween:
      return Cp("между числами стоит ") + what + Cp(", а разделитель столбцов — ") +
             SeparatorWords(r.separator);
    case RulesFault::kBefore:
      return Cp("перед числом стоит ") + what;
    case RulesFault::kAfter:
      return Cp("после числа стоит ") + what;
    case RulesFault::kDash:
      return Cp("стоит прочерк ") + what + Cp(": это не число и не минус");
    case RulesFault::kLabel:
      return what + Cp(" — подпись строки, а не число: столбец подписей не читается");
    // The fragment can be read in two ways, so both are spelled out: other is the single number it
    // gives when its commas are taken as digit grouping.
    case RulesFault::kGroups:
      return what + Cp(" читается и как ") + r.other +
             Cp(" с запятыми между разрядами, и как числа через запятую");
    case RulesFault::kNoDigitBefore:
      return Cp("в ") + what + Cp(" нет цифры перед десятичным знаком");
    case RulesFault::kNoDigitAfter:
      return Cp("в ") + what + Cp(" нет цифры после десятичного знака");
    case RulesFault::kEmptyField:
      return Cp("пустое поле, а разделитель столбцов — ") + SeparatorWords(r.separator);
    // Any fault without wording of its own ends here, so a newly added one is reported as "не
    // число" until it gets a case.
    default:
      return what + Cp(" — не число");
  }
}

// Takes the faults of a line or of the header and leaves the rest to FieldDetail. The meaning of
// count changes with the fault: the numbers in this line for kRagged, the columns there are for
// kLabelOutside, the missing label's own number for kLabelMissing, where 3 gives "X3".
std::string LineDetail(const RulesReading& r) {
  switch (r.fault) {
    case RulesFault::kRagged:
      return Numbers(r.count) + Cp(", а в первой ") + Number(r.firstCount);
    case RulesFault::kComma:
      return Cp("запятая здесь и десятичный знак, и разделитель");
    case RulesFault::kBlankLine:
      return Cp("пустая строка внутри блока");
    case RulesFault::kLabelRepeated:
      return Cp("в заголовке ") + Quoted(r.fragment) + Cp(" повторяется");
    case RulesFault::kLabelOutside:
      return Cp("в заголовке ") + Quoted(r.fragment) + Cp(", а столбцов ") + Number(r.count);
    case RulesFault::kLabelMissing:
      return Cp("в заголовке нет X") + Number(r.count);
    default:
      return FieldDetail(r);
  }
}

// Who holds the text, as a sentence begins: "Буфер обмена", "Входной текст", "Файл «a.txt»".
std::string Subject(const TextSource& source) {
  switch (source.kind) {
    case TextSource::kInput:
      return Cp("Входной текст");
    case TextSource::kFile:
      return Cp("Файл ") + Quoted(source.file);
    case TextSource::kClipboard:
      // Leaves the switch for the return below, which also gives a result for a value outside the
      // enum.
      break;
  }
  return Cp("Буфер обмена");
}

}  // namespace

std::string LayoutText(LayoutMessage message, const TextSource& source) {
  const std::string subject = Subject(source);
  switch (message) {
    case LayoutMessage::kEmpty:
      return subject + Cp(" ничего не содержит");
    case LayoutMessage::kNotText:
      // The one message without the subject: it names the clipboard whatever the source is.
      return Cp("Формат буфера обмена должен быть текстовый");
    case LayoutMessage::kNoNumbers:
      return subject + Cp(" не содержит чисел");
    case LayoutMessage::kOneNumber:
      return subject + Cp(" содержит только одно число");
    case LayoutMessage::kBadColumnSeparator:
      return subject + Cp(" содержит непонятный разделитель столбцов");
    case LayoutMessage::kOneRow:
      return subject + Cp(" содержит только одну строку чисел");
    case LayoutMessage::kBadRowSeparator:
      return subject + Cp(" содержит непонятный разделитель строк");
    case LayoutMessage::kTooFewColumns:
      return subject + Cp(" должен содержать не менее 3 столбцов");
    case LayoutMessage::kTooFewRows:
      return subject + Cp(" должен содержать не менее 2 строк");
    case LayoutMessage::kNotRectangular:
      return subject + Cp(" содержит непрямоугольную матрицу");
  }
  return {};
}

std::string AtMostText(std::uint32_t capacity, bool columns, const TextSource& source) {
  return Subject(source) + Cp(" должен содержать не более ") + Number(capacity) +
         Cp(columns ? " столбцов" : " строк");
}

std::string RulesText(const RulesReading& reading, const TextSource& source,
                      std::uint32_t rowCapacity, std::uint32_t colCapacity) {
  switch (reading.fault) {
    case RulesFault::kNone:
      return {};
    case RulesFault::kNoNumbers:
      return LayoutText(LayoutMessage::kNoNumbers, source);
    case RulesFault::kOneNumber:
      return LayoutText(LayoutMessage::kOneNumber, source);
    case RulesFault::kOneRow:
      return LayoutText(LayoutMessage::kOneRow, source);
    case RulesFault::kTooFewColumns:
      return LayoutText(LayoutMessage::kTooFewColumns, source);
    case RulesFault::kTooManyColumns:
      return AtMostText(colCapacity, true, source);
    case RulesFault::kTooManyRows:
      return AtMostText(rowCapacity, false, source);
    case RulesFault::kUnsplit:
      return LayoutText(LayoutMessage::kBadColumnSeparator, source);
    // Only these faults get a place in front. A new fault that concerns the whole text needs a
    // case above, or it would be reported with a line number.
    default:
      return Place(reading, source) + LineDetail(reading);
  }
}

// An addition to a successful reading, not a refusal. The row and column are printed as stored, so
// they must already count from 1; the total stands after a colon, where no noun has to agree with
// it.
std::string EmptyFieldsNote(const RulesReading& reading) {
  if (reading.emptyFields == 0) return {};
  return Cp("пустых полей прочитано как 0: ") + Number(reading.emptyFields) +
         Cp(" (первое: строка ") + Number(reading.emptyRow) + Cp(", столбец ") +
         Number(reading.emptyCol) + ")";
}
