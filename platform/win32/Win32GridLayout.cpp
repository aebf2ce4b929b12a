// The grid's geometry on the screen: what is in sight, where a cell is, the scroll bars and the
// columns' widths.
#include <algorithm>
#include <cstdlib>

#include "platform/win32/Win32GridImpl.h"
#include "platform/win32/Win32Guard.h"
#include "platform/win32/Win32Text.h"

namespace platform {

// Counts whole data rows below the header: a client height of 230 with rows of 20 gives (230 - 20)
// / 20 = 10, and the cut row is left out. At least 1, so a page is never empty.
int Win32Grid::Impl::VisibleRows() const {
  return std::max(1, (ClientHeight() - rowHeight) / std::max(rowHeight, 1));
}

// Column widths differ, so the count holds only for this first column. A first column wider than
// the window still counts as 1.
int Win32Grid::Impl::VisibleColsFrom(int first) const {
  const int right = ClientWidth();
  int x = FixedWidth();
  int count = 0;
  for (int c = first; c < grid.ColCount(); ++c) {
    x += widths[static_cast<std::size_t>(c)];
    if (x > right) break;
    ++count;
  }
  return std::max(1, count);
}

int Win32Grid::Impl::MaxTopRow() const {
  return std::max(1, grid.RowCount() - VisibleRows());
}

// Walks left from the last column while the one before it still fits. With room 200 and six
// columns of 80, column 4 joins column 5 (80 <= 120), column 3 does not (80 > 40), so the answer
// is 4.
int Win32Grid::Impl::MaxLeftCol() const {
  int room = ClientWidth() - FixedWidth();
  int first = grid.ColCount() - 1;
  while (first > 1 && widths[static_cast<std::size_t>(first - 1)] <=
                          room - widths[static_cast<std::size_t>(first)]) {
    room -= widths[static_cast<std::size_t>(first)];
    --first;
  }
  return std::max(1, first);
}

RECT Win32Grid::Impl::CellRect(int c, int r) const {
  RECT rect{};
  if (c == 0) {
    rect.left = 0;
  } else {
    rect.left = FixedWidth();
    for (int k = leftCol; k < c; ++k) rect.left += widths[static_cast<std::size_t>(k)];
  }
  rect.right = rect.left + widths[static_cast<std::size_t>(c)];
  // The top row in sight lies right under the header: r == topRow gives rowHeight * 1. Rows above
  // topRow would land on the header or higher.
  rect.top = r == 0 ? 0 : rowHeight * (1 + r - topRow);
  rect.bottom = rect.top + rowHeight;
  return rect;
}

bool Win32Grid::Impl::HitTest(int x, int y, int& c, int& r) const {
  if (x < 0 || y < 0 || grid.ColCount() == 0 || grid.RowCount() == 0) return false;
  r = y < rowHeight ? 0 : topRow + (y - rowHeight) / std::max(rowHeight, 1);
  if (x < FixedWidth()) {
    c = 0;
  } else {
    int left = FixedWidth();
    // A cell owns its left edge but not its right one. Past the last column c ends at ColCount(),
    // which the final test refuses.
    c = leftCol;
    while (c < grid.ColCount() && left + widths[static_cast<std::size_t>(c)] <= x) {
      left += widths[static_cast<std::size_t>(c)];
      ++c;
    }
  }
  return c < grid.ColCount() && r < grid.RowCount();
}

int Win32Grid::Impl::DividerAt(int x, int y) const {
  if ((grid.Options & goColSizing) == 0 || y < 0 || y >= rowHeight) return -1;
  const int reach = Scaled(kDividerReach);
  int right = FixedWidth();
  const int clientRight = ClientWidth();
  for (int c = leftCol; c < grid.ColCount() && right <= clientRight; ++c) {
    right += widths[static_cast<std::size_t>(c)];
    // The divider belongs to the column on its left, and the leftmost one within reach wins.
    if (std::abs(x - right) <= reach) return c;
  }
  return -1;
}

void Win32Grid::Impl::UpdateScrollBars() {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  info.nMin = 1;
  // The system stops the thumb at nMax - nPage + 1: for 101 rows and a page of 10 that is 100 - 10
  // + 1 = 91, the same as MaxTopRow.
  info.nMax = std::max(1, grid.RowCount() - 1);
  info.nPage = static_cast<UINT>(VisibleRows());
  info.nPos = topRow;
  ::SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
  info.nMax = std::max(1, grid.ColCount() - 1);
  info.nPage = static_cast<UINT>(VisibleColsFrom(leftCol));
  info.nPos = leftCol;
  ::SetScrollInfo(hwnd, SB_HORZ, &info, TRUE);
}

// The upper bounds are kept at 1 or more because std::clamp needs low <= high; an empty grid
// therefore leaves all four at 1.
void Win32Grid::Impl::Clamp() {
  col = std::clamp(col, 1, std::max(1, grid.ColCount() - 1));
  row = std::clamp(row, 1, std::max(1, grid.RowCount() - 1));
  topRow = std::clamp(topRow, 1, MaxTopRow());
  leftCol = std::clamp(leftCol, 1, MaxLeftCol());
}

void Win32Grid::Impl::EnsureVisible(int c, int r) {
  if (r < topRow) topRow = r;
  // Row 25 with 10 rows in sight gives topRow 16, showing 16 to 25.
  if (r >= topRow + VisibleRows()) topRow = r - VisibleRows() + 1;
  if (c < leftCol) leftCol = c;
  while (leftCol < c && c >= leftCol + VisibleColsFrom(leftCol)) ++leftCol;
  Clamp();
}

void Win32Grid::Impl::Scroll(int bar, int code) {
  Commit(true);
  // A reference, so the cases below change topRow or leftCol itself, possibly out of range until
  // Clamp.
  int& first = bar == SB_VERT ? topRow : leftCol;
  const int page = bar == SB_VERT ? VisibleRows() : VisibleColsFrom(leftCol);
  switch (code) {
    case SB_LINEUP:
      --first;
      break;
    case SB_LINEDOWN:
      ++first;
      break;
    case SB_PAGEUP:
      first -= page;
      break;
    case SB_PAGEDOWN:
      first += page;
      break;
    case SB_TOP:
      first = 1;
      break;
    case SB_BOTTOM:
      first = bar == SB_VERT ? grid.RowCount() : grid.ColCount();
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      // nTrackPos is a full 32-bit position, while the scroll message carries only 16 bits.
      info.fMask = SIF_TRACKPOS;
      ::GetScrollInfo(hwnd, bar, &info);
      first = info.nTrackPos;
      break;
    }
    default:
      return;
  }
  Clamp();
  UpdateScrollBars();
  ::InvalidateRect(hwnd, nullptr, FALSE);
}

void Win32Grid::Impl::FitColumn(int c) {
  HDC dc = ::GetDC(hwnd);
  HGDIOBJ old = font != nullptr ? ::SelectObject(dc, font) : nullptr;
  int widest = 0;
  for (int r = 0; r < grid.RowCount(); ++r) {
    const TCellView text = grid.At(r, c);
    if (!text.empty()) widest = std::max(widest, TextWidth(dc, ToWide(text.view())));
  }
  if (old != nullptr) ::SelectObject(dc, old);
  ::ReleaseDC(hwnd, dc);
  // The reverse of TextRoom, so the widest text just fits: 60 wide with margins of 3 gives 67, and
  // 67 - 6 - 1 is 60 again.
  widths[static_cast<std::size_t>(c)] =
      std::max(Scaled(kMinColWidth), widest + 2 * Scaled(kTextMargin) + 1);
  UpdateScrollBars();
  ::InvalidateRect(hwnd, nullptr, FALSE);
}

}  // namespace platform
