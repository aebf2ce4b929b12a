// A grid's view in memory, driven as a toolkit's view is: the focused cell and the rectangle,
// the run of Tab moves, and an open editor with its caret, all by the grid's keys (GridKeys.h).
// A page is kPageRows rows. The grid must outlive the view.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/FormWindow.h"
#include "platform/GridKeys.h"
#include "platform/StringGrid.h"

namespace platform {

class MemoryGridView {
 public:
  static constexpr int kPageRows = 10;

  explicit MemoryGridView(TStringGrid& grid);

  // Set by the window: plays one of its roles (FormWindow.h); false when it has no such role.
  std::function<bool(CommandRole)> PlayRole;

  TStringGrid& Grid() const { return grid_; }
  GridCell Current() const { return current_; }
  void SetCurrent(GridCell cell);  // a click: one cell marked, the run of Tab moves ended
  CellEditor Editor() const { return editor_; }
  const std::string& EditorText() const { return text_; }

  // The grid's action for the chord, carried out but for a leave, which is the window's; an
  // open editor keeps the chords that are not the grid's (Left, Right, Home and End move its
  // caret).
  GridAction Press(const KeyChord& chord);
  // Each character: into the open editor at the caret, or starting an entry.
  void Type(std::string_view text);
  void DoubleClick(GridCell cell);
  // An entry on cell holding text, the caret at its end.
  void OpenEntry(GridCell cell, std::string text);
  // The editor's text, up to its first tab or line break, goes into the cell (OnUserEdit
  // follows when it changed) and the editor closes; nothing happens without one.
  void Commit();
  void Cancel();
  // What a command asked of the view (TStringGrid::RequestShowAt, RequestMark), once it ended.
  void TakeRequests();

 private:
  GridCell Last() const;
  void Open(CellEditor kind, std::string text);
  void Move(const GridAction& action);
  void MoveCaret(const KeyChord& chord);
  void Store();

  TStringGrid& grid_;
  GridCell current_;
  GridCell anchor_;  // the rectangle's corner opposite the focused cell
  int tabStart_ = -1;
  CellEditor editor_ = CellEditor::kClosed;
  std::string text_;
  std::size_t caret_ = 0;
};

}  // namespace platform
