// The string grid on the screen: a window class of our own that draws the grid's store, its
// fixed row and column as headers that stay in place while the cells scroll, a focus cell drawn
// selected, and an edit control over the focused cell while it is edited. The view hooks itself
// to the grid for as long as it lives, so the grid must outlive it.
//
// The keys are the grid's keys of GridKeys.h. Typing starts an entry (the cell's text is
// replaced by what is typed); F2, Enter and a double click edit in place, the caret at the end
// of the cell's text; Shift with a click, and dragging, mark a rectangle of cells (the grid's
// Selection).
// Leaving the editor hands its text over too. A cell holds one line: a block (text with tabs or
// line breaks) pasted into the editor hands the typed text over and goes to the window's Paste
// (CommandRole::kPaste), or without one gives the editor its first line. The editor takes only
// characters that Windows-1251 holds, a minus sign in any form as '-', and says so in a balloon
// when it refuses one.
//
// A number wider than its cell keeps its size in sight (NumberElision.h), any other text is
// elided in the middle; either shows whole as the cell's tool tip. Numbers sit at the right. With
// goColSizing a column is widened by dragging its divider in the header row and fitted to its texts
// by a double click there; widths are the view's own, never the grid's data. Sizes are the designed
// ones times the window's scale. A right click, the menu key or Shift+F10 opens the menu of
// GridMenu.h.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/FormWindow.h"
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
  // Plays one of the window's roles (FormWindow.h), as a block pasted into the editor and
  // Delete do; false when the window has no such role.
  void SetRoles(std::function<bool(CommandRole)> play, std::function<bool(CommandRole)> has);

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
  // What cell (row, col) shows and whether at the right of the cell.
  struct CellShown {
    std::wstring text;
    bool right = false;
  };
  CellShown ShownAt(int row, int col) const;
  // The cells' tool tip window, and whether it is shown.
  void* ToolTipWindow() const;
  // The text of the editor's refusal while it is shown; empty otherwise.
  std::wstring RefusalShown() const;

  // Registers the window class; once per process, before the first grid.
  static void RegisterWindowClass();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
