#include "Unit1/PasteNumbers.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#include "Unit1/PasteFields.h"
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

namespace {

// Whether the bytes from from to the number next are separator, as SeparatorBefore takes them;
// the bytes themselves are compared first, as they nearly always are the separator.
bool Separates(std::string_view text, std::size_t from, NumberSpan next,
               std::string_view separator) {
  const bool plusMayGo = next.length >= 2 && !separator.empty() && separator.back() == '+';
  if (!plusMayGo && next.start - from == separator.size()) {
    return separator.size() == 1
               ? text[from] == separator[0]
               : std::memcmp(text.data() + from, separator.data(), separator.size()) == 0;
  }
  return SeparatorBefore(text, from, next) == separator;
}

}  // namespace

bool FitsLayout(std::string_view text, const FoundNumbers& numbers, std::uint32_t cols,
                std::string_view colSep, std::string_view rowSep, WorkerPool& pool,
                unsigned parts) {
  // A letter right before a row's first number makes that number a row label's ("eq1"); a
  // dash right before a number is its sign, or a "no value" that cannot be read.
  if (numbers.Count() == 0) return false;
  const std::string_view before = text.substr(0, numbers.At(0).start);
  if (EndsWithLetter(rowSep) || EndsWithLetter(before) || EndsWithDash(before) ||
      EndsWithDash(rowSep) || EndsWithDash(colSep)) {
    return false;
  }
  // Digits between numbers belong to runs that are no number ("1,2,3"): taken for separator
  // text, they would be lost without a word.
  if (HasDigit(before) || HasDigit(colSep) || HasDigit(rowSep)) return false;
  std::atomic<bool> fits{true};
  const auto rows = static_cast<std::uint32_t>(numbers.Count() / cols);
  ForEachRow(pool, parts, rows, [&](std::uint32_t r) {
    if (!fits.load(std::memory_order_relaxed)) return;
    const std::size_t first = std::size_t{r} * cols;
    std::size_t end = r == 0 ? 0 : numbers.At(first - 1).End();
    bool ok = true;
    std::size_t k = 0;
    numbers.ForEach(first, cols, [&](NumberSpan number) {
      if (ok && (r != 0 || k != 0)) ok = Separates(text, end, number, k == 0 ? rowSep : colSep);
      end = number.End();
      ++k;
    });
    if (!ok) fits.store(false, std::memory_order_relaxed);
  });
  if (!fits.load()) return false;
  const std::string_view tail = text.substr(numbers.At(numbers.Count() - 1).End());
  if (tail.substr(0, rowSep.size()) == rowSep) return true;
  const std::size_t next = tail.find_first_not_of(" \t");
  return next == std::string_view::npos || tail[next] == '\n' || tail[next] == '\r';
}
