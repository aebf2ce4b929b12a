// How a cell too narrow for its number shortens it, once for every window backend: the size
// of the number stays in sight. The integer part and the decimal character are kept whole, as
// many digits after them as fit, an ellipsis, and the exponent with its 'e':
//
//   "3.3333333333333e-021"  ->  "3.3…e-021"  (a middle cut, "3.3…021", would drop the 'e')
//   "-0,00066711140760507"  ->  "-0,00066…"  (and not "-0,…507", which reads as a tenth)
//   "123456789" or "5e-300" ->  "…"           (no digit can go without changing the size)
//
// Numbers sit at the right of their cells, as a column of figures is read. Any other text is
// the backends' own: left-aligned and cut in the middle.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace platform {

// Where a number text's parts lie; the positions are meaningful only for a number.
struct NumberParts {
  bool number = false;
  std::size_t point = 0;     // the decimal character ('.' or ','); the exponent's place if none
  std::size_t exponent = 0;  // the 'e' or 'E'; the text's size if none
};

// A sign, digits with at most one decimal character among them (a digit at least), and an
// exponent: 'e' or 'E', a sign, digits. Characters are compared as ASCII, so any character
// type whose numbers are ASCII (Windows-1251 bytes, UTF-16) reads the same.
template <class Char>
NumberParts PartsOfNumber(std::basic_string_view<Char> text) {
  const auto digit = [](Char ch) { return ch >= Char('0') && ch <= Char('9'); };
  const auto sign = [](Char ch) { return ch == Char('-') || ch == Char('+'); };
  NumberParts parts;
  std::size_t at = 0;
  const std::size_t size = text.size();
  if (at < size && sign(text[at])) ++at;
  std::size_t digits = 0;
  for (; at < size && digit(text[at]); ++at) ++digits;
  parts.point = at;
  if (at < size && (text[at] == Char('.') || text[at] == Char(','))) {
    for (++at; at < size && digit(text[at]); ++at) ++digits;
  }
  parts.exponent = at;
  if (digits == 0) return parts;
  if (at < size && (text[at] == Char('e') || text[at] == Char('E'))) {
    if (++at < size && sign(text[at])) ++at;
    std::size_t exponentDigits = 0;
    for (; at < size && digit(text[at]); ++at) ++exponentDigits;
    if (exponentDigits == 0) return parts;
  } else if (parts.point == parts.exponent) {
    parts.point = parts.exponent = size;
  }
  parts.number = at == size;
  return parts;
}

// What a shortened number keeps: text[0, head), an ellipsis, text[tail, size).
struct KeptParts {
  std::size_t head = 0;
  std::size_t tail = 0;
  bool operator==(const KeptParts&) const = default;
};

// The most of a number (parts of a text of size characters, that does not fit whole) that
// fits, as fits(kept) says of the shortened text; when not even the decimal character fits
// with the rest, or no digit comes after it, just the ellipsis ({0, size}).
KeptParts ShortenNumber(const NumberParts& parts, std::size_t size,
                        const std::function<bool(KeptParts)>& fits);

}  // namespace platform
