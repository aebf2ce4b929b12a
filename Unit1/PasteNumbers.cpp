#include "Unit1/PasteNumbers.h"

#include <atomic>
#include <cstdint>

#include "platform/WorkerPool.h"

namespace {

// Pieces per part, so that a part that comes late leaves less to the others.
constexpr unsigned kPiecesPerPart = 2;
// Numbers a piece finds between two looks at what the others have found: once all of them
// together have more than the limit, the text is known to hold too many, and they stop.
constexpr std::size_t kShareEvery = 4096;

char DecimalOf(std::string_view number) {
  if (number.find(',') != std::string_view::npos) return ',';
  if (number.find('.') != std::string_view::npos) return '.';
  return '\0';
}

// The room a piece's numbers get in the shared block: no more than its bytes can hold (two
// numbers have a byte between them), and its share of those wanted by its bytes, with a quarter
// more for pieces denser than the rest; a piece that finds more keeps them apart.
std::size_t RoomFor(std::size_t bytes, std::size_t textBytes, std::size_t wanted) {
  const std::size_t fits = std::min(wanted, bytes / 2 + 1);
  if (bytes == textBytes) return fits;
  const std::size_t bytesEach = std::max<std::size_t>(textBytes / wanted, 1);
  const std::size_t share = bytes / bytesEach;
  return std::min(fits, share + share / 4 + 16);
}

}  // namespace

char FoundNumbers::Decimal() const {
  for (const Piece& piece : pieces_) {
    if (piece.decimal != '\0') return piece.decimal;
  }
  return '\0';
}

std::size_t FoundNumbers::PieceOf(std::size_t index) const {
  // The first piece whose numbers go beyond index; the empty ones before it are passed over.
  const auto found = std::partition_point(pieces_.begin(), pieces_.end(), [&](const Piece& p) {
    return p.firstIndex + p.count <= index;
  });
  return static_cast<std::size_t>(found - pieces_.begin());
}

NumberSpan FoundNumbers::At(std::size_t index) const {
  const Piece& piece = pieces_[PieceOf(index)];
  return piece[index - piece.firstIndex];
}

FoundNumbers FindNumbers(std::string_view text, std::size_t limit, WorkerPool& pool,
                         unsigned parts) {
  parts = std::clamp(parts, 1u, pool.Parallelism());
  const unsigned count = parts == 1 ? 1 : parts * kPiecesPerPart;
  // More than limit: one number past it tells the text holds too many.
  const std::size_t wanted = limit < SIZE_MAX ? limit + 1 : limit;
  FoundNumbers numbers;
  std::vector<FoundNumbers::Piece>& pieces = numbers.pieces_;
  pieces.resize(count);
  for (unsigned k = 0; k < count; ++k) {
    pieces[k].begin = ScanBoundaryFrom(text, text.size() / count * k);
  }
  for (unsigned k = 0; k + 1 < count; ++k) pieces[k].end = pieces[k + 1].begin;
  pieces[count - 1].end = text.size();
  std::size_t room = 0;
  for (FoundNumbers::Piece& piece : pieces) {
    const bool fits = piece.end - piece.begin <= UINT32_MAX;
    piece.room = fits ? RoomFor(piece.end - piece.begin, text.size(), wanted) : 0;
    room += piece.room;
  }
  numbers.block_ = platform::ZeroedBlock(room * sizeof(FoundNumbers::PieceSpan));
  auto* spans = static_cast<FoundNumbers::PieceSpan*>(numbers.block_.data());
  for (FoundNumbers::Piece& piece : pieces) {
    piece.spans = spans;
    spans += piece.room;
  }
  std::atomic<std::size_t> shared{0};
  ForEachRow(pool, parts, count, [&](std::uint32_t k) {
    FoundNumbers::Piece& piece = pieces[k];
    std::size_t unshared = 0;
    ForEachNumberFrom(text.substr(0, piece.end), piece.begin, [&](NumberSpan number) {
      if (piece.count < piece.room) {
        piece.spans[piece.count] = {static_cast<std::uint32_t>(number.start - piece.begin),
                                    static_cast<std::uint32_t>(number.length)};
      } else {
        piece.more.push_back(number);
      }
      if (piece.decimal == '\0')
        piece.decimal = DecimalOf(text.substr(number.start, number.length));
      ++piece.count;
      if (++unshared < kShareEvery) return piece.count < wanted;
      const std::size_t all = shared.fetch_add(unshared, std::memory_order_relaxed) + unshared;
      unshared = 0;
      return all < wanted && piece.count < wanted;
    });
  });
  std::size_t total = 0;
  for (FoundNumbers::Piece& piece : pieces) {
    piece.firstIndex = total;
    total += piece.count;
  }
  numbers.count_ = std::min(total, wanted);
  return numbers;
}
