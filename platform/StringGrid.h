// A grid of Windows-1251 cell texts in one store, addressed the way the logic does:
// Rows[r].Strings[c] or Cols[c].Strings[r]. A backend view reads the store and writes edits
// into it; commands write the store directly and the view is told once when they end.
//
// The store keeps, per grid row, one byte buffer with every cell text of the row, each
// followed by a NUL, and a table of where each cell's text lies: a full grid is a few hundred
// allocations instead of one per cell. A text that fits where the cell's last text was is
// written over it. Cells of different rows may be written from different threads at once.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Controls.h"
#include "platform/LargeMemory.h"

class TStringGrid;

// One cell's text, read through the grid each time: valid as long as the cell is in the grid.
// Pointers from data() and c_str() last until the next write to a cell of the same row.
class TCellView {
 public:
  TCellView(const TStringGrid* grid, int row, int col) : grid_(grid), row_(row), col_(col) {}
  std::string_view view() const;
  operator std::string_view() const { return view(); }
  operator std::string() const { return std::string(view()); }
  const char* data() const { return view().data(); }
  const char* c_str() const;  // the text and a NUL after it
  std::size_t size() const { return view().size(); }
  bool empty() const { return view().empty(); }

  friend bool operator==(const TCellView& cell, std::string_view text) {
    return cell.view() == text;
  }
  template <class Stream>
  friend Stream& operator<<(Stream& stream, const TCellView& cell) {
    stream << cell.view();
    return stream;
  }

 protected:
  const TStringGrid* grid_;
  int row_;
  int col_;
};

// The same, writable. Assignment copies the text in (also from another cell).
class TCellText : public TCellView {
 public:
  TCellText(TStringGrid* grid, int row, int col) : TCellView(grid, row, col), target_(grid) {}
  TCellText(const TCellText&) = default;
  const TCellText& operator=(std::string_view text) const;
  const TCellText& operator=(const TCellText& other) const { return *this = other.view(); }
  const TCellText& operator=(const char* text) const { return *this = std::string_view(text); }
  const TCellText& operator=(const std::string& text) const {
    return *this = std::string_view(text);
  }
  void assign(const char* text, std::size_t length) const {
    *this = std::string_view(text, length);
  }
  void clear() const { *this = std::string_view(); }

 private:
  TStringGrid* target_;
};

// The cells of one grid row or column.
class TGridStrings {
 public:
  TGridStrings(TStringGrid* grid, int line, bool isRow) : grid_(grid), line_(line), isRow_(isRow) {}
  TCellText operator[](int index) const;

 private:
  TStringGrid* grid_;
  int line_;
  bool isRow_;
};

struct TGridLine {
  TGridStrings Strings;
  int count;
  int Count() const { return count; }
};

class TGridLines {
 public:
  TGridLines(TStringGrid* grid, bool isRow) : grid_(grid), isRow_(isRow) {}
  TGridLine operator[](int index) const;

 private:
  TStringGrid* grid_;
  bool isRow_;
};

enum TGridOption : unsigned {
  goFixedVertLine = 1u << 0,
  goFixedHorzLine = 1u << 1,
  goVertLine = 1u << 2,
  goHorzLine = 1u << 3,
  goRangeSelect = 1u << 4,
  goDrawFocusSelected = 1u << 5,
  goRowSizing = 1u << 6,
  goColSizing = 1u << 7,
  goEditing = 1u << 8,
  goTabs = 1u << 9,
};

// Why a cell is shown tinted: a column of an unknown that is free, an equation that contradicts
// the others, a pivot that was a rounding residue.
enum class CellMarkKind : std::uint8_t { Free, Contradiction, Residue, Outside };
inline constexpr std::size_t kMarkKinds = 4;

struct CellMark {
  CellMarkKind kind;
  std::string hint;  // the cell's tool tip, Windows-1251
};

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// A rectangle of cells in grid columns and rows, both ends included.
struct TGridRect {
  int Left = 1;
  int Top = 1;
  int Right = 1;
  int Bottom = 1;
  bool IsOneCell() const { return Left == Right && Top == Bottom; }
  bool operator==(const TGridRect&) const = default;
};

class TStringGrid : public TControl {
 public:
  explicit TStringGrid(TControl* parent);
  TStringGrid(const TStringGrid&) = delete;
  TStringGrid& operator=(const TStringGrid&) = delete;

  int RowCount() const { return rowCount_; }
  int ColCount() const { return colCount_; }
  // Resizing keeps the cells that stay inside the grid; new cells are empty.
  void SetRowCount(int rows);
  void SetColCount(int cols);
  int FixedRows = 1;
  int FixedCols = 1;
  int DefaultRowHeight = 24;
  int DefaultColWidth = 64;
  unsigned Options = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
  TScrollStyle ScrollBars = TScrollStyle::ssBoth;

  TGridLines Rows{this, true};
  TGridLines Cols{this, false};
  // Cell (row, col), the order of Rows[row].Strings[col]; both inside the grid.
  TCellText At(int row, int col) { return {this, row, col}; }
  TCellView At(int row, int col) const { return {this, row, col}; }
  std::string_view Text(int row, int col) const;
  const char* TextZ(int row, int col) const;  // the text and a NUL after it
  void SetText(int row, int col, std::string_view text);
  // Makes room in row for new texts of up to bytes in all, each counted with one byte more:
  // writing them then allocates nothing, and so cannot fail.
  void ReserveRowText(int row, std::size_t bytes);
  // The longest text that cell (row, col) takes where its text lies now, without room from
  // ReserveRowText.
  std::size_t RoomAt(int row, int col) const {
    assert(row >= 0 && row < rowCount_ && col >= 0 && col < colCount_);
    return SlotOf(row, col).room;
  }

  // The same for rows firstRow, firstRow + 1, ... at once (bytes[i] for row firstRow + i), in
  // two steps, so that the rows can be emptied in between: PrepareRowsText allocates one block
  // for all of them (the texts the rows hold now counted in) and changes nothing;
  // UseRowsText, which cannot fail, moves the rows' non-empty texts into it, except that it
  // empties the cells of columns firstCol to firstCol + cols - 1, for a command that writes
  // them all next. The block is
  // mapped in large pages where the system has them: the first touch of a few megabytes of
  // small pages costs more than writing them.
  class RowsRoom {
   private:
    friend class TStringGrid;
    // The columns emptied, within a grid of gridCols columns: [from, to).
    std::pair<int, int> EmptiedIn(int gridCols) const {
      const int from = std::clamp(firstCol, 0, gridCols);
      return {from, std::clamp(firstCol + cols, from, gridCols)};
    }
    int firstRow = 0;
    int firstCol = 0;  // the columns emptied
    int cols = 0;
    std::vector<std::size_t> capacity;  // per row, the texts kept and the room asked for
    platform::ZeroedBlock block;
  };
  RowsRoom PrepareRowsText(int firstRow, const std::vector<std::size_t>& bytes, int firstCol = 0,
                           int cols = 0);
  void UseRowsText(RowsRoom&& room) noexcept;
  // UseRowsText for a command that then writes every row's emptied cells with FillEmptiedRow
  // before anything reads them: those cells are not even cleared here, so that each row's part
  // of the cell table is first touched by the thread that fills the row.
  void UseRowsTextForFill(RowsRoom&& room) noexcept;
  // Writes cells (row, firstCol), (row, firstCol + 1), ... up to n of them, of a row whose cells
  // there UseRowsText or UseRowsTextForFill has just emptied: each(put) calls put(text) once a
  // cell, in order, with texts that are not the grid's own. As SetText of each would, in the
  // room made for them and without a look at what the cells held; the cells that each leaves
  // out are emptied.
  template <class Each>
  void FillEmptiedRow(int row, int firstCol, int n, Each&& each);

  // Marks are for the view only: no command reads them, nothing copies or undoes them, and
  // resizing the grid drops them. A second mark of a cell replaces the first.
  void SetCellMark(int row, int col, CellMarkKind kind, std::string hint);
  const CellMark* MarkAt(int row, int col) const;  // null for a cell without one
  void ClearCellMarks() { marks_.clear(); }
  std::size_t CellMarkCount() const { return marks_.size(); }

  // A text the view shows in place of a cell's own (and as its tool tip) while the view asks for
  // alternate texts, as long as the cell still holds the text it was set for: the cell keeps
  // its text for every command, and an edit or any other write ends the alternate. Resizing
  // the grid drops them. Null for a cell without one, or whose text has changed since.
  void SetAlternateText(int row, int col, std::string text);
  const std::string* AlternateTextAt(int row, int col) const;
  void ClearAlternateTexts() { alternates_.clear(); }
  bool alternateTextsShown = false;

  // Set by a backend view: called when the store changed under it (after a command).
  std::function<void()> OnInvalidate;
  // Set by a backend view: called when the grid's size changed.
  std::function<void()> OnResize;
  // Set by whoever follows the user's edits (an undo history): called by a backend view after
  // the user changed the text of cell (row, col) in place, with the text it held before.
  std::function<void(int row, int col, const std::string& previous)> OnUserEdit;
  // The selected cells, kept up to date by a backend view: the focused cell alone, or with
  // goRangeSelect the rectangle the user marked.
  TGridRect Selection;
  void Invalidate() override;

  // A request of the logic to the view, kept apart from the cells: once the command has ended,
  // make cell (row, col) the current one and scroll it into view. Only the latest request
  // counts; it is view state, neither data nor a step of undo, so a reader of the cells may
  // make it too.
  struct CellToShow {
    int row = 0;
    int col = 0;
    bool operator==(const CellToShow&) const = default;
  };
  void RequestShowAt(int row, int col) const { showCell_ = CellToShow{row, col}; }
  // The pending request, which the view takes once; none when there is none.
  std::optional<CellToShow> TakeCellToShow() { return std::exchange(showCell_, {}); }
  // The same for marking data cells: the rectangle becomes the Selection, its top left cell the
  // current one.
  void RequestMark(const TGridRect& cells) { markCells_ = cells; }
  std::optional<TGridRect> TakeCellsToMark() { return std::exchange(markCells_, {}); }

 private:
  // Where a cell's text lies in its row's bytes; room is what the place can hold.
  struct Slot {
    std::uint32_t offset;
    std::uint32_t length;
    std::uint32_t room;
  };
  // A row's bytes, on the heap or in a block that rows share (UseRowsText); it grows as a
  // string does, onto the heap.
  class RowBytes {
   public:
    char* data() { return data_; }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    void reserve(std::size_t bytes);
    void append(const char* text, std::size_t n);
    // Counts n bytes written after size() into the capacity as appended.
    void Grow(std::size_t n) { size_ += n; }
    // Starts over, empty, in place of capacity bytes that another owner keeps.
    void Borrow(char* place, std::size_t capacity) noexcept;
    bool IsIn(const platform::ZeroedBlock& block) const {
      const std::less<const char*> before;
      const auto* start = static_cast<const char*>(block.data());
      return !heap_ && data_ != nullptr && !before(data_, start) &&
             before(data_, start + block.size());
    }

   private:
    std::unique_ptr<char[]> heap_;
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
  };
  struct RowText {
    RowBytes bytes;
    std::size_t unused = 0;  // bytes of places no cell uses any more
  };
  Slot& SlotOf(int row, int col) {
    return static_cast<Slot*>(slots_.data())[static_cast<std::size_t>(row) * colCount_ + col];
  }
  const Slot& SlotOf(int row, int col) const {
    return static_cast<const Slot*>(slots_.data())[static_cast<std::size_t>(row) * colCount_ + col];
  }
  // SetText of a text longer than the cell's place: a new place at the end of the row's bytes.
  void SetLongerText(int row, int col, std::string_view text);
  // Rebuilds a row's bytes without the unused places, with extra bytes of room after them.
  void Compact(int row, std::size_t extra);
  void Reshape(int rows, int cols);
  void MoveRowsText(RowsRoom&& room, bool clearEmptied) noexcept;
  int rowCount_ = 5;
  int colCount_ = 5;
  platform::ZeroedBlock slots_;  // rowCount_ * colCount_ slots, row by row; zero is empty
  std::vector<RowText> rows_;
  std::vector<platform::ZeroedBlock> blocks_;  // those that rows' bytes may be in
  mutable std::optional<CellToShow> showCell_;
  std::optional<TGridRect> markCells_;
  std::unordered_map<std::size_t, CellMark> marks_;  // by the cell's index in the store
  struct AlternateText {
    std::string text;
    std::string forText;  // the cell's text when it was set
  };
  std::unordered_map<std::size_t, AlternateText> alternates_;  // as marks_
};

// Read on every access of a cell, so kept where the compiler can inline them.
inline std::string_view TStringGrid::Text(int row, int col) const {
  assert(row >= 0 && row < rowCount_ && col >= 0 && col < colCount_);
  const Slot& slot = SlotOf(row, col);
  if (slot.length == 0) return {};
  return {rows_[static_cast<std::size_t>(row)].bytes.data() + slot.offset, slot.length};
}

inline std::string_view TCellView::view() const {
  return grid_->Text(row_, col_);
}

inline void TStringGrid::SetText(int row, int col, std::string_view text) {
  assert(row >= 0 && row < rowCount_ && col >= 0 && col < colCount_);
  Slot& slot = SlotOf(row, col);
  if (text.size() > slot.room) {
    RowText& line = rows_[static_cast<std::size_t>(row)];
    const std::size_t size = line.bytes.size();
    const std::less<const char*> before;
    const char* bytes = line.bytes.data();
    const bool ownText = !before(text.data(), bytes) && before(text.data(), bytes + size);
    if (ownText || size + text.size() + 1 > line.bytes.capacity() ||
        size + text.size() + 1 > UINT32_MAX) {
      SetLongerText(row, col, text);
      return;
    }
    // A new place at the end, in the room the row has: SetLongerText's common case, inline.
    char* place = line.bytes.data() + size;
    std::memcpy(place, text.data(), text.size());
    place[text.size()] = '\0';
    line.bytes.Grow(text.size() + 1);
    if (slot.room != 0) line.unused += slot.room + 1;
    slot.offset = static_cast<std::uint32_t>(size);
    slot.length = slot.room = static_cast<std::uint32_t>(text.size());
    return;
  }
  // memmove: the text may be this very cell's, or another of the row. An empty text needs no
  // bytes (its place may be none at all).
  if (!text.empty()) {
    char* place = rows_[static_cast<std::size_t>(row)].bytes.data() + slot.offset;
    std::memmove(place, text.data(), text.size());
    place[text.size()] = '\0';
  }
  slot.length = static_cast<std::uint32_t>(text.size());
}

inline const TCellText& TCellText::operator=(std::string_view text) const {
  target_->SetText(row_, col_, text);
  return *this;
}

template <class Each>
void TStringGrid::FillEmptiedRow(int row, int firstCol, int n, Each&& each) {
  assert(row >= 0 && row < rowCount_ && firstCol >= 0 && n >= 0 && firstCol + n <= colCount_);
  RowBytes& bytes = rows_[static_cast<std::size_t>(row)].bytes;
  Slot* const rowSlots =
      static_cast<Slot*>(slots_.data()) + static_cast<std::size_t>(row) * colCount_ + firstCol;
  int done = 0;
  each([&](std::string_view text) {
    if (done == n) return;
    const std::size_t size = bytes.size();
    Slot& slot = rowSlots[done];
    if (text.empty() || size + text.size() + 1 > bytes.capacity() ||
        size + text.size() + 1 > UINT32_MAX) {
      slot = Slot{0, 0, 0};
      if (!text.empty()) SetText(row, firstCol + done, text);
    } else {
      char* place = bytes.data() + size;
      std::memcpy(place, text.data(), text.size());
      place[text.size()] = '\0';
      bytes.Grow(text.size() + 1);
      const auto length = static_cast<std::uint32_t>(text.size());
      slot = Slot{static_cast<std::uint32_t>(size), length, length};
    }
    ++done;
  });
  std::fill(rowSlots + done, rowSlots + n, Slot{0, 0, 0});
}
