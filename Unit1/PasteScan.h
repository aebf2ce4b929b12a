// The scans of the paste over the clipboard text: the numbers in it, the separators between
// them, the first row and the row count. Texts of any length; no byte beyond the text is read,
// and every scan takes time linear in the bytes it passes over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "Preobrazovaniechisel/NumberSyntax.h"

// A number found in the text: the offset of its first byte and its length.
struct NumberSpan {
  std::size_t start = 0;
  std::size_t length = 0;
  std::size_t End() const { return start + length; }
};

// The longest range the token scan takes at once: its byte counts are 32-bit.
inline constexpr std::size_t kScanWindow = UINT32_MAX;

// The first number token of text[from, end), as FindNumberToken finds it. A longer rest than
// window is scanned in pieces, each cut just after a byte that no token can span, so the result
// is that of one scan of the whole rest; only a run of number characters longer than window
// (no number anyway) is passed over.
// Examples: ("ab 12 c", 0) -> {3, 2}; ("ab 12 c", 4) -> {4, 1}; ("1,2,3", 0) -> none.
std::optional<NumberSpan> FindNumberFrom(std::string_view text, std::size_t from,
                                         std::size_t window = kScanWindow);

// The bytes from from on that FindNumberFrom hands the token scan at once: the whole rest when
// it fits the window, else up to the last byte in the window that no token holds or spans; 0
// when the window has none (from then starts a run of number characters longer than window).
std::size_t TokenPieceLength(std::string_view text, std::size_t from, std::size_t window);

// Past the run of number characters that starts at from: where FindNumberFrom goes on after a
// window without a cut point.
std::size_t PastNumberRun(std::string_view text, std::size_t from);

// found(number) for the numbers of text from from on, in reading order, until it returns
// false: the numbers that FindNumberFrom finds one after the other, each from the end of the
// one before, in one scan that takes each piece of the window once instead of once a number.
template <class Found>
void ForEachNumberFrom(std::string_view text, std::size_t from, Found&& found,
                       std::size_t window = kScanWindow) {
  while (from < text.size()) {
    const std::size_t piece = TokenPieceLength(text, from, window);
    if (piece == 0) {
      from = PastNumberRun(text, from);
      continue;
    }
    // The piece ends where no token goes on across, so a scan of what is left of it finds what
    // a scan from the same byte over a longer piece finds.
    constexpr std::uint32_t kTokensAtOnce = 256;
    NumberToken tokens[kTokensAtOnce];
    std::size_t done = 0;  // of the piece
    while (done < piece) {
      std::uint32_t next = 0;
      const std::uint32_t count = FindNumberTokens(tokens, kTokensAtOnce, text.data() + from + done,
                                                   static_cast<std::uint32_t>(piece - done), next);
      for (std::uint32_t i = 0; i < count; ++i) {
        if (!found(NumberSpan{from + done + tokens[i].start, tokens[i].length})) return;
      }
      done += next;
    }
    from += piece;
  }
}

// The separator between a number that ends at from and the next number: the bytes in between,
// less the '+' characters directly before the next number when that one is two or more bytes
// long. Examples: "1\t+25" -> "\t"; "1\t+2" -> "\t+"; "1++23" -> "" (empty: no separator).
std::string_view SeparatorBefore(std::string_view text, std::size_t from, NumberSpan next);

enum class FirstRowFault {
  kNone,
  kNoNumber,        // the text holds no number
  kOneNumber,       // only one
  kEmptyColumnSep,  // the first separator is empty
  kOneRow,          // the numbers end inside the first row
  kEmptyRowSep,     // a later separator of the first row is empty
};

// The first row: the numbers up to the first separator that differs from the first one.
struct FirstRow {
  FirstRowFault fault = FirstRowFault::kNone;
  std::uint64_t cols = 0;   // numbers in the first row
  std::string_view colSep;  // views into the scanned text
  std::string_view rowSep;
  std::size_t secondRowStart = 0;  // the first number of the second row
};

// Reads the first row. Example: "2\t1\t5\r\n1\t-1,5\t0,5\r\n" -> cols 3, colSep "\t",
// rowSep "\r\n", secondRowStart 7. On a fault the fields after it are not meaningful, except
// for kOneRow, which keeps cols and colSep of the one row: "1 2 3\n" -> kOneRow, cols 3, " ".
FirstRow ScanFirstRow(std::string_view text);

// Occurrences of pattern (not empty) wholly inside text[from, end), leftmost first and without
// overlaps, counted up to limit; lastEnd is the end of the last one counted (from when none).
// Found with FindSubstring over pieces of at most window bytes, so linear time and constant
// memory whatever the pattern; a pattern longer than window is not found.
struct PatternCount {
  std::uint64_t count = 0;
  std::size_t lastEnd = 0;
};
PatternCount CountOccurrences(std::string_view text, std::size_t from, std::string_view pattern,
                              std::uint64_t limit, std::size_t window = kScanWindow);

// The rows of the block: 1 for the rowSep that ends the first row, 1 for each rowSep found from
// secondRowStart + its length on, and 1 for a last row that holds a number but no rowSep after
// it. Stops once the count exceeds limit (the result is then limit + 1).
// Examples: "1 2 3\n4 5 6\n" -> 2; "1 2 3\n4 5 6\n7 8 9" -> 3; "1 2 3\n4 5 6\nEnd" -> 2;
// "1\t2\t3\r\n4\r\n5\t6\t7\r\n" -> 2 (the CR LF right after the 4 is not searched).
std::uint64_t CountRows(std::string_view text, const FirstRow& row, std::uint64_t limit);

// The first count numbers of the text in reading order (FindNumberFrom from the end of the one
// before), kept only as the offset of every perRow-th one: a scan from there finds the
// following ones again, so a block's rows can be read apart. found is how many there are (at
// most count); decimal the first ',' of the first number that has a ',' or a '.', else its
// first '.', else 0; end the offset just after the last number found (0 when none).
// Example: ("1 2 3\n4,5 6 7\n", 6, 3) -> rowStarts {0, 6}, found 6, decimal ',', end 13.
struct NumberRows {
  std::vector<std::size_t> rowStarts;
  std::size_t found = 0;
  char decimal = '\0';
  std::size_t end = 0;
};
NumberRows FindNumberRows(std::string_view text, std::size_t count, std::size_t perRow);

// The first offset from at on where a scan may start and find the numbers a scan of the whole
// text finds there: the text's end, or just after a byte that no number holds or spans.
// Examples: ("12 34", 1) -> 3; ("12 34", 3) -> 3; ("1e+5 6", 2) -> 5.
std::size_t ScanBoundaryFrom(std::string_view text, std::size_t at);
