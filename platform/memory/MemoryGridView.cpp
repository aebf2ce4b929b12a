/*
 * Models the focused cell, the marked rectangle and one cell editor of a string grid. A chord is
 * turned into an action by GridActionFor, and Press carries it out by opening, committing,
 * cancelling or moving. The rectangle spans current_ and anchor_, and Store must follow a change
 * to either so that the grid's Selection agrees. Commit writes to current_, so it has to run
 * before the focused cell changes.
 */
#include "platform/memory/MemoryGridView.h"

#include <algorithm>
#include <utility>

namespace platform {

MemoryGridView::MemoryGridView(TStringGrid& grid) : grid_(grid) {
  Store();
}

// Cells count from 1 here: 5 rows give 4 as the last. The lower bound of 1 keeps the range valid
// for a grid with a single row, since std::clamp needs its low bound not above its high one.
GridCell MemoryGridView::Last() const {
  return {std::max(1, grid_.RowCount() - 1), std::max(1, grid_.ColCount() - 1)};
}

void MemoryGridView::SetCurrent(GridCell cell) {
  const GridCell last = Last();
  current_ = anchor_ = {std::clamp(cell.row, 1, last.row), std::clamp(cell.col, 1, last.col)};
  tabStart_ = -1;
  Store();
}

GridAction MemoryGridView::Press(const KeyChord& chord) {
  const GridAction action = GridActionFor(chord, editor_, KeyOptionsOf(grid_));
  switch (action.kind) {
    case GridActionKind::kEdit:
      Open(CellEditor::kInPlace, grid_.At(current_.row, current_.col));
      break;
    case GridActionKind::kClear:
      // The window's role comes first; without one, an empty entry is committed, so OnUserEdit
      // follows and an already empty cell counts as unchanged.
      if (PlayRole && PlayRole(CommandRole::kClearCells)) break;
      Open(CellEditor::kEntry, {});  // an edit like any other
      Commit();
      break;
    case GridActionKind::kCancel:
      Cancel();
      break;
    case GridActionKind::kMove:
      Commit();
      Move(action);
      break;
    case GridActionKind::kLeave:
      Commit();
      break;
    case GridActionKind::kNone:
      if (editor_ != CellEditor::kClosed) MoveCaret(chord);
      break;
  }
  return action;
}

void MemoryGridView::Type(std::string_view text) {
  for (const char ch : text) {
    if (editor_ == CellEditor::kClosed) {
      if ((grid_.Options & goEditing) == 0) return;
      Open(CellEditor::kEntry, {});
    }
    // With "ab" and the caret at 1, typing x gives "axb" and the caret at 2.
    text_.insert(caret_++, 1, ch);
  }
}

void MemoryGridView::DoubleClick(GridCell cell) {
  Commit();
  SetCurrent(cell);
  if ((grid_.Options & goEditing) != 0) Open(CellEditor::kInPlace, grid_.At(cell.row, cell.col));
}

void MemoryGridView::OpenEntry(GridCell cell, std::string text) {
  Commit();
  SetCurrent(cell);
  Open(CellEditor::kEntry, std::move(text));
}

void MemoryGridView::Open(CellEditor kind, std::string text) {
  editor_ = kind;
  text_ = std::move(text);
  caret_ = text_.size();
}

void MemoryGridView::Commit() {
  if (editor_ == CellEditor::kClosed) return;
  std::string text = std::move(text_);
  // Closes the editor before the cell is written, so a handler that commits again finds nothing
  // open.
  Cancel();
  // Without a separator find_first_of gives npos, and min keeps the whole text; "12", a tab and
  // "34" leave "12".
  text.resize(std::min(text.size(), text.find_first_of("\t\r\n")));
  // As a toolkit's grid view writes an edit: a text that stays the same is no edit.
  const TCellText cell = grid_.At(current_.row, current_.col);
  if (cell == text) return;
  // Copied before the assignment, because cell writes through to the grid.
  const std::string previous = cell;
  cell = text;
  if (grid_.OnUserEdit) grid_.OnUserEdit(current_.row, current_.col, previous);
}

void MemoryGridView::TakeRequests() {
  if (const auto cell = grid_.TakeCellToShow()) SetCurrent({cell->row, cell->col});
  if (const auto cells = grid_.TakeCellsToMark()) {
    // Puts the anchor at the bottom right, then the focus goes to the top left: rows 2 to 4 and
    // columns 1 to 3 give anchor (4, 3) and current (2, 1).
    SetCurrent({cells->Bottom, cells->Right});
    current_ = {cells->Top, cells->Left};
    Store();
  }
}

void MemoryGridView::Cancel() {
  editor_ = CellEditor::kClosed;
  text_.clear();
  caret_ = 0;
}

void MemoryGridView::Move(const GridAction& action) {
  const GridStep step = StepOf(action.move, current_, Last(), kPageRows, tabStart_);
  current_ = step.to;
  if (!action.extend) anchor_ = current_;
  tabStart_ = step.tabStart;
  Store();
}

// Keeps the caret between 0 and the text's size, the range that insert in Type accepts.
void MemoryGridView::MoveCaret(const KeyChord& chord) {
  if (chord.ctrl || chord.shift) return;
  if (SameKeyName(chord.key, "Left") && caret_ > 0) --caret_;
  if (SameKeyName(chord.key, "Right") && caret_ < text_.size()) ++caret_;
  if (SameKeyName(chord.key, "Home")) caret_ = 0;
  if (SameKeyName(chord.key, "End")) caret_ = text_.size();
}

void MemoryGridView::Store() {
  grid_.Selection = {std::min(current_.col, anchor_.col), std::min(current_.row, anchor_.row),
                     std::max(current_.col, anchor_.col), std::max(current_.row, anchor_.row)};
}

}  // namespace platform
