// What the paste says when it refuses a text, and the note on a block it read with empty
// fields. The window speaks of the clipboard, or of the file it opened; the terminal tool, which
// reads a file in the clipboard's place, of the input text. Windows-1251.
#pragma once

#include <cstdint>
#include <string>

#include "Unit1/PasteRules.h"

struct TextSource {
  enum Kind { kClipboard, kInput, kFile };
  Kind kind = kClipboard;
  std::string file;  // the file's name for kFile, Windows-1251
};

// The layout scan's refusals.
enum class LayoutMessage {
  kEmpty,
  kNotText,
  kNoNumbers,
  kOneNumber,
  kBadColumnSeparator,
  kOneRow,
  kBadRowSeparator,
  kTooFewColumns,
  kTooFewRows,
  kNotRectangular,
};
// Examples: kOneRow -> "Буфер обмена содержит только одну строку чисел"; for the input:
// "Входной текст содержит только одну строку чисел"; for a file: "Файл «a.txt» содержит ...".
std::string LayoutText(LayoutMessage message, const TextSource& source);
// "Буфер обмена должен содержать не более 513 столбцов" (columns) or "... 512 строк".
std::string AtMostText(std::uint32_t capacity, bool columns, const TextSource& source);

// The refusal of the rules reader, naming the place. Examples:
// "Буфер обмена, строка текста 2, поле 3: между числами стоит «(», а разделитель столбцов —
// пробел"; "Во входном тексте, строка 2: 2 числа, а в первой 3"; "В файле «a.txt», строка 2:
// ...". Capacities for the sizes.
std::string RulesText(const RulesReading& reading, const TextSource& source,
                      std::uint32_t rowCapacity, std::uint32_t colCapacity);

// "пустых полей прочитано как 0: 2 (первое: строка 1, столбец 2)"; empty when there were none.
std::string EmptyFieldsNote(const RulesReading& reading);
