// A grid of Windows-1251 cell texts in one flat store, addressed the way the logic does:
// Rows[r].Strings[c] or Cols[c].Strings[r]. A backend view reads the store and writes edits
// into it; commands write the store directly and the view is told once when they end.
#pragma once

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
  std::string& Cell(int col, int row) {
    return cells_[static_cast<std::size_t>(row) * colCount_ + col];
  }
  const std::string& Cell(int col, int row) const {
    return cells_[static_cast<std::size_t>(row) * colCount_ + col];
  }

  // Set by a backend view: called when the store changed under it (after a command).
  std::function<void()> OnInvalidate;
  // Set by a backend view: called when the grid's size changed.
  std::function<void()> OnResize;
  // Set by whoever follows the user's edits (an undo history): called by a backend view after
  // the user changed the text of cell (col, row) in place, with the text it held before.
  std::function<void(int col, int row, const std::string& previous)> OnCellEdited;
  void Invalidate() override;

  // A request of the logic to the view, kept apart from the cells: once the command has ended,
  // make cell (col, row) the current one and scroll it into view. Only the latest request
  // counts; it is view state, neither data nor a step of undo, so a reader of the cells may
  // make it too.
  struct ShowCellRequest {
    int col = 0;
    int row = 0;
    bool operator==(const ShowCellRequest&) const = default;
  };
  void RequestShowCell(int col, int row) const { showCell_ = ShowCellRequest{col, row}; }
  // The pending request, which the view takes once; none when there is none.
  std::optional<ShowCellRequest> TakeShowCellRequest() { return std::exchange(showCell_, {}); }

 private:
  void Reshape(int rows, int cols);
  int rowCount_ = 5;
  int colCount_ = 5;
  std::vector<std::string> cells_;
  mutable std::optional<ShowCellRequest> showCell_;
};
