// The grid's keys (GridKeys.h) and mouse, and the focused cell and rectangle they move.
#include <algorithm>
#include <iterator>
#include <string>

#include "platform/GridMenu.h"
#include "platform/win32/Win32GridImpl.h"
#include "platform/win32/Win32Guard.h"
#include "platform/win32/Win32Keys.h"
#include "platform/win32/Win32Text.h"

namespace platform {

// Moves the focused cell and brings selection, scroll position and scroll bars into line with it.
// Without extend, or without goRangeSelect, the selection shrinks to the new cell.
void Win32Grid::Impl::MoveTo(int c, int r, bool extend) {
  if (grid.ColCount() < 2 || grid.RowCount() < 2) return;
  col = c;
  row = r;
  // Comes before the anchor is set, so that the anchor takes the corrected cell.
  Clamp();
  if (!extend || (grid.Options & goRangeSelect) == 0) {
    anchorCol = col;
    anchorRow = row;
  }
  // Any move that doesn't come from Apply ends the run of Tab moves.
  if (!tabbing) tabStart = -1;
  StoreSelection();
  EnsureVisible(col, row);
  UpdateScrollBars();
  ::InvalidateRect(hwnd, nullptr, FALSE);
}

void Win32Grid::Impl::LeaveGrid(bool backward) {
  HWND root = ::GetAncestor(hwnd, GA_ROOT);
  HWND next = root != nullptr ? ::GetNextDlgTabItem(root, hwnd, backward ? TRUE : FALSE) : nullptr;
  // The search can come back to the grid itself when there is no other stop; the focus then stays.
  if (next != nullptr && next != hwnd) ::SetFocus(next);
}

// The anchor may lie on any side of the focused cell, hence the minimum and maximum: focus at
// column 2, row 3 and anchor at column 4, row 5 select columns 2 to 4 and rows 3 to 5.
bool Win32Grid::Impl::IsSelected(int c, int r) const {
  return c >= std::min(col, anchorCol) && c <= std::max(col, anchorCol) &&
         r >= std::min(row, anchorRow) && r <= std::max(row, anchorRow);
}

void Win32Grid::Impl::StoreSelection() {
  grid.Selection = {std::min(col, anchorCol), std::min(row, anchorRow), std::max(col, anchorCol),
                    std::max(row, anchorRow)};
}

void Win32Grid::Impl::OnKeyDown(WPARAM key) {
  const GridAction action = GridActionFor(KeyOf(key), CellEditor::kClosed, KeyOptionsOf(grid));
  switch (action.kind) {
    case GridActionKind::kEdit:
      OpenEditor(nullptr);
      break;
    case GridActionKind::kClear:
      // The window's own clearing goes first; only when it has none is the focused cell emptied
      // here.
      if (roles && roles(CommandRole::kClearCells)) break;
      RunGuarded([&] { SetCellText(col, row, std::string()); });
      break;
    case GridActionKind::kMove:
    case GridActionKind::kLeave:
      Apply(action);
      break;
    default:
      break;
  }
}

void Win32Grid::Impl::Apply(const GridAction& action) {
  if (action.kind == GridActionKind::kLeave) {
    LeaveGrid(action.backward);
    return;
  }
  const int page = VisibleRows();
  const GridCell last{std::max(1, grid.RowCount() - 1), std::max(1, grid.ColCount() - 1)};
  // The step is worked out from the old position and page size, before the view is scrolled below.
  const GridStep step = StepOf(action.move, {row, col}, last, page, tabStart);
  // A page scrolls the view by as much as the focus moves.
  if (action.move == GridMove::kPageUp) topRow -= page;
  if (action.move == GridMove::kPageDown) topRow += page;
  Clamp();
  // Tells MoveTo to leave tabStart alone; the value StepOf returned is stored after the move.
  tabbing = true;
  MoveTo(step.to.col, step.to.row, action.extend);
  tabbing = false;
  tabStart = step.tabStart;
}

KeyChord Win32Grid::Impl::KeyOf(WPARAM key) {
  return PortableChord(ChordOfKeyMessage(static_cast<unsigned>(key), 0));
}

// True means that the key is used up and must not reach the edit control.
bool Win32Grid::Impl::EditorKey(WPARAM key) {
  const GridAction action = GridActionFor(
      KeyOf(key), entry ? CellEditor::kEntry : CellEditor::kInPlace, KeyOptionsOf(grid));
  switch (action.kind) {
    case GridActionKind::kCancel:
      Cancel();
      return true;
    case GridActionKind::kMove:
    case GridActionKind::kLeave:
      // Commit writes to the cell at col and row, so it must run before Apply moves them. It also
      // returns the focus to the grid, from where the next move or the search for the next control
      // starts.
      Commit(true);
      Apply(action);
      return true;
    default:
      return false;
  }
}

void Win32Grid::Impl::OnChar(wchar_t ch) {
  if (ch < 0x20 || ch == 0x7F || (grid.Options & goEditing) == 0) return;
  const std::wstring nothing;
  // Opens an empty entry and then sends the character to it, so that the first one passes the same
  // check in EditorProc as those typed later.
  OpenEditor(&nothing);
  ::SendMessageW(editor, WM_CHAR, ch, 0);
}

void Win32Grid::Impl::OnButtonDown(int x, int y, bool shift) {
  ::SetFocus(hwnd);  // an open editor hands its text over as it loses the focus
  const int divider = DividerAt(x, y);
  // A divider is grabbed before any cell is looked for, as it lies over the header cells.
  if (divider > 0) {
    dragCol = divider;
    dragStartX = x;
    dragStartWidth = widths[static_cast<std::size_t>(divider)];
    ::SetCapture(hwnd);
    return;
  }
  int c = 0;
  int r = 0;
  if (HitTest(x, y, c, r) && c >= 1 && r >= 1) {
    MoveTo(c, r, shift);
    selecting = true;  // dragging marks a rectangle
    ::SetCapture(hwnd);
  }
}

void Win32Grid::Impl::OnDoubleClick(int x, int y) {
  const int divider = DividerAt(x, y);
  if (divider > 0) {
    FitColumn(divider);
    return;
  }
  int c = 0;
  int r = 0;
  if (HitTest(x, y, c, r) && c >= 1 && r >= 1 && (grid.Options & goEditing) != 0) {
    MoveTo(c, r);
    OpenEditor(nullptr);
  }
}

void Win32Grid::Impl::OnMouseMove(int x, int y) {
  if (dragCol > 0) {
    // The width is reckoned from where the drag began, not from the last move, so nothing adds up.
    // From a width of 60 grabbed at x = 200, x = 230 gives 90, and x = 120 gives -20, which is
    // raised to the minimum.
    widths[static_cast<std::size_t>(dragCol)] =
        std::max(Scaled(kMinColWidth), dragStartWidth + x - dragStartX);
    UpdateScrollBars();
    ::InvalidateRect(hwnd, nullptr, FALSE);
    return;
  }
  int c = -1;
  int r = -1;
  if (!HitTest(x, y, c, r)) c = r = -1;
  if (selecting && DragPastEdge(x, y)) return;
  // Moves within the same cell are skipped, which saves a repaint for each.
  if (selecting && c >= 1 && r >= 1 && (c != col || r != row)) MoveTo(c, r, true);
  if (c != tipCol || r != tipRow) {
    tipCol = c;
    tipRow = r;
    // The tip asks for the text of the cell it is over anew.
    ::SendMessageW(tip, TTM_POP, 0, 0);
  }
}

bool Win32Grid::Impl::DragPastEdge(int x, int y) {
  const RECT client = Client();
  const bool right = x >= client.right;
  // The fixed column and row count as past the edge, so dragging onto a header scrolls back.
  const bool left = x < FixedWidth();
  const bool below = y >= client.bottom;
  const bool above = y < rowHeight;
  if (!right && !left && !below && !above) {
    ::KillTimer(hwnd, kDragScrollTimer);
    return false;
  }
  // The cell under the mouse along the edge it has not passed, the one beyond the cells in
  // sight along the edge it has.
  int c = col;
  int r = row;
  HitTest(std::clamp(x, FixedWidth(), static_cast<int>(client.right) - 1),
          std::clamp(y, rowHeight, static_cast<int>(client.bottom) - 1), c, r);
  // With leftCol 3 and 4 columns in sight this is column 7. Past a corner, both the column and the
  // row are replaced.
  if (right) c = leftCol + VisibleColsFrom(leftCol);
  if (left) c = leftCol - 1;
  if (below) r = topRow + VisibleRows();
  if (above) r = topRow - 1;
  // Keeps the target among the data cells: at leftCol 1 a drag to the left asks for column 0 and
  // gets 1.
  MoveTo(std::clamp(c, 1, std::max(grid.ColCount() - 1, 1)),
         std::clamp(r, 1, std::max(grid.RowCount() - 1, 1)), true);
  // The mouse may stay where it is: the grid goes on scrolling until it comes back or lets go.
  ::SetTimer(hwnd, kDragScrollTimer, kDragScrollEvery, nullptr);
  return true;
}

void Win32Grid::Impl::DragScrollTick() {
  // The timer carries no mouse position, and a mouse at rest sends no moves, so the position is
  // asked for here.
  POINT point{};
  ::GetCursorPos(&point);
  ::ScreenToClient(hwnd, &point);
  // The test of selecting comes first, because DragPastEdge would itself extend the selection.
  if (!selecting || !DragPastEdge(point.x, point.y)) ::KillTimer(hwnd, kDragScrollTimer);
}

void Win32Grid::Impl::OnContextMenu(int x, int y) {
  if (!roles || !hasRole) return;
  // The keyboard gives no point, so the menu opens under the focused cell.
  if (x == -1 && y == -1) {
    const RECT cell = CellRect(col, row);
    POINT at{cell.left, cell.bottom};
    ::ClientToScreen(hwnd, &at);
    x = at.x;
    y = at.y;
  }
  HMENU menu = ::CreatePopupMenu();
  // Command numbers are the table's index plus 1, since 0 means that nothing was chosen. They
  // don't depend on which items were left out: 3 always stands for kGridMenu[2].
  for (std::size_t i = 0; i < std::size(kGridMenu); ++i) {
    const GridMenuItem& item = kGridMenu[i];
    if (!hasRole(item.role)) continue;
    const std::wstring text = ToWide(item.text) + L'\t' + ToWide(item.keys);
    ::AppendMenuW(menu, MF_STRING, i + 1, text.c_str());
  }
  const int chosen =
      ::GetMenuItemCount(menu) > 0
          ? ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, hwnd, nullptr)
          : 0;
  ::DestroyMenu(menu);
  if (chosen > 0) roles(kGridMenu[static_cast<std::size_t>(chosen) - 1].role);
}

}  // namespace platform
