// The labels of the header row, "X" and a variable's number, read back: by the paste, from a
// text that Copy wrote with its header first, and by Solve, which starts from the order the
// header shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/StringGrid.h"

// The number of a label: "X" and a positive decimal integer without sign or leading zero;
// 0 when the text is no label. Examples: "X12" -> 12; "X0", "X012", "x1", "X1 ", "X" -> 0.
std::uint32_t LabelNumber(std::string_view text);

// Whether the numbers (each from 1) are 1 to numbers.size() in some order.
bool IsPermutation(const std::vector<std::uint32_t>& numbers);

// The variable (from 0) of each of the header's columns 1 to cols, when their labels are a
// permutation of X1 to Xcols; none otherwise, and then a column's position is its variable.
std::optional<std::vector<std::uint32_t>> HeaderOrder(const TStringGrid& grid, std::uint32_t cols);

// A header as Copy writes it at the very start of a text: at least 3 labels, one and the same
// separator between them and another one after the last, directly followed by a number (the
// '+' characters before a number of two or more bytes belong to it, as between numbers).
// Examples: "X2\tX1\tX3\r\n1\t0\t2\r\n" -> labels {2, 1, 3}, "\t", "\r\n", block at 10;
// "X1 X2\n1 2\n", "X1 X2 X3 1 2 3" (one separator only), "Titles X1 X2 X3\n..." -> none.
struct TextHeader {
  std::vector<std::uint32_t> labels;
  std::string_view labelSep;  // views into the scanned text
  std::string_view endSep;
  std::size_t blockStart = 0;  // the block's first number
};
std::optional<TextHeader> ScanTextHeader(std::string_view text);
