// A grid of Windows-1251 cell texts in one flat store, addressed the way the logic does:
// Rows[r].Strings[c] or Cols[c].Strings[r]. A backend view reads the store and writes edits
// into it; commands write the store directly and the view is told once when they end.
#pragma once

#include <cassert>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Controls.h"

class TStringGrid;

// The cells of one grid row or column.
class TGridStrings {
 public:
  TGridStrings(TStringGrid* grid, int line, bool isRow) : grid_(grid), line_(line), isRow_(isRow) {}
  std::string& operator[](int index) const;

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

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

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
  std::string& At(int row, int col) { return cells_[Index(row, col)]; }
  const std::string& At(int row, int col) const { return cells_[Index(row, col)]; }

  // Set by a backend view: called when the store changed under it (after a command).
  std::function<void()> OnInvalidate;
  // Set by a backend view: called when the grid's size changed.
  std::function<void()> OnResize;
  // Set by whoever follows the user's edits (an undo history): called by a backend view after
  // the user changed the text of cell (row, col) in place, with the text it held before.
  std::function<void(int row, int col, const std::string& previous)> OnUserEdit;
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

 private:
  std::size_t Index(int row, int col) const {
    assert(row >= 0 && row < rowCount_ && col >= 0 && col < colCount_);
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(colCount_) +
           static_cast<std::size_t>(col);
  }
  void Reshape(int rows, int cols);
  int rowCount_ = 5;
  int colCount_ = 5;
  std::vector<std::string> cells_;
  mutable std::optional<CellToShow> showCell_;
};
