// The reader of texts that the layout scan does not read as they stand: lines of fields, where
// a dash before digits is a minus, a '+' before them is dropped, digit groups are joined, a
// title line may set the column order, empty fields of a delimited block are 0 and blank
// lines at the end are no rows. It reads the block the user meant, or says where it cannot.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Why a text is refused; the message names the place (line, field) and what stands there.
enum class RulesFault {
  kNone,
  kNoNumbers,  // the shapes of the layout scan's own messages
  kOneNumber,
  kOneRow,
  kTooFewColumns,
  kTooManyColumns,
  kTooManyRows,
  kUnsplit,        // numbers without anything between them: the layout scan's message stands
  kBetween,        // fragment between two numbers, which is not the column separator
  kBefore,         // fragment before the row's first number
  kAfter,          // fragment after the row's last number
  kDash,           // a dash that is "no value"
  kLabel,          // a row label ("eq1")
  kGroups,         // "1,234,567": groups or several numbers
  kNoNumber,       // digits that are no number ("1-2")
  kNoDigitBefore,  // ".5"
  kNoDigitAfter,   // "5."
  kEmptyField,     // an empty field where a separator is no single delimiter
  kRagged,         // a row with another count of numbers than the first
  kComma,          // ',' is both the decimal character and the separator
  kBlankLine,      // a blank line inside the block
  kLabelRepeated,  // title line: an X label twice
  kLabelOutside,   // an X label beyond the columns
  kLabelMissing,   // an X label that is not there (fragment: the label's number)
};

struct RulesReading {
  RulesFault fault = RulesFault::kNone;
  // The place of a fault: line from 1, field from 1 (0: the line as a whole).
  std::uint32_t line = 0;
  std::uint32_t field = 0;
  std::string fragment;          // as the message shows it
  std::string separator;         // the column separator, empty for blanks
  std::string other;             // kGroups: the digits joined
  std::uint32_t count = 0;       // kRagged: numbers in the row; kLabelMissing: the label;
                                 // kLabelOutside: the columns
  std::uint32_t firstCount = 0;  // kRagged: numbers in the first row

  // The block read: cells row by row, the separators Copy writes back, the decimal character
  // of the first number with one (0 when none), the quote around every field (0 when none).
  std::uint32_t rows = 0;
  std::uint32_t cols = 0;
  std::vector<std::string> cells;
  std::vector<std::uint32_t> labels;  // from a title line with X labels: X of each column
  std::string rowSep;
  std::string colSep;
  char decimal = '\0';
  char quote = '\0';
  // Empty fields read as 0: how many, and the first one's row and column in the block.
  std::uint32_t emptyFields = 0;
  std::uint32_t emptyRow = 0;
  std::uint32_t emptyCol = 0;
};

// Reads the text, up to rowCapacity rows of colCapacity columns.
RulesReading ReadByRules(std::string_view text, std::uint32_t rowCapacity,
                         std::uint32_t colCapacity);
