// The numbers of a paste, found in one scan that keeps where each one lies, so that the cells
// are filled from those places without reading the text again; the scan shared among threads.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Unit1/PasteScan.h"
#include "platform/LargeMemory.h"

class WorkerPool;

// The numbers of a text in reading order, as FindNumberFrom finds them one after the other
// from the text's start, up to one more than the limit the scan was given: a count above it
// says only that the text holds more.
class FoundNumbers {
 public:
  std::size_t Count() const { return count_; }
  // The first ',' of the first number that has a ',' or a '.', else its first '.', else 0.
  char Decimal() const;
  // visit(number) for the numbers [first, first + n) in order; first + n at most Count(), and
  // Count() not above the limit (a scan that found too many keeps only some of them).
  template <class Visit>
  void ForEach(std::size_t first, std::size_t n, Visit&& visit) const;
  NumberSpan At(std::size_t index) const;

 private:
  friend FoundNumbers FindNumbers(std::string_view, std::size_t, WorkerPool&, unsigned);
  // A number of a piece in the shared block, from the piece's start: half the bytes of a
  // NumberSpan, as the block is first touched while it is filled.
  struct PieceSpan {
    std::uint32_t start;
    std::uint32_t length;
  };
  // The numbers of one piece of the text: the first room of them in the shared block, the rest
  // in more. A piece longer than a PieceSpan reaches has no room in the block.
  struct Piece {
    std::size_t begin = 0;
    std::size_t end = 0;
    PieceSpan* spans = nullptr;
    std::size_t room = 0;
    std::vector<NumberSpan> more;
    std::size_t count = 0;
    std::size_t firstIndex = 0;  // of its first number in the whole text
    char decimal = '\0';
    NumberSpan operator[](std::size_t i) const {
      return i < room ? NumberSpan{begin + spans[i].start, spans[i].length} : more[i - room];
    }
  };
  std::size_t PieceOf(std::size_t index) const;

  platform::ZeroedBlock block_;
  std::vector<Piece> pieces_;
  std::size_t count_ = 0;
};

// The numbers of text up to limit + 1 of them, the text cut into pieces that parts threads of
// the pool (at most its parallelism) scan at once; one part scans it on the calling thread.
FoundNumbers FindNumbers(std::string_view text, std::size_t limit, WorkerPool& pool,
                         unsigned parts);

template <class Visit>
void FoundNumbers::ForEach(std::size_t first, std::size_t n, Visit&& visit) const {
  if (n == 0) return;
  std::size_t k = PieceOf(first);
  std::size_t i = first - pieces_[k].firstIndex;
  for (; n > 0; ++k, i = 0) {
    const Piece& piece = pieces_[k];
    const std::size_t take = std::min(n, piece.count - std::min(i, piece.count));
    for (std::size_t j = 0; j < take; ++j) visit(piece[i + j]);
    n -= take;
  }
}

// Whether the numbers lie in the text as a block of rows of cols numbers: between two numbers
// of a row exactly colSep, between rows exactly rowSep (each as SeparatorBefore takes it), and
// after the last number rowSep, blanks and a line break, or blanks to the end; and no letter
// directly before a row's first number, which would make it a row label's, nor a dash (see
// EndsWithDash) directly before any number, nor a digit before the first number or in a
// separator.
// Examples (cols 3, " ", "\n"): "1 2 3\n4 5 6" -> true; "1 2 3\n4 5 (6)\n" -> false;
// (cols 4, "\t", "\neq") "eq1\t1\t2\t3\neq2\t4\t5\t6\n" -> false.
// The rows are shared among parts threads of the pool.
bool FitsLayout(std::string_view text, const FoundNumbers& numbers, std::uint32_t cols,
                std::string_view colSep, std::string_view rowSep, WorkerPool& pool, unsigned parts);
