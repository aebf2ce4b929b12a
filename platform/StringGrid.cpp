#include "platform/StringGrid.h"

#include <algorithm>
#include <cassert>

std::string& TGridStrings::operator[](int index) const {
  return isRow_ ? grid_->At(line_, index) : grid_->At(index, line_);
}

TGridLine TGridLines::operator[](int index) const {
  assert(index >= 0 && index < (isRow_ ? grid_->RowCount() : grid_->ColCount()));
  return {TGridStrings(grid_, index, isRow_), isRow_ ? grid_->ColCount() : grid_->RowCount()};
}

TStringGrid::TStringGrid(TControl* parent)
    : TControl(parent), cells_(static_cast<std::size_t>(rowCount_) * colCount_) {}

void TStringGrid::SetRowCount(int rows) {
  Reshape(std::max(rows, 0), colCount_);
}

void TStringGrid::SetColCount(int cols) {
  Reshape(rowCount_, std::max(cols, 0));
}

void TStringGrid::Reshape(int rows, int cols) {
  if (rows == rowCount_ && cols == colCount_) return;
  std::vector<std::string> cells(static_cast<std::size_t>(rows) * cols);
  for (int r = 0; r < std::min(rows, rowCount_); ++r) {
    for (int c = 0; c < std::min(cols, colCount_); ++c) {
      cells[static_cast<std::size_t>(r) * cols + c] = std::move(At(r, c));
    }
  }
  cells_ = std::move(cells);
  rowCount_ = rows;
  colCount_ = cols;
  if (OnResize) OnResize();
}

void TStringGrid::Invalidate() {
  if (OnInvalidate) OnInvalidate();
  TControl::Invalidate();
}
