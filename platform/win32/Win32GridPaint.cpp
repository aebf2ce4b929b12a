// The grid's drawing: every cell in sight into a bitmap, then the bitmap onto the window.
#include <algorithm>
#include <string>

#include "platform/Colours.h"
#include "platform/win32/Win32GridImpl.h"
#include "platform/win32/Win32Text.h"

namespace platform {

namespace {

constexpr wchar_t kEllipsis = 0x2026;

// The text with its middle replaced by an ellipsis so that it fits width; the text itself when
// it fits.
std::wstring ElideMiddle(HDC dc, const std::wstring& text, int width) {
  if (Win32Grid::Impl::TextWidth(dc, text) <= width) return text;
  const auto candidate = [&](std::size_t kept) {
    const std::size_t head = (kept + 1) / 2;
    return text.substr(0, head) + kEllipsis + text.substr(text.size() - (kept - head));
  };
  std::size_t low = 0;  // always fits (or nothing does)
  std::size_t high = text.size();
  while (high - low > 1) {
    const std::size_t middle = (low + high) / 2;
    (Win32Grid::Impl::TextWidth(dc, candidate(middle)) <= width ? low : high) = middle;
  }
  return candidate(low);
}

// Quiet tints, light enough for black text: blue for a free unknown, rose for a contradiction,
// amber for a rounding residue.
COLORREF MarkColour(CellMarkKind kind) {
  switch (kind) {
    case CellMarkKind::Free:
      return RGB(0xE3, 0xEC, 0xF8);
    case CellMarkKind::Contradiction:
      return RGB(0xF8, 0xDF, 0xDF);
    case CellMarkKind::Residue:
      break;
  }
  return RGB(0xFA, 0xEE, 0xC4);
}

}  // namespace

bool Win32Grid::Impl::IsElided(HDC dc, int c, int r) const {
  const std::wstring text = ToWide(grid.At(r, c).view());
  return TextWidth(dc, text) > widths[static_cast<std::size_t>(c)] - 2 * Scaled(kTextMargin) - 1;
}

void Win32Grid::Impl::PaintCell(HDC dc, int c, int r) {
  RECT rect = CellRect(c, r);
  const bool fixed = c < grid.FixedCols || r < grid.FixedRows;
  const bool current = !fixed && c == col && r == row;
  const bool selected = !fixed && IsSelected(c, r);
  const bool focused = ::GetFocus() == hwnd;
  int background = COLOR_WINDOW;
  int foreground = COLOR_WINDOWTEXT;
  if (fixed) {
    background = COLOR_BTNFACE;
    foreground = COLOR_BTNTEXT;
  } else if (selected && (!current || (grid.Options & goDrawFocusSelected) != 0)) {
    background = COLOR_HIGHLIGHT;
    foreground = COLOR_HIGHLIGHTTEXT;
  }
  const CellMark* mark = fixed || selected ? nullptr : grid.MarkAt(r, c);
  if (mark != nullptr) {
    HBRUSH tint = ::CreateSolidBrush(MarkColour(mark->kind));
    ::FillRect(dc, &rect, tint);
    ::DeleteObject(tint);
  } else {
    ::FillRect(dc, &rect, ::GetSysColorBrush(background));
  }
  if (fixed) {
    RECT edge = rect;
    ::DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
  } else {
    // The lines between data cells: right and bottom of each.
    HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DC_BRUSH));
    ::SetDCBrushColor(dc, lineColour);
    ::PatBlt(dc, rect.right - 1, rect.top, 1, rect.bottom - rect.top, PATCOPY);
    ::PatBlt(dc, rect.left, rect.bottom - 1, rect.right - rect.left, 1, PATCOPY);
    ::SelectObject(dc, old);
  }
  RECT textRect{rect.left + Scaled(kTextMargin), rect.top, rect.right - Scaled(kTextMargin) - 1,
                rect.bottom - 1};
  const std::wstring text =
      ElideMiddle(dc, ToWide(grid.At(r, c).view()), std::max(0L, textRect.right - textRect.left));
  ::SetTextColor(dc, ::GetSysColor(foreground));
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (current && focused && !editing) {
    RECT focus{rect.left, rect.top, rect.right - 1, rect.bottom - 1};
    ::DrawFocusRect(dc, &focus);
  }
}

void Win32Grid::Impl::Paint(HDC target) {
  lineColour = LineColour();
  const RECT client = Client();
  HDC dc = ::CreateCompatibleDC(target);
  HBITMAP bitmap =
      ::CreateCompatibleBitmap(target, std::max(1L, client.right), std::max(1L, client.bottom));
  HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
  HGDIOBJ oldFont = font != nullptr ? ::SelectObject(dc, font) : nullptr;
  ::SetBkMode(dc, TRANSPARENT);
  ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_WINDOW));
  if (grid.RowCount() > 0 && grid.ColCount() > 0) {
    const int lastRow = std::min(grid.RowCount() - 1, topRow + VisibleRows());
    int lastCol = leftCol;
    for (int x = FixedWidth(); lastCol < grid.ColCount() && x < client.right; ++lastCol) {
      x += widths[static_cast<std::size_t>(lastCol)];
    }
    for (int r = topRow; r <= lastRow; ++r) {
      for (int c = leftCol; c < lastCol; ++c) PaintCell(dc, c, r);
      PaintCell(dc, 0, r);
    }
    for (int c = leftCol; c < lastCol; ++c) PaintCell(dc, c, 0);
    PaintCell(dc, 0, 0);
  }
  ::BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  if (oldFont != nullptr) ::SelectObject(dc, oldFont);
  ::SelectObject(dc, oldBitmap);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
}

COLORREF Win32Grid::Impl::LineColour() {
  const auto system = [](int index) {
    const COLORREF colour = ::GetSysColor(index);
    return Rgb{GetRValue(colour), GetGValue(colour), GetBValue(colour)};
  };
  const Rgb line =
      GridLineColour(system(COLOR_BTNSHADOW), system(COLOR_WINDOW), system(COLOR_WINDOWTEXT));
  return RGB(line.r, line.g, line.b);
}

}  // namespace platform
