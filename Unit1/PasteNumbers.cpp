#include "Unit1/PasteNumbers.h"

#include <algorithm>
#include <vector>

#include "Unit1/WorkerPool.h"

namespace {

// A piece of the text, cut where a scan may start.
struct Piece {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t numbers = 0;     // the first scan: numbers that start in the piece
  std::size_t firstIndex = 0;  // the index of its first number in the whole text
  std::size_t lastEnd = 0;     // the second scan: the end of its last number counted
  std::size_t counted = 0;     // its numbers below count
  char decimal = '\0';
};

// Pieces per part, so that a part that comes late leaves less to the others.
constexpr unsigned kPiecesPerPart = 2;

std::vector<Piece> CutPieces(std::string_view text, unsigned count) {
  std::vector<Piece> pieces(count);
  for (unsigned k = 0; k < count; ++k) {
    pieces[k].begin = ScanBoundaryFrom(text, text.size() / count * k);
  }
  for (unsigned k = 0; k + 1 < count; ++k) pieces[k].end = pieces[k + 1].begin;
  pieces[count - 1].end = text.size();
  return pieces;
}

char DecimalOf(std::string_view number) {
  if (number.find(',') != std::string_view::npos) return ',';
  if (number.find('.') != std::string_view::npos) return '.';
  return '\0';
}

void CountPiece(std::string_view text, Piece& piece) {
  const std::string_view upTo = text.substr(0, piece.end);
  for (auto number = FindNumberFrom(upTo, piece.begin); number;
       number = FindNumberFrom(upTo, number->End())) {
    ++piece.numbers;
  }
}

void NoteRows(std::string_view text, Piece& piece, std::size_t count, std::size_t perRow,
              std::vector<std::size_t>& rowStarts) {
  const std::string_view upTo = text.substr(0, piece.end);
  std::size_t index = piece.firstIndex;
  std::size_t from = piece.begin;
  while (index < count) {
    const auto number = FindNumberFrom(upTo, from);
    if (!number) break;
    if (index % perRow == 0) rowStarts[index / perRow] = number->start;
    if (piece.decimal == '\0')
      piece.decimal = DecimalOf(text.substr(number->start, number->length));
    from = piece.lastEnd = number->End();
    ++index;
    ++piece.counted;
  }
}

}  // namespace

NumberRows FindNumberRows(std::string_view text, std::size_t count, std::size_t perRow,
                          WorkerPool& pool, unsigned parts) {
  parts = std::clamp(parts, 1u, pool.Parallelism());
  if (parts == 1 || perRow == 0 || text.empty()) return FindNumberRows(text, count, perRow);
  std::vector<Piece> pieces = CutPieces(text, parts * kPiecesPerPart);
  NumberRows rows;
  auto process = [&](std::uint32_t step, std::uint32_t k) {
    if (step == 0) {
      CountPiece(text, pieces[k]);
    } else {
      NoteRows(text, pieces[k], count, perRow, rows.rowStarts);
    }
  };
  auto complete = [&](std::uint32_t step) {
    if (step != 0) return StepRows{SharedSteps::kEnd, SharedSteps::kEnd};
    std::size_t total = 0;
    for (Piece& piece : pieces) {
      piece.firstIndex = total;
      total += piece.numbers;
    }
    rows.found = std::min(total, count);
    rows.rowStarts.resize((rows.found + perRow - 1) / perRow);
    return StepRows{0, static_cast<std::uint32_t>(pieces.size())};
  };
  SharedSteps steps(parts, {0, static_cast<std::uint32_t>(pieces.size())}, complete);
  RunSteps(pool, steps, process, complete);
  for (const Piece& piece : pieces) {
    if (rows.decimal == '\0') rows.decimal = piece.decimal;
    if (piece.counted != 0) rows.end = piece.lastEnd;
  }
  return rows;
}
