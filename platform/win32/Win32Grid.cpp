#include "platform/win32/Win32Grid.h"

// The system's declarations first: the others build on them.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>
// clang-format on

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/Cp1251.h"
#include "platform/GridKeys.h"
#include "platform/win32/Win32Guard.h"
#include "platform/win32/Win32Keys.h"
#include "platform/win32/Win32Text.h"

namespace platform {

namespace {

constexpr wchar_t kClassName[] = L"TavrelGrid";
constexpr int kTextMargin = 2;           // designed pixels left of a cell's text
constexpr int kDividerReach = 3;         // designed pixels either side of a divider that grab it
constexpr int kMinColWidth = 4;          // designed pixels
constexpr UINT kRefusalTimer = 1;        // hides the editor's refusal
constexpr UINT kRefusalShownFor = 4000;  // ms
constexpr UINT_PTR kEditorSubclass = 1;
constexpr wchar_t kEllipsis = 0x2026;

constexpr auto kRefusedBefore = cp1251::FromUtf8("Символ «");
constexpr auto kRefusedAfter = cp1251::FromUtf8(
    "» нельзя ввести в ячейку: в ней допустимы только символы кодировки Windows-1251");

std::wstring WindowText(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
  const int copied = ::GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(copied, 0)));
  return text;
}

int TextWidth(HDC dc, const std::wstring& text) {
  SIZE size{};
  ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// A cell holds one line: what follows a tab or a line break is not the cell's.
std::size_t FirstBreak(const std::wstring& text) {
  return text.find_first_of(L"\t\r\n");
}

// The text with its middle replaced by an ellipsis so that it fits width; the text itself when
// it fits.
std::wstring ElideMiddle(HDC dc, const std::wstring& text, int width) {
  if (TextWidth(dc, text) <= width) return text;
  const auto candidate = [&](std::size_t kept) {
    const std::size_t head = (kept + 1) / 2;
    return text.substr(0, head) + kEllipsis + text.substr(text.size() - (kept - head));
  };
  std::size_t low = 0;  // always fits (or nothing does)
  std::size_t high = text.size();
  while (high - low > 1) {
    const std::size_t middle = (low + high) / 2;
    (TextWidth(dc, candidate(middle)) <= width ? low : high) = middle;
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

struct Win32Grid::Impl {
  Impl(TStringGrid& store, HWND parent, int id);
  ~Impl();

  // Geometry, in pixels of the screen.
  int Scaled(int designed) const { return static_cast<int>(std::lround(designed * scale)); }
  RECT Client() const {
    RECT r{};
    ::GetClientRect(hwnd, &r);
    return r;
  }
  int ClientWidth() const { return static_cast<int>(Client().right); }
  int ClientHeight() const { return static_cast<int>(Client().bottom); }
  int FixedWidth() const { return widths.empty() ? 0 : widths[0]; }
  int VisibleRows() const;
  int VisibleColsFrom(int first) const;
  int MaxTopRow() const;
  int MaxLeftCol() const;
  RECT CellRect(int col, int row) const;
  bool HitTest(int x, int y, int& col, int& row) const;
  int DividerAt(int x, int y) const;  // the data column whose right divider is at x; -1 if none
  bool IsElided(HDC dc, int col, int row) const;
  std::string ToolTipAt(int x, int y) const;

  void Paint(HDC dc);
  void PaintCell(HDC dc, int col, int row);
  void UpdateScrollBars();
  void Clamp();
  void EnsureVisible(int col, int row);
  // The focused cell; with extend the selection keeps its other corner, else it is this cell.
  void MoveTo(int col, int row, bool extend = false);
  void LeaveGrid(bool backward);
  bool IsSelected(int col, int row) const;
  void StoreSelection();
  void Scroll(int bar, int code);
  void Refresh();
  void Reshape();
  void ShowRequestedCell();

  // The grid's keys (GridKeys.h) outside the editor and in it; true when the editor's was taken.
  void OnKeyDown(WPARAM key);
  bool EditorKey(WPARAM key);
  void Apply(const GridAction& action);
  static KeyChord KeyOf(WPARAM key);
  bool PasteIntoEditor();
  void OnChar(wchar_t ch);
  void OnButtonDown(int x, int y, bool shift);
  void OnDoubleClick(int x, int y);
  void OnMouseMove(int x, int y);
  void FitColumn(int col);
  void SetCellText(int col, int row, std::string text);

  // An entry (replacement given: what is typed replaces the text, arrows commit) or an edit in
  // place (the cell's text with the caret at its end).
  void OpenEditor(const std::wstring* replacement);
  void Commit(bool refocus);
  void Cancel();
  void CheckEditorChange(const std::wstring& before, DWORD selection);
  void ShowRefusal(const std::wstring& character);
  void HideRefusal();

  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK EditorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR self);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  TStringGrid& grid;
  HWND hwnd = nullptr;
  HWND editor = nullptr;
  HWND tip = nullptr;      // the cells' tool tip
  HWND refusal = nullptr;  // the editor's balloon
  HFONT font = nullptr;
  double scale = 1.0;
  int col = 1;
  int row = 1;
  int leftCol = 1;
  int topRow = 1;
  int rowHeight = 0;
  std::vector<int> widths;  // of every column, the fixed one first
  bool editing = false;
  bool entry = false;  // the open editor was started by typing
  int anchorCol = 1;   // the selection's corner opposite the focused cell
  int anchorRow = 1;
  int tabStart = -1;  // the column where the current run of Tab moves began
  bool tabbing = false;
  bool selecting = false;  // the left button is held on a cell
  std::function<bool()> pasteBlock;
  int dragCol = -1;
  int dragStartX = 0;
  int dragStartWidth = 0;
  int tipCol = -1;
  int tipRow = -1;
  std::wstring tipText;
  std::wstring refusalText;
};

Win32Grid::Impl::Impl(TStringGrid& store, HWND parent, int id) : grid(store) {
  rowHeight = grid.DefaultRowHeight;
  widths.assign(static_cast<std::size_t>(std::max(grid.ColCount(), 0)), grid.DefaultColWidth);
  DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN;
  if (grid.ScrollBars == TScrollStyle::ssHorizontal || grid.ScrollBars == TScrollStyle::ssBoth) {
    style |= WS_HSCROLL;
  }
  if (grid.ScrollBars == TScrollStyle::ssVertical || grid.ScrollBars == TScrollStyle::ssBoth) {
    style |= WS_VSCROLL;
  }
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  hwnd = ::CreateWindowExW(WS_EX_CLIENTEDGE, kClassName, L"", style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
  editor = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_LEFT | ES_AUTOHSCROLL, 0, 0, 0, 0, hwnd,
                             nullptr, instance, nullptr);
  ::SetWindowSubclass(editor, EditorProc, kEditorSubclass, reinterpret_cast<DWORD_PTR>(this));

  tip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                          WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, hwnd, nullptr, instance, nullptr);
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_SUBCLASS;
  tool.hwnd = hwnd;
  tool.uId = 1;
  tool.lpszText = LPSTR_TEXTCALLBACKW;
  ::SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));

  refusal = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_NOPREFIX | TTS_BALLOON | TTS_ALWAYSTIP, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd, nullptr, instance,
                              nullptr);
  TOOLINFOW balloon{};
  balloon.cbSize = TTTOOLINFOW_V2_SIZE;
  balloon.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  balloon.hwnd = hwnd;
  balloon.uId = 2;
  balloon.lpszText = const_cast<wchar_t*>(L"");
  ::SendMessageW(refusal, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&balloon));
  ::SendMessageW(refusal, TTM_SETMAXTIPWIDTH, 0, 320);
}

Win32Grid::Impl::~Impl() {
  if (editor != nullptr) ::RemoveWindowSubclass(editor, EditorProc, kEditorSubclass);
  if (tip != nullptr) ::DestroyWindow(tip);
  if (refusal != nullptr) ::DestroyWindow(refusal);
  if (hwnd != nullptr) {
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    ::DestroyWindow(hwnd);
  }
}

int Win32Grid::Impl::VisibleRows() const {
  return std::max(1, (ClientHeight() - rowHeight) / std::max(rowHeight, 1));
}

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
    if (std::abs(x - right) <= reach) return c;
  }
  return -1;
}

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
    HGDIOBJ old = ::SelectObject(dc, ::GetSysColorBrush(COLOR_BTNFACE));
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

void Win32Grid::Impl::UpdateScrollBars() {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  info.nMin = 1;
  info.nMax = std::max(1, grid.RowCount() - 1);
  info.nPage = static_cast<UINT>(VisibleRows());
  info.nPos = topRow;
  ::SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
  info.nMax = std::max(1, grid.ColCount() - 1);
  info.nPage = static_cast<UINT>(VisibleColsFrom(leftCol));
  info.nPos = leftCol;
  ::SetScrollInfo(hwnd, SB_HORZ, &info, TRUE);
}

void Win32Grid::Impl::Clamp() {
  col = std::clamp(col, 1, std::max(1, grid.ColCount() - 1));
  row = std::clamp(row, 1, std::max(1, grid.RowCount() - 1));
  topRow = std::clamp(topRow, 1, MaxTopRow());
  leftCol = std::clamp(leftCol, 1, MaxLeftCol());
}

void Win32Grid::Impl::EnsureVisible(int c, int r) {
  if (r < topRow) topRow = r;
  if (r >= topRow + VisibleRows()) topRow = r - VisibleRows() + 1;
  if (c < leftCol) leftCol = c;
  while (leftCol < c && c >= leftCol + VisibleColsFrom(leftCol)) ++leftCol;
  Clamp();
}

void Win32Grid::Impl::MoveTo(int c, int r, bool extend) {
  if (grid.ColCount() < 2 || grid.RowCount() < 2) return;
  col = c;
  row = r;
  Clamp();
  if (!extend || (grid.Options & goRangeSelect) == 0) {
    anchorCol = col;
    anchorRow = row;
  }
  if (!tabbing) tabStart = -1;
  StoreSelection();
  EnsureVisible(col, row);
  UpdateScrollBars();
  ::InvalidateRect(hwnd, nullptr, FALSE);
}

void Win32Grid::Impl::LeaveGrid(bool backward) {
  HWND root = ::GetAncestor(hwnd, GA_ROOT);
  HWND next = root != nullptr ? ::GetNextDlgTabItem(root, hwnd, backward ? TRUE : FALSE) : nullptr;
  if (next != nullptr && next != hwnd) ::SetFocus(next);
}

bool Win32Grid::Impl::IsSelected(int c, int r) const {
  return c >= std::min(col, anchorCol) && c <= std::max(col, anchorCol) &&
         r >= std::min(row, anchorRow) && r <= std::max(row, anchorRow);
}

void Win32Grid::Impl::StoreSelection() {
  grid.Selection = {std::min(col, anchorCol), std::min(row, anchorRow), std::max(col, anchorCol),
                    std::max(row, anchorRow)};
}

void Win32Grid::Impl::Scroll(int bar, int code) {
  Commit(true);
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

void Win32Grid::Impl::Refresh() {
  ::InvalidateRect(hwnd, nullptr, FALSE);
  ShowRequestedCell();
}

void Win32Grid::Impl::Reshape() {
  widths.resize(static_cast<std::size_t>(std::max(grid.ColCount(), 0)),
                Scaled(grid.DefaultColWidth));
  // The focused cell is drawn selected from the start, as a cell the user has moved to.
  col = row = leftCol = topRow = anchorCol = anchorRow = 1;
  tabStart = -1;
  Clamp();
  StoreSelection();
  UpdateScrollBars();
  ::InvalidateRect(hwnd, nullptr, FALSE);
}

void Win32Grid::Impl::ShowRequestedCell() {
  const auto request = grid.TakeCellToShow();
  if (!request || request->col < 1 || request->row < 1 || request->col >= grid.ColCount() ||
      request->row >= grid.RowCount()) {
    return;
  }
  MoveTo(request->col, request->row);
}

void Win32Grid::Impl::SetCellText(int c, int r, std::string text) {
  const TCellText cell = grid.At(r, c);
  if (cell == text) return;
  const std::string previous = cell;
  cell = text;
  if (grid.OnUserEdit) grid.OnUserEdit(r, c, previous);
  ::InvalidateRect(hwnd, nullptr, FALSE);
}

void Win32Grid::Impl::OnKeyDown(WPARAM key) {
  const GridAction action = GridActionFor(KeyOf(key), CellEditor::kClosed, KeyOptionsOf(grid));
  switch (action.kind) {
    case GridActionKind::kEdit:
      OpenEditor(nullptr);
      break;
    case GridActionKind::kClear:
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
  const GridStep step = StepOf(action.move, {row, col}, last, page, tabStart);
  // A page scrolls the view by as much as the focus moves.
  if (action.move == GridMove::kPageUp) topRow -= page;
  if (action.move == GridMove::kPageDown) topRow += page;
  Clamp();
  tabbing = true;
  MoveTo(step.to.col, step.to.row, action.extend);
  tabbing = false;
  tabStart = step.tabStart;
}

KeyChord Win32Grid::Impl::KeyOf(WPARAM key) {
  return PortableChord(ChordOfKeyMessage(static_cast<unsigned>(key), 0));
}

bool Win32Grid::Impl::EditorKey(WPARAM key) {
  const GridAction action = GridActionFor(
      KeyOf(key), entry ? CellEditor::kEntry : CellEditor::kInPlace, KeyOptionsOf(grid));
  switch (action.kind) {
    case GridActionKind::kCancel:
      Cancel();
      return true;
    case GridActionKind::kMove:
    case GridActionKind::kLeave:
      Commit(true);
      Apply(action);
      return true;
    default:
      return false;
  }
}

bool Win32Grid::Impl::PasteIntoEditor() {
  // The clipboard backend's text, with its retries and its code page for a text without
  // Unicode, and a foreign character as itself, for the editor to refuse.
  std::wstring text;
  RunGuarded([&] { text = ToClipboardText(Clipboard()->AsText()); });
  // A block: the typed text is handed over and the window's Paste takes the block; without
  // one, the editor takes the block's first line.
  if (const std::size_t at = FirstBreak(text); at != std::wstring::npos) {
    if (pasteBlock && pasteBlock()) return true;
    text.resize(at);
  }
  const std::wstring before = WindowText(editor);
  const auto selection = static_cast<DWORD>(::SendMessageW(editor, EM_GETSEL, 0, 0));
  ::SendMessageW(editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
  CheckEditorChange(before, selection);
  return true;
}

void Win32Grid::Impl::OnChar(wchar_t ch) {
  if (ch < 0x20 || ch == 0x7F || (grid.Options & goEditing) == 0) return;
  const std::wstring nothing;
  OpenEditor(&nothing);
  ::SendMessageW(editor, WM_CHAR, ch, 0);
}

void Win32Grid::Impl::OnButtonDown(int x, int y, bool shift) {
  ::SetFocus(hwnd);  // an open editor hands its text over as it loses the focus
  const int divider = DividerAt(x, y);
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
    widths[static_cast<std::size_t>(dragCol)] =
        std::max(Scaled(kMinColWidth), dragStartWidth + x - dragStartX);
    UpdateScrollBars();
    ::InvalidateRect(hwnd, nullptr, FALSE);
    return;
  }
  int c = -1;
  int r = -1;
  if (!HitTest(x, y, c, r)) c = r = -1;
  if (selecting && c >= 1 && r >= 1 && (c != col || r != row)) MoveTo(c, r, true);
  if (c != tipCol || r != tipRow) {
    tipCol = c;
    tipRow = r;
    // The tip asks for the text of the cell it is over anew.
    ::SendMessageW(tip, TTM_POP, 0, 0);
  }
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
  widths[static_cast<std::size_t>(c)] =
      std::max(Scaled(kMinColWidth), widest + 2 * Scaled(kTextMargin) + 1);
  UpdateScrollBars();
  ::InvalidateRect(hwnd, nullptr, FALSE);
}

void Win32Grid::Impl::OpenEditor(const std::wstring* replacement) {
  if (editing || (grid.Options & goEditing) == 0 || grid.ColCount() < 2 || grid.RowCount() < 2) {
    return;
  }
  EnsureVisible(col, row);
  UpdateScrollBars();
  const RECT cell = CellRect(col, row);
  editing = true;
  entry = replacement != nullptr;
  const std::wstring text =
      replacement != nullptr ? *replacement : ToWide(grid.At(row, col).view());
  ::SetWindowTextW(editor, text.c_str());
  ::SendMessageW(editor, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 MAKELPARAM(Scaled(kTextMargin) - 1, 0));
  // In place the caret goes to the end of the text, ready to go on typing.
  const auto end = static_cast<WPARAM>(text.size());
  ::SendMessageW(editor, EM_SETSEL, end, static_cast<LPARAM>(end));
  ::SetWindowPos(editor, HWND_TOP, cell.left, cell.top, cell.right - cell.left - 1,
                 cell.bottom - cell.top - 1, SWP_SHOWWINDOW);
  ::SetFocus(editor);
  ::InvalidateRect(hwnd, nullptr, FALSE);
}

void Win32Grid::Impl::Commit(bool refocus) {
  if (!editing) return;
  editing = false;
  HideRefusal();
  std::string bytes;
  std::wstring typed = WindowText(editor);
  if (const std::size_t at = FirstBreak(typed); at != std::wstring::npos) typed.resize(at);
  if (FromTypedText(typed, bytes)) {
    RunGuarded([&] { SetCellText(col, row, std::move(bytes)); });
  }
  if (refocus && ::GetFocus() == editor) ::SetFocus(hwnd);
  ::ShowWindow(editor, SW_HIDE);
  ::InvalidateRect(hwnd, nullptr, FALSE);
}

void Win32Grid::Impl::Cancel() {
  if (!editing) return;
  editing = false;
  HideRefusal();
  if (::GetFocus() == editor) ::SetFocus(hwnd);
  ::ShowWindow(editor, SW_HIDE);
  ::InvalidateRect(hwnd, nullptr, FALSE);
}

void Win32Grid::Impl::CheckEditorChange(const std::wstring& before, DWORD selection) {
  std::wstring after = WindowText(editor);
  std::wstring fixed = after;
  FixMinusSigns(fixed);
  std::string unused;
  std::wstring refused;
  if (!FromTypedText(fixed, unused, &refused)) {
    ::SetWindowTextW(editor, before.c_str());
    ::SendMessageW(editor, EM_SETSEL, LOWORD(selection), HIWORD(selection));
    ::MessageBeep(MB_OK);
    ShowRefusal(refused);
    return;
  }
  if (fixed != after) {
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    ::SetWindowTextW(editor, fixed.c_str());
    ::SendMessageW(editor, EM_SETSEL, start, end);
  }
}

void Win32Grid::Impl::ShowRefusal(const std::wstring& character) {
  refusalText = ToWide(kRefusedBefore.view()) + character + ToWide(kRefusedAfter.view());
  TOOLINFOW balloon{};
  balloon.cbSize = TTTOOLINFOW_V2_SIZE;
  balloon.hwnd = hwnd;
  balloon.uId = 2;
  balloon.lpszText = refusalText.data();
  ::SendMessageW(refusal, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&balloon));
  RECT at{};
  ::GetWindowRect(editor, &at);
  ::SendMessageW(refusal, TTM_TRACKPOSITION, 0, MAKELPARAM(at.left, at.bottom));
  ::SendMessageW(refusal, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&balloon));
  ::SetTimer(hwnd, kRefusalTimer, kRefusalShownFor, nullptr);
}

void Win32Grid::Impl::HideRefusal() {
  if (refusalText.empty()) return;
  refusalText.clear();
  TOOLINFOW balloon{};
  balloon.cbSize = TTTOOLINFOW_V2_SIZE;
  balloon.hwnd = hwnd;
  balloon.uId = 2;
  ::SendMessageW(refusal, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&balloon));
  ::KillTimer(hwnd, kRefusalTimer);
}

LRESULT CALLBACK Win32Grid::Impl::EditorProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam, UINT_PTR, DWORD_PTR self) {
  auto* impl = reinterpret_cast<Impl*>(self);
  switch (message) {
    case WM_GETDLGCODE: {
      LRESULT code =
          ::DefSubclassProc(window, message, wParam, lParam) | DLGC_WANTARROWS | DLGC_WANTCHARS;
      const auto* msg = reinterpret_cast<const MSG*>(lParam);
      if (msg != nullptr && msg->message == WM_KEYDOWN &&
          (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE ||
           (msg->wParam == VK_TAB && (impl->grid.Options & goTabs) != 0))) {
        code |= DLGC_WANTMESSAGE;
      }
      return code;
    }
    case WM_KEYDOWN:
      if (impl->EditorKey(wParam)) return 0;
      impl->HideRefusal();
      break;
    case WM_CHAR:
      if (wParam == L'\r' || wParam == L'\n' || wParam == L'\t' || wParam == 0x1B) return 0;
      [[fallthrough]];
    case WM_PASTE:
      if (message == WM_PASTE && impl->PasteIntoEditor()) return 0;
      [[fallthrough]];
    case WM_UNDO:
    case WM_CUT:
    case WM_CLEAR: {
      const std::wstring before = WindowText(window);
      const auto selection = static_cast<DWORD>(::SendMessageW(window, EM_GETSEL, 0, 0));
      const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
      impl->CheckEditorChange(before, selection);
      return result;
    }
    case WM_KILLFOCUS: {
      const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
      impl->Commit(false);
      return result;
    }
    default:
      break;
  }
  return ::DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK Win32Grid::Impl::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* impl = static_cast<Impl*>(create->lpCreateParams);
    impl->hwnd = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(impl));
  }
  auto* impl = reinterpret_cast<Impl*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (impl == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  bool handled = false;
  RunGuarded([&] {
    result = impl->Handle(message, wParam, lParam);
    handled = true;
  });
  return handled ? result : 0;
}

LRESULT Win32Grid::Impl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = ::BeginPaint(hwnd, &paint);
      Paint(dc);
      ::EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE: {
      Clamp();
      UpdateScrollBars();
      TOOLINFOW tool{};
      tool.cbSize = TTTOOLINFOW_V2_SIZE;
      tool.hwnd = hwnd;
      tool.uId = 1;
      tool.rect = Client();
      ::SendMessageW(tip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
      ::InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
      const auto* msg = reinterpret_cast<const MSG*>(lParam);
      if (msg != nullptr && msg->message == WM_KEYDOWN &&
          (msg->wParam == VK_RETURN || (msg->wParam == VK_TAB && (grid.Options & goTabs) != 0))) {
        code |= DLGC_WANTMESSAGE;
      }
      return code;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      ::InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(wParam);
      return 0;
    case WM_CHAR:
      OnChar(static_cast<wchar_t>(wParam));
      return 0;
    case WM_LBUTTONDOWN:
      OnButtonDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), (wParam & MK_SHIFT) != 0);
      return 0;
    case WM_LBUTTONDBLCLK:
      OnDoubleClick(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (dragCol > 0 || selecting) {
        dragCol = -1;
        selecting = false;
        if (message == WM_LBUTTONUP) ::ReleaseCapture();
      }
      return 0;
    case WM_SETCURSOR: {
      POINT point{};
      ::GetCursorPos(&point);
      ::ScreenToClient(hwnd, &point);
      if (LOWORD(lParam) == HTCLIENT && DividerAt(point.x, point.y) > 0) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE));
        return TRUE;
      }
      break;
    }
    case WM_MOUSEWHEEL: {
      const int steps = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
      Commit(true);
      topRow -= 3 * steps;
      Clamp();
      UpdateScrollBars();
      ::InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case WM_VSCROLL:
      Scroll(SB_VERT, LOWORD(wParam));
      return 0;
    case WM_HSCROLL:
      Scroll(SB_HORZ, LOWORD(wParam));
      return 0;
    case WM_TIMER:
      if (wParam == kRefusalTimer) HideRefusal();
      return 0;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->hwndFrom == tip && header->code == TTN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        POINT point{};
        ::GetCursorPos(&point);
        ::ScreenToClient(hwnd, &point);
        tipText = ToWide(ToolTipAt(point.x, point.y));
        info->lpszText = tipText.data();
        return 0;
      }
      break;
    }
    default:
      break;
  }
  return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

Win32Grid::Win32Grid(TStringGrid& grid, void* parent, int id)
    : impl_(std::make_unique<Impl>(grid, static_cast<HWND>(parent), id)) {
  Impl* impl = impl_.get();
  grid.OnInvalidate = [impl] { impl->Refresh(); };
  grid.OnResize = [impl] { impl->Reshape(); };
  impl->Reshape();
}

Win32Grid::~Win32Grid() {
  impl_->grid.OnInvalidate = nullptr;
  impl_->grid.OnResize = nullptr;
}

void* Win32Grid::Handle() const {
  return impl_->hwnd;
}

void* Win32Grid::Editor() const {
  return impl_->editor;
}

void Win32Grid::SetFont(void* font, double scale) {
  Impl& impl = *impl_;
  const double ratio = scale / impl.scale;
  impl.font = static_cast<HFONT>(font);
  impl.scale = scale;
  impl.rowHeight = impl.Scaled(impl.grid.DefaultRowHeight);
  for (int& width : impl.widths) width = static_cast<int>(std::lround(width * ratio));
  ::SendMessageW(impl.editor, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  ::SendMessageW(impl.tip, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  impl.Clamp();
  impl.UpdateScrollBars();
  ::InvalidateRect(impl.hwnd, nullptr, FALSE);
}

bool Win32Grid::IsEditing() const {
  return impl_->editing;
}

void Win32Grid::CommitEdit() {
  impl_->Commit(true);
}

bool Win32Grid::IsEntry() const {
  return impl_->editing && impl_->entry;
}

void Win32Grid::SetPasteBlock(std::function<bool()> paste) {
  impl_->pasteBlock = std::move(paste);
}

int Win32Grid::Col() const {
  return impl_->col;
}

int Win32Grid::Row() const {
  return impl_->row;
}

int Win32Grid::LeftCol() const {
  return impl_->leftCol;
}

int Win32Grid::TopRow() const {
  return impl_->topRow;
}

int Win32Grid::ColWidth(int col) const {
  return impl_->widths.at(static_cast<std::size_t>(col));
}

int Win32Grid::RowHeight() const {
  return impl_->rowHeight;
}

void Win32Grid::SetCurrent(int row, int col) {
  impl_->MoveTo(col, row);
}

std::string Win32Grid::Impl::ToolTipAt(int x, int y) const {
  int c = 0;
  int r = 0;
  if (!HitTest(x, y, c, r)) return {};
  HDC dc = ::GetDC(hwnd);
  HGDIOBJ old = font != nullptr ? ::SelectObject(dc, font) : nullptr;
  const bool elided = IsElided(dc, c, r);
  if (old != nullptr) ::SelectObject(dc, old);
  ::ReleaseDC(hwnd, dc);
  if (elided) return grid.At(r, c);
  // A marked cell says why it is marked.
  const CellMark* mark = c >= 1 && r >= 1 ? grid.MarkAt(r, c) : nullptr;
  return mark != nullptr ? mark->hint : std::string();
}

std::string Win32Grid::ToolTipAt(int x, int y) const {
  return impl_->ToolTipAt(x, y);
}

std::wstring Win32Grid::RefusalShown() const {
  return impl_->refusalText;
}

void Win32Grid::RegisterWindowClass() {
  WNDCLASSEXW type{};
  type.cbSize = sizeof type;
  type.style = CS_DBLCLKS;
  type.lpfnWndProc = Impl::Proc;
  type.hInstance = ::GetModuleHandleW(nullptr);
  type.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  type.lpszClassName = kClassName;
  ::RegisterClassExW(&type);
}

}  // namespace platform
