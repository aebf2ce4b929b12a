// The grid's keys, once for every window backend: a chord and the state of the cell editor give
// an action, which a backend carries out on its view, and a move gives the cell it goes to.
//
// Entry as in a spreadsheet (with goEditing; Tab keys with goTabs, rectangles with goRangeSelect):
//   Enter, F2              outside an editor: edit in place
//   Enter / Shift+Enter    commit, then one row down / up; down goes back to the column where a
//                          run of Tab moves began, as a new line of a table; Shift+Enter moves
//                          up outside an editor too
//   Tab / Shift+Tab        commit, then one column right / left, staying in the row
//   Ctrl+Tab, Ctrl+Shift+Tab  commit, then the next / previous control of the window
//   Up, Down, Page Up/Down commit and move; Left and Right do too in an entry, while in place
//                          they move the caret
//   Escape                 in an editor: drop the entry, the cell keeps what it held
//   Home / End             outside an editor: the row's first / last column; with Ctrl the
//                          first / last cell
//   Shift with a move      outside an editor: a rectangle from the cell where it began
//   Delete                 outside an editor: empty the marked cells (the window's
//                          CommandRole::kClearCells), or without it the focused cell
// A key with Alt is never the grid's. Typing, the mouse and the caret are the backend's.
#pragma once

#include <string_view>

#include "platform/KeyChord.h"

class TStringGrid;

namespace platform {

enum class CellEditor { kClosed, kEntry, kInPlace };

enum class GridMove {
  kLeft,
  kRight,
  kUp,
  kDown,
  kPageUp,
  kPageDown,
  kRowStart,
  kRowEnd,
  kFirstCell,
  kLastCell,
  kNextLine,  // Enter: down, to where a run of Tab moves began
  kTabLeft,
  kTabRight,
};

enum class GridActionKind {
  kNone,    // not the grid's: an open editor or the window keeps the key
  kEdit,    // open an editor in place on the focused cell
  kClear,   // empty the focused cell
  kCancel,  // close the editor, dropping its text
  kMove,    // an open editor commits, then the focus moves
  kLeave,   // an open editor commits, then the window's next control has the focus
};

struct GridAction {
  GridActionKind kind = GridActionKind::kNone;
  GridMove move = GridMove::kDown;
  bool extend = false;    // kMove: the rectangle keeps its other corner
  bool backward = false;  // kLeave: the previous control
  bool operator==(const GridAction&) const = default;
};

// What of the grid's Options the keys depend on.
struct GridKeyOptions {
  bool editing = false;
  bool tabs = false;
  bool rangeSelect = false;
};
GridKeyOptions KeyOptionsOf(const TStringGrid& grid);

GridAction GridActionFor(const KeyChord& chord, CellEditor editor, const GridKeyOptions& options);

// A data cell: rows and columns from 1.
struct GridCell {
  int row = 1;
  int col = 1;
  bool operator==(const GridCell&) const = default;
};

// The focused cell after a move from `from`, kept inside the data cells up to `last`, a page
// being `page` rows, and the column where the run of Tab moves that Enter goes back to began
// (-1 for none): a Tab move starts a run or keeps it, any other move ends it.
struct GridStep {
  GridCell to;
  int tabStart = -1;
};
GridStep StepOf(GridMove move, GridCell from, GridCell last, int page, int tabStart);

}  // namespace platform
