// The string grid on the screen: a window class of our own that draws the grid's store, its
// fixed row and column as headers that stay in place while the cells scroll, a focus cell drawn
// selected, and an edit control over the focused cell while it is edited. The view hooks itself
// to the grid for as long as it lives, so the grid must outlive it.
//
// Entry as in a spreadsheet (with goEditing; Tab keys with goTabs, rectangles with goRangeSelect):
//   typing                 starts an entry: the cell's text is replaced by what is typed
//   Enter, F2, double click edit in place: the caret at the end of the cell's text
//   Enter / Shift+Enter    in an editor: commit, then one row down / up; down goes back to the
//                          column where a run of Tab moves began, as a new line of a table;
//                          Shift+Enter moves up outside an editor too
//   Tab / Shift+Tab        commit, then one column right / left, staying in the row
//   Ctrl+Tab, Ctrl+Shift+Tab  commit, then the next / previous control of the window
//   Up, Down, Page Up/Down commit and move; Left and Right do too in an entry, while in place
//                          they move the caret
//   Escape                 drops the entry: the cell keeps what it held
//   Home / End             outside an editor: the row's first / last column; with Ctrl the
//                          first / last cell
//   Shift with arrows or a click, dragging: a rectangle of cells (the grid's Selection)
//   Delete                 empties the focused cell (an edit like any other)
// Leaving the editor hands its text over too. A cell holds one line: a block (text with tabs or
// line breaks) pasted into the editor hands the typed text over and goes to the window's Paste
// (SetPasteBlock), or without one gives the editor its first line. The editor takes only
// characters that Windows-1251 holds, a minus sign in any form as '-', and says so in a balloon
// when it refuses one.
//
// A text wider than its cell is elided in the middle (its start and its exponent stay in sight)
// and shows whole as the cell's tool tip. With goColSizing a column is widened by dragging its
// divider in the header row and fitted to its texts by a double click there; widths are the
// view's own, never the grid's data. Sizes are the designed ones times the window's scale.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/StringGrid.h"

namespace platform {

class Win32Grid {
 public:
  // A child window of parent (a window handle) with the control identifier id.
  Win32Grid(TStringGrid& grid, void* parent, int id);
  ~Win32Grid();
  Win32Grid(const Win32Grid&) = delete;
  Win32Grid& operator=(const Win32Grid&) = delete;

  void* Handle() const;
  void* Editor() const;  // the edit control, hidden while no cell is edited
  // The font (a font handle, which the caller keeps) and the scale of the designed sizes.
  void SetFont(void* font, double scale);

  bool IsEditing() const;
  // True while the open editor was started by typing (arrows commit), false in place.
  bool IsEntry() const;
  // An open editor hands its text to the store and closes, as when the focus leaves it.
  void CommitEdit();
  // Pastes a block that was pasted into the editor the way the window's Paste does; false when
  // the window has no such command.
  void SetPasteBlock(std::function<bool()> paste);

  // View state in grid coordinates: data cells from 1.
  int Col() const;
  int Row() const;
  int LeftCol() const;  // the first data column in sight
  int TopRow() const;
  int ColWidth(int col) const;  // in pixels on the screen
  int RowHeight() const;
  void SetCurrent(int row, int col);  // and scrolls it into sight
  // The tool tip at a point of the window: a cell's whole text when it is shown elided.
  std::string ToolTipAt(int x, int y) const;
  // The text of the editor's refusal while it is shown; empty otherwise.
  std::wstring RefusalShown() const;

  // Registers the window class; once per process, before the first grid.
  static void RegisterWindowClass();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
