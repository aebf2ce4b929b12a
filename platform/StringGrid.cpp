/*
 * Places cell texts that need more than the inline path of SetText, and resizes the grid. A text
 * too long for its place goes to the end of its row's bytes and the old place is counted as
 * unused, until Compact rebuilds the row. Bulk writes split the work: PrepareRowsText allocates,
 * then MoveRowsText repoints the rows into a shared block that blocks_ keeps alive. The grid must
 * not be resized, nor kept texts lengthened, between those two steps.
 */
#include "platform/StringGrid.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace {

// A row's byte buffer is rebuilt once the places no cell uses outweigh those in use.
constexpr std::size_t kCompactFrom = 4096;
// Slots hold 32-bit offsets, so a row's bytes must stay within their reach.
constexpr std::size_t kMaxRowBytes = UINT32_MAX;

}  // namespace

const char* TCellView::c_str() const {
  return grid_->TextZ(row_, col_);
}

TCellText TGridStrings::operator[](int index) const {
  return isRow_ ? grid_->At(line_, index) : grid_->At(index, line_);
}

TGridLine TGridLines::operator[](int index) const {
  assert(index >= 0 && index < (isRow_ ? grid_->RowCount() : grid_->ColCount()));
  return {TGridStrings(grid_, index, isRow_), isRow_ ? grid_->ColCount() : grid_->RowCount()};
}

// The counts are declared before slots_ and rows_, so their defaults are already set here: 5 by 5
// gives 25 slots.
TStringGrid::TStringGrid(TControl* parent)
    : TControl(parent),
      slots_(sizeof(Slot) * static_cast<std::size_t>(rowCount_) * colCount_),
      rows_(static_cast<std::size_t>(rowCount_)) {}

const char* TStringGrid::TextZ(int row, int col) const {
  const std::string_view text = Text(row, col);
  // The view of an empty cell has a null pointer, so a literal supplies the NUL.
  return text.empty() ? "" : text.data();
}

// Growth ends on the heap even for borrowed bytes, which is how a row leaves a shared block. The
// allocation comes first, so a failure changes nothing.
void TStringGrid::RowBytes::reserve(std::size_t bytes) {
  if (bytes <= capacity_) return;
  auto heap = std::make_unique<char[]>(bytes);
  if (size_ != 0) std::memcpy(heap.get(), data_, size_);
  heap_ = std::move(heap);
  data_ = heap_.get();
  capacity_ = bytes;
}

void TStringGrid::RowBytes::append(const char* text, std::size_t n) {
  // Doubling keeps repeated appends cheap: 90 bytes used of 100, plus 20, grows to max(110, 200) =
  // 200.
  if (size_ + n > capacity_) reserve(std::max(size_ + n, 2 * capacity_));
  if (n != 0) std::memcpy(data_ + size_, text, n);
  size_ += n;
}

// The owner of place must outlive this use. An empty heap_ is what lets IsIn recognize borrowed
// bytes.
void TStringGrid::RowBytes::Borrow(char* place, std::size_t capacity) noexcept {
  heap_.reset();
  data_ = place;
  size_ = 0;
  capacity_ = capacity;
}

void TStringGrid::SetLongerText(int row, int col, std::string_view text) {
  Slot& slot = SlotOf(row, col);
  RowText& line = rows_[static_cast<std::size_t>(row)];
  // std::less orders pointers into unrelated buffers too, which the built-in < does not promise.
  const std::less<const char*> before;
  const char* bytes = line.bytes.data();
  if (!before(text.data(), bytes) && before(text.data(), bytes + line.bytes.size())) {
    // A text from this row's own buffer, which may move below.
    const std::string copy(text);
    // The copy lies outside the row, so the second call does not take this branch again.
    SetText(row, col, copy);
    return;
  }
  if (line.bytes.size() + text.size() + 1 > kMaxRowBytes) {
    throw std::length_error("the texts of one grid row exceed 4 GiB");
  }
  // Rebuilt rather than grown, once most of it is places no cell uses any more.
  if (line.bytes.size() + text.size() + 1 > line.bytes.capacity() && line.unused > kCompactFrom &&
      line.unused > line.bytes.size() / 2) {
    // This frees the old buffer, which text cannot point into, since such a text was copied above.
    Compact(row, text.size() + 1);
  }
  // Appended first, so that a failure leaves the cell as it was.
  const auto offset = static_cast<std::uint32_t>(line.bytes.size());
  line.bytes.append(text.data(), text.size());
  line.bytes.append("", 1);
  // Room 0 means the cell has no place. A place for 5 characters leaves 6 unused bytes, its NUL
  // included.
  if (slot.room != 0) line.unused += slot.room + 1;
  slot.offset = offset;
  slot.length = slot.room = static_cast<std::uint32_t>(text.size());
}

void TStringGrid::ReserveRowText(int row, std::size_t bytes) {
  RowText& line = rows_[static_cast<std::size_t>(row)];
  if (line.unused > kCompactFrom && line.unused > line.bytes.size() / 2) {
    Compact(row, bytes);
  } else {
    line.bytes.reserve(std::min(line.bytes.size() + bytes, kMaxRowBytes));
  }
}

void TStringGrid::Compact(int row, std::size_t extra) {
  RowText& line = rows_[static_cast<std::size_t>(row)];
  RowBytes bytes;
  // Reserved in full before a slot changes, so the appends below cannot fail halfway. Size less
  // unused is what the places in use take: 10,000 bytes with 6,000 unused and 50 extra need 4,050.
  bytes.reserve(line.bytes.size() - line.unused + extra);
  for (int c = 0; c < colCount_; ++c) {
    Slot& slot = SlotOf(row, c);
    if (slot.room == 0) continue;
    const std::uint32_t offset = static_cast<std::uint32_t>(bytes.size());
    // The whole room is copied, not just the current text, so the cell can still take as long a
    // text as before.
    bytes.append(line.bytes.data() + slot.offset, slot.room + 1);
    slot.offset = offset;
  }
  line.bytes = std::move(bytes);
  line.unused = 0;
}

TStringGrid::RowsRoom TStringGrid::PrepareRowsText(int firstRow,
                                                   const std::vector<std::size_t>& bytes,
                                                   int firstCol, int cols) {
  RowsRoom room;
  room.firstRow = firstRow;
  room.firstCol = firstCol;
  room.cols = cols;
  room.capacity.resize(bytes.size());
  std::size_t total = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int row = firstRow + static_cast<int>(i);
    std::size_t kept = 0;
    // Only the columns that keep their texts are looked at: a full block empties nearly all.
    const auto [emptyFrom, emptyTo] = room.EmptiedIn(colCount_);
    const auto count = [&](int from, int to) {
      for (int c = from; c < to; ++c) {
        // Length counts here, not room, because the move trims each place to its text. Kept texts
        // of 3 and 5 characters with 20 bytes asked for make 4 + 6 + 20 = 30.
        const std::uint32_t length = SlotOf(row, c).length;
        if (length != 0) kept += length + 1;
      }
    };
    count(0, emptyFrom);
    count(emptyTo, colCount_);
    room.capacity[i] = std::min(kept + bytes[i], kMaxRowBytes);
    total += room.capacity[i];
  }
  room.block = platform::ZeroedBlock(total);
  blocks_.reserve(blocks_.size() + 1);  // so that UseRowsText can keep it without allocating
  return room;
}

void TStringGrid::UseRowsText(RowsRoom&& room) noexcept {
  MoveRowsText(std::move(room), true);
}

void TStringGrid::UseRowsTextForFill(RowsRoom&& room) noexcept {
  MoveRowsText(std::move(room), false);
}

void TStringGrid::MoveRowsText(RowsRoom&& room, bool clearEmptied) noexcept {
  char* place = static_cast<char*>(room.block.data());
  for (std::size_t i = 0; i < room.capacity.size(); ++i) {
    const int row = room.firstRow + static_cast<int>(i);
    RowText& line = rows_[static_cast<std::size_t>(row)];
    RowBytes bytes;
    // Rows take their parts of the block in the order and sizes that PrepareRowsText added up, so
    // the parts do not overlap.
    bytes.Borrow(place, room.capacity[i]);
    // Only the texts move; an empty cell gives up its place, which a text then finds anew.
    const auto move = [&](int from, int to) {
      for (int c = from; c < to; ++c) {
        Slot& slot = SlotOf(row, c);
        if (slot.length == 0) {
          slot = Slot{0, 0, 0};
          continue;
        }
        const auto offset = static_cast<std::uint32_t>(bytes.size());
        // This fits the capacity counted for the row, so nothing is allocated inside a noexcept
        // function.
        bytes.append(line.bytes.data() + slot.offset, slot.length + 1);
        slot.offset = offset;
        slot.room = slot.length;
      }
    };
    const auto [emptyFrom, emptyTo] = room.EmptiedIn(colCount_);
    move(0, emptyFrom);
    Slot* const rowSlots =
        static_cast<Slot*>(slots_.data()) + static_cast<std::size_t>(row) * colCount_;
    // When not cleared, these slots still hold offsets into the old bytes, so they must not be
    // read before FillEmptiedRow overwrites them.
    if (clearEmptied) std::fill(rowSlots + emptyFrom, rowSlots + emptyTo, Slot{0, 0, 0});
    move(emptyTo, colCount_);
    line.bytes = std::move(bytes);
    line.unused = 0;
    place += room.capacity[i];
  }
  // A block no row is in any more goes.
  std::erase_if(blocks_, [&](const platform::ZeroedBlock& block) {
    // A row that has since grown onto the heap no longer holds its block. The new block is not in
    // the list yet, so this sweep cannot drop it.
    return std::none_of(rows_.begin(), rows_.end(),
                        [&](const RowText& line) { return line.bytes.IsIn(block); });
  });
  // Moving the block keeps its address, so the rows' pointers stay valid.
  if (room.block.data() != nullptr) blocks_.push_back(std::move(room.block));
}

void TStringGrid::SetRowCount(int rows) {
  Reshape(std::max(rows, 0), colCount_);
}

void TStringGrid::SetColCount(int cols) {
  Reshape(rowCount_, std::max(cols, 0));
}

void TStringGrid::Reshape(int rows, int cols) {
  if (rows == rowCount_ && cols == colCount_) return;
  const int oldRows = rowCount_;
  const int oldCols = colCount_;
  // Allocated before anything changes, so that a failure leaves the grid as it was.
  platform::ZeroedBlock oldSlots(sizeof(Slot) * static_cast<std::size_t>(rows) * cols);
  std::vector<RowText> oldTexts(static_cast<std::size_t>(rows));
  std::swap(oldSlots, slots_);
  std::swap(oldTexts, rows_);
  std::vector<platform::ZeroedBlock> oldBlocks;
  // The old texts may lie in these blocks, so they are held until the copying below is done.
  std::swap(oldBlocks, blocks_);
  // Marks and alternates are keyed by row * colCount_ + col, so a new width would attach them to
  // other cells.
  marks_.clear();
  alternates_.clear();
  rowCount_ = rows;
  colCount_ = cols;
  const auto* old = static_cast<const Slot*>(oldSlots.data());
  for (int r = 0; r < std::min(rows, oldRows); ++r) {
    for (int c = 0; c < std::min(cols, oldCols); ++c) {
      // The old table needs the old width: with 5 columns cell (2, 3) is entry 13, while SlotOf
      // with 8 would look at 19.
      const Slot& slot = old[static_cast<std::size_t>(r) * oldCols + c];
      if (slot.length != 0) {
        SetText(r, c,
                {oldTexts[static_cast<std::size_t>(r)].bytes.data() + slot.offset, slot.length});
      }
    }
  }
  // Called last, when counts and texts agree, so the handler can read the grid.
  if (OnResize) OnResize();
}

void TStringGrid::SetCellMark(int row, int col, CellMarkKind kind, std::string hint) {
  if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) return;
  marks_[static_cast<std::size_t>(row) * colCount_ + col] = CellMark{kind, std::move(hint)};
}

const CellMark* TStringGrid::MarkAt(int row, int col) const {
  // The column is checked by itself because in a grid of 5 columns (0, 5) would have the same key
  // as (1, 0).
  if (marks_.empty() || col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) return nullptr;
  const auto found = marks_.find(static_cast<std::size_t>(row) * colCount_ + col);
  return found == marks_.end() ? nullptr : &found->second;
}

void TStringGrid::SetAlternateText(int row, int col, std::string text) {
  if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) return;
  // The cell's present text is remembered, so write the cell first and set its alternate
  // afterwards.
  alternates_[static_cast<std::size_t>(row) * colCount_ + col] =
      AlternateText{std::move(text), std::string(Text(row, col))};
}

const std::string* TStringGrid::AlternateTextAt(int row, int col) const {
  if (alternates_.empty() || col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) {
    return nullptr;
  }
  const auto found = alternates_.find(static_cast<std::size_t>(row) * colCount_ + col);
  // Writes do not touch the alternates; a changed text is noticed only here. The entry stays, so a
  // cell given its former text again gets its alternate back.
  if (found == alternates_.end() || found->second.forText != Text(row, col)) return nullptr;
  return &found->second.text;
}

void TStringGrid::Invalidate() {
  if (OnInvalidate) OnInvalidate();
  TControl::Invalidate();
}
