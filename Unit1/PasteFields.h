// The pieces of a pasted text that the rules reader works on: its lines, the fields of a line
// and what one field holds. Views into the text; nothing is copied but a field's cell text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A line of the text without its line break (LF, CR LF or CR), numbered from 1.
struct TextLine {
  std::string_view text;
  std::string_view lineBreak;  // empty for a last line without one
  std::uint32_t number = 0;
};
// Once a line with a digit has come, at most limit more lines that are not blank are taken:
// a block of more rows is refused anyway. Examples: "1 2\r\n3\n" -> {"1 2", "\r\n", 1},
// {"3", "\n", 2}; "" -> none; "a\n\n" -> "a", "".
std::vector<TextLine> SplitLines(std::string_view text, std::size_t limit = SIZE_MAX);

// Only spaces and tabs, or nothing.
bool IsBlankText(std::string_view text);
bool HasDigit(std::string_view text);
// A letter of either alphabet: ASCII, or Cyrillic in Windows-1251.
bool IsLetter(char byte);
// Whether the text's last character is such a letter (a foreign character's escape is none).
bool EndsWithLetter(std::string_view text);
// Whether it is a dash the fields read as a minus or refuse: U+2010, U+2012 to U+2015.
bool EndsWithDash(std::string_view text);

// How a line falls into fields: at every run of spaces and tabs, or at each delimiter (a tab,
// ';', ',' or another text) with the spaces around a field trimmed.
struct FieldSplit {
  bool blank = true;
  std::string_view delimiter;  // when not blank
};

// A field of a line: its text (quotes and the spaces around it taken off) and where it lies.
struct LineField {
  std::string_view text;
  std::size_t start = 0;  // in the line, of the text before the quotes were taken off
  std::size_t end = 0;
  bool quoted = false;
};
// At most limit + 1 fields are taken. Examples, blank: "  1 2\t3 " -> "1", "2", "3"; delimiter
// ";": "1; \"2\";;" -> "1", "2" quoted, "", "".
std::vector<LineField> SplitFields(std::string_view line, const FieldSplit& split,
                                   std::size_t limit = SIZE_MAX);
// How many fields SplitFields would give without a limit.
std::size_t CountFields(std::string_view line, const FieldSplit& split);

// What a field reads as.
enum class FieldKind {
  kNumber,         // cell holds the number's text
  kEmpty,          // nothing in it
  kJunk,           // no digit at all: fragment is the field
  kBefore,         // a number with fragment before it
  kAfter,          // a number with fragment after it
  kDash,           // a dash that is "no value" (U+2012, U+2014, U+2015): fragment is the dash
  kLabel,          // letters glued to digits: a label such as "eq1"
  kGroups,         // "1,234,567": digit groups or several numbers, cell holds the joined digits
  kNoNumber,       // digits, but no number: "1-2", "1.2.3"
  kLoneSign,       // "+" or "-" with nothing after it
  kNoDigitBefore,  // ".5"
  kNoDigitAfter,   // "5."
};
struct FieldReading {
  FieldKind kind = FieldKind::kEmpty;
  std::string cell;           // the cell text of a number: its sign as '-', no '+', no groups
  std::string_view fragment;  // what is named in a refusal
};
// Examples: "+25" -> "25"; "\x96" "6" (en dash) -> "-6"; "1\xA0" "234,5" -> "1234,5";
// "1,234.5" -> "1234.5"; "1,234" -> "1,234"; "(6" -> kBefore "("; "6%" -> kAfter "%";
// "abc" -> kJunk; "eq1" -> kLabel; "\x97" -> kDash; "1,234,567" -> kGroups "1234567".
FieldReading ReadField(std::string_view field);

// Where the next number of a line stands from from on, with the signs and digit groups the
// fields read: [start, end), or start == npos.
struct Candidate {
  std::size_t start = std::string_view::npos;
  std::size_t end = std::string_view::npos;
};
Candidate NextCandidate(std::string_view line, std::size_t from);

// A fragment as a message shows it: at most a few characters, a character Windows-1251 lacks
// written as U+XXXX.
std::string ShownFragment(std::string_view fragment);
