// The one way a cell text becomes a number.
#pragma once

#include <cstdint>
#include <string_view>

#include "Preobrazovaniechisel/ParseNumber.h"

// ParseNumber over the whole zero-terminated text (null counts as length 0).
int ParseCellNumber(double& value, const char* text, bool showErrors);

// ParseCellNumber(value, the cell's zero-terminated text, false) for a cell's text as the grid
// holds it, without measuring it first: an empty text is an empty cell (not a number), never
// the null text that is zero.
inline int ParseCellText(double& value, std::string_view text) {
  const int code = ParseNumber(value, text.empty() ? "" : text.data(),
                               static_cast<std::uint32_t>(text.size()), false);
  if (code != kParseNotANumber) return code;
  // The zero-terminated text ends at a NUL, which no number contains: only a text with one can
  // read otherwise so.
  const std::size_t nul = text.find('\0');
  if (nul == std::string_view::npos) return code;
  return ParseNumber(value, text.data(), static_cast<std::uint32_t>(nul), false);
}
