// The grid's drawing: every cell in sight into a bitmap, then the bitmap onto the window.
#include <algorithm>
#include <string>

#include "platform/Colours.h"
#include "platform/NumberElision.h"
#include "platform/win32/Win32GridImpl.h"
#include "platform/win32/Win32Text.h"

namespace platform {

namespace {

constexpr wchar_t kEllipsis = 0x2026;

// The text with its middle replaced by an ellipsis so that it fits width; the text itself when
// it fits.
std::wstring ElideMiddle(HDC dc, const std::wstring& text, int width) {
  // The head takes the odd character: "abcdefgh" with 5 kept becomes "abc", the ellipsis and "gh".
  const auto candidate = [&](std::size_t kept) {
    const std::size_t head = (kept + 1) / 2;
    return text.substr(0, head) + kEllipsis + text.substr(text.size() - (kept - head));
  };
  std::size_t low = 0;  // always fits (or nothing does)
  // Shown has already found the whole text too wide, so the full length serves as a bound and is
  // not tried. The halving relies on a text growing wider as more of it is kept.
  std::size_t high = text.size();
  while (high - low > 1) {
    const std::size_t middle = (low + high) / 2;
    (Win32Grid::Impl::TextWidth(dc, candidate(middle)) <= width ? low : high) = middle;
  }
  // With low still 0 this is the ellipsis alone, even if that is wider than the room.
  return candidate(low);
}

// A number keeps its size in sight (NumberElision.h).
std::wstring ElideNumber(HDC dc, const std::wstring& text, const NumberParts& parts, int width) {
  // kept.tail is the position where the tail begins, not its length: head 2 and tail 7 turn
  // "123456789" into "12", the ellipsis and "89".
  const auto shortened = [&](KeptParts kept) {
    return text.substr(0, kept.head) + kEllipsis + text.substr(kept.tail);
  };
  return shortened(ShortenNumber(parts, text.size(), [&](KeptParts kept) {
    return Win32Grid::Impl::TextWidth(dc, shortened(kept)) <= width;
  }));
}

}  // namespace

// The same comparison as in Shown, so both agree when the text exactly fills the room. The dc must
// have the grid's font selected, or the widths differ from those painted.
bool Win32Grid::Impl::IsElided(HDC dc, int c, int r) const {
  const std::wstring text = ToWide(grid.At(r, c).view());
  return TextWidth(dc, text) > TextRoom(c);
}

// The last 1 is the line at the cell's right edge. Must agree with textRect in PaintCell and with
// the sum in FitColumn.
int Win32Grid::Impl::TextRoom(int c) const {
  return std::max(0, widths[static_cast<std::size_t>(c)] - 2 * Scaled(kTextMargin) - 1);
}

Win32Grid::Impl::ShownText Win32Grid::Impl::Shown(HDC dc, int c, int r) const {
  std::wstring text = ToWide(grid.At(r, c).view());
  // Header cells are never treated as numbers: a year as a column title stays on the left and is
  // shortened in the middle.
  const bool fixed = c < grid.FixedCols || r < grid.FixedRows;
  const NumberParts parts = PartsOfNumber(std::wstring_view(text));
  const bool number = !fixed && parts.number;
  const int room = TextRoom(c);
  if (TextWidth(dc, text) <= room) return {std::move(text), number};
  if (number) return {ElideNumber(dc, text, parts, room), true};
  return {ElideMiddle(dc, text, room), false};
}

void Win32Grid::Impl::PaintCell(HDC dc, int c, int r) {
  RECT rect = CellRect(c, r);
  const bool fixed = c < grid.FixedCols || r < grid.FixedRows;
  const bool current = !fixed && c == col && r == row;
  // The current cell inside a selection keeps the plain window colours unless goDrawFocusSelected
  // is set, which makes it stand out from the rest.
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
  // A selected cell shows no mark, not even the current one that is left without the highlight.
  const CellMark* mark = fixed || selected ? nullptr : grid.MarkAt(r, c);
  if (mark != nullptr) {
    // Indexes the table that Paint fills before it draws the first cell.
    HBRUSH tint = ::CreateSolidBrush(tints[static_cast<std::size_t>(mark->kind)]);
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
  const ShownText shown = Shown(dc, c, r);
  ::SetTextColor(dc, ::GetSysColor(foreground));
  ::DrawTextW(dc, shown.text.c_str(), static_cast<int>(shown.text.size()), &textRect,
              (shown.number ? DT_RIGHT : DT_LEFT) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // Drawn last and once per fill of the cell: DrawFocusRect inverts pixels, so a second call on
  // the same rectangle would erase it.
  if (current && focused && !editing) {
    RECT focus{rect.left, rect.top, rect.right - 1, rect.bottom - 1};
    ::DrawFocusRect(dc, &focus);
  }
}

void Win32Grid::Impl::Paint(HDC target) {
  // Taken anew at each paint, so a change of the system's colours shows at the next one.
  lineColour = LineColour();
  tints = Tints();
  const RECT client = Client();
  HDC dc = ::CreateCompatibleDC(target);
  // Made to match target, not dc: a new memory DC holds a one-pixel monochrome bitmap, and a
  // bitmap matching it would have no colours.
  HBITMAP bitmap =
      ::CreateCompatibleBitmap(target, std::max(1L, client.right), std::max(1L, client.bottom));
  HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
  HGDIOBJ oldFont = font != nullptr ? ::SelectObject(dc, font) : nullptr;
  ::SetBkMode(dc, TRANSPARENT);
  ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_WINDOW));
  if (grid.RowCount() > 0 && grid.ColCount() > 0) {
    // One row more than VisibleRows, for the row cut by the bottom edge: at height 230 with rows
    // of 20, rows 1 to 11 are drawn and row 11 shows half. The bound on RowCount() keeps a short
    // grid from reading past its end.
    const int lastRow = std::min(grid.RowCount() - 1, topRow + VisibleRows());
    // Ends one past the last column to draw, the column cut by the right edge included.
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
  // The bitmap cannot be deleted while it is selected, and the font lives on after this DC, so
  // both are taken out first.
  if (oldFont != nullptr) ::SelectObject(dc, oldFont);
  ::SelectObject(dc, oldBitmap);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
}

namespace {

Rgb System(int index) {
  const COLORREF colour = ::GetSysColor(index);
  return Rgb{GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

}  // namespace

COLORREF Win32Grid::Impl::LineColour() {
  const Rgb line =
      GridLineColour(System(COLOR_BTNSHADOW), System(COLOR_WINDOW), System(COLOR_WINDOWTEXT));
  return RGB(line.r, line.g, line.b);
}

std::array<COLORREF, kMarkKinds> Win32Grid::Impl::Tints() {
  std::array<COLORREF, kMarkKinds> tints{};
  // A kind missing from this list would keep the value 0 and be painted black, so a new kind has
  // to be added here as well.
  for (const CellMarkKind kind : {CellMarkKind::Free, CellMarkKind::Contradiction,
                                  CellMarkKind::Residue, CellMarkKind::Outside}) {
    const Rgb tint = MarkTint(kind, System(COLOR_WINDOW), System(COLOR_WINDOWTEXT));
    tints[static_cast<std::size_t>(kind)] = RGB(tint.r, tint.g, tint.b);
  }
  return tints;
}

}  // namespace platform
