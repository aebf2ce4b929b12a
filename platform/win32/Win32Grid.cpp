// The grid's window: its class, its messages and the interface of Win32Grid.
#include "platform/win32/Win32Grid.h"

#include <windowsx.h>

#include <algorithm>
#include <string>
#include <utility>

#include "platform/win32/Win32GridImpl.h"
#include "platform/win32/Win32Guard.h"
#include "platform/win32/Win32Text.h"

namespace platform {

// Ties a TStringGrid, which holds the cells, to a window that shows and edits them. Messages reach
// Proc, which finds the Impl in the window's user data and passes them to Handle; cell texts
// changed there go back to the store through SetCellText. In the other direction, the store's
// OnInvalidate and OnResize run Refresh and Reshape, from construction until the destructor
// unhooks them, so the store must outlive this object. Column widths and the row height are kept
// here in pixels, and SetFont rescales them. The window class must be registered before the first
// grid is made.
std::wstring Win32Grid::Impl::WindowText(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  // One character more than the length, for the terminating null. The length may overstate the
  // text, so the string is cut to the count actually copied: "abc" gives a buffer of 4 and a
  // result of 3.
  std::wstring text(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
  const int copied = ::GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(copied, 0)));
  return text;
}

// Measures with whatever font is selected into dc, so the caller selects the grid's font first. A
// failed call leaves the size at zero.
int Win32Grid::Impl::TextWidth(HDC dc, const std::wstring& text) {
  SIZE size{};
  ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// The index of the first tab or line break, or npos when there is none: "ab\tcd" gives 2.
std::size_t Win32Grid::Impl::FirstBreak(const std::wstring& text) {
  return text.find_first_of(L"\t\r\n");
}

Win32Grid::Impl::Impl(TStringGrid& store, HWND parent, int id) : grid(store) {
  // Set before the window is created, because CreateWindowExW already sends messages to Handle.
  // The scale is not applied yet; SetFont converts these sizes later.
  rowHeight = grid.DefaultRowHeight;
  widths.assign(static_cast<std::size_t>(std::max(grid.ColCount(), 0)), grid.DefaultColWidth);
  // WS_CLIPCHILDREN keeps the grid's painting from drawing over the editor, which is a child
  // window.
  DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN;
  if (grid.ScrollBars == TScrollStyle::ssHorizontal || grid.ScrollBars == TScrollStyle::ssBoth) {
    style |= WS_HSCROLL;
  }
  if (grid.ScrollBars == TScrollStyle::ssVertical || grid.ScrollBars == TScrollStyle::ssBoth) {
    style |= WS_VSCROLL;
  }
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  // Created without a size, which the owner gives it later. For a child window the menu argument
  // carries the control id, and the last argument hands this object to Proc in WM_NCCREATE.
  hwnd = ::CreateWindowExW(WS_EX_CLIENTEDGE, kClassName, L"", style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
  // Created without WS_VISIBLE, so it stays hidden until an edit needs it. The subclass lets
  // EditorProc see its messages first.
  editor = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_LEFT | ES_AUTOHSCROLL, 0, 0, 0, 0, hwnd,
                             nullptr, instance, nullptr);
  ::SetWindowSubclass(editor, EditorProc, kEditorSubclass, reinterpret_cast<DWORD_PTR>(this));

  tip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                          WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, hwnd, nullptr, instance, nullptr);
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  // With TTF_SUBCLASS the tip watches the grid's mouse messages itself, and the callback text
  // makes it ask for the words through WM_NOTIFY each time. The tool's rectangle is empty here;
  // WM_SIZE fills it in.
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
  // A tracking tip does not react to hovering: it is shown, placed and hidden by explicit
  // messages, in screen coordinates. The maximum width set below also lets a long text wrap.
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
  // The user data is cleared first, so that messages sent during DestroyWindow go to
  // DefWindowProcW and not to an Impl that is being destroyed.
  if (hwnd != nullptr) {
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    ::DestroyWindow(hwnd);
  }
}

void Win32Grid::Impl::Refresh() {
  ::InvalidateRect(hwnd, nullptr, FALSE);
  // A tip still up shows a text the command may have changed; the next hover asks anew.
  ::SendMessageW(tip, TTM_POP, 0, 0);
  tipCol = tipRow = -1;
  ShowRequestedCell();
  // Comes after the cell to show, so when both requests are waiting the range has the last word on
  // the current cell.
  MarkRequestedCells();
}

void Win32Grid::Impl::Reshape() {
  // Columns that remain keep their widths, including those the user dragged; only added ones get
  // the default. Going from 3 columns to 5 leaves the first three as they were.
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

void Win32Grid::Impl::MarkRequestedCells() {
  const auto cells = grid.TakeCellsToMark();
  if (!cells || grid.ColCount() < 2 || grid.RowCount() < 2) return;
  // Goes to the far corner first and then back to the near one, so the current cell ends at the
  // top left. For columns 2 to 4 and rows 3 to 5 the calls are MoveTo(4, 5) and MoveTo(2, 3,
  // true).
  MoveTo(cells->Right, cells->Bottom);
  MoveTo(cells->Left, cells->Top, true);
}

void Win32Grid::Impl::ShowRequestedCell() {
  const auto request = grid.TakeCellToShow();
  // Row 0 and column 0 cannot be the current cell, so in a grid of 4 columns only 1 to 3 pass.
  // Other requests are dropped without a message.
  if (!request || request->col < 1 || request->row < 1 || request->col >= grid.ColCount() ||
      request->row >= grid.RowCount()) {
    return;
  }
  MoveTo(request->col, request->row);
}

void Win32Grid::Impl::SetCellText(int c, int r, std::string text) {
  // At takes the row first, unlike this method's own parameters. The result writes through to the
  // store when assigned, so the old text has to be copied before the assignment. An unchanged text
  // returns early and raises no OnUserEdit; the handler otherwise runs when the store already
  // holds the new text.
  const TCellText cell = grid.At(r, c);
  if (cell == text) return;
  const std::string previous = cell;
  cell = text;
  if (grid.OnUserEdit) grid.OnUserEdit(r, c, previous);
  ::InvalidateRect(hwnd, nullptr, FALSE);
}

std::string Win32Grid::Impl::ToolTipAt(int x, int y) const {
  int c = 0;
  int r = 0;
  if (!HitTest(x, y, c, r)) return {};
  HDC dc = ::GetDC(hwnd);
  // IsElided measures text, so the grid's own font must be selected or the answer would not match
  // what is painted. A cut-off text takes precedence over a mark's hint.
  HGDIOBJ old = font != nullptr ? ::SelectObject(dc, font) : nullptr;
  const bool elided = IsElided(dc, c, r);
  if (old != nullptr) ::SelectObject(dc, old);
  ::ReleaseDC(hwnd, dc);
  if (elided) return grid.At(r, c);
  // A marked cell says why it is marked.
  const CellMark* mark = c >= 1 && r >= 1 ? grid.MarkAt(r, c) : nullptr;
  return mark != nullptr ? mark->hint : std::string();
}

LRESULT CALLBACK Win32Grid::Impl::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* impl = static_cast<Impl*>(create->lpCreateParams);
    // Stored here because Handle uses hwnd before CreateWindowExW has returned. Messages that
    // arrive ahead of WM_NCCREATE find no user data and get the default handling.
    impl->hwnd = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(impl));
  }
  auto* impl = reinterpret_cast<Impl*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (impl == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  bool handled = false;
  // An exception must not pass through the system's call to a window procedure. If Handle throws
  // and RunGuarded returns, handled is still false and the message is answered with 0.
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
      // Reports the background as erased, which avoids flicker; Paint therefore has to cover the
      // whole client area.
      return 1;
    case WM_GETOBJECT:
      return AccessibleObject(wParam, lParam);
    case WM_SIZE: {
      Clamp();
      UpdateScrollBars();
      TOOLINFOW tool{};
      tool.cbSize = TTTOOLINFOW_V2_SIZE;
      tool.hwnd = hwnd;
      tool.uId = 1;
      // The tip does not follow the window's size by itself, so its rectangle is renewed with each
      // resize.
      tool.rect = Client();
      ::SendMessageW(tip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
      ::InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
      const auto* msg = reinterpret_cast<const MSG*>(lParam);
      // lParam is null when the caller asks in general and not about one key. Return is always
      // claimed, Tab only with goTabs; otherwise Tab is left to move the focus to the next
      // control.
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
    case WM_CONTEXTMENU:
      OnContextMenu(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONDBLCLK:
      OnDoubleClick(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      // The state is cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back here; that
      // nested call then finds nothing to do. When the capture was lost to another window there is
      // nothing to release.
      if (dragCol > 0 || selecting) {
        dragCol = -1;
        selecting = false;
        ::KillTimer(hwnd, kDragScrollTimer);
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
      // The edit is committed before the rows move away from under the editor. One notch up gives
      // a delta of 120, so steps is 1 and topRow drops by 3; Clamp corrects a value that runs past
      // either end.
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
      if (wParam == kDragScrollTimer) DragScrollTick();
      return 0;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->hwndFrom == tip && header->code == TTN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        POINT point{};
        ::GetCursorPos(&point);
        ::ScreenToClient(hwnd, &point);
        // Kept in a member because the tip reads the text through the pointer after this handler
        // has returned; a local string would be gone by then.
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
  // The callbacks hold a plain pointer to the Impl, so they must not outlive it.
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
  // Taken before the old scale is overwritten. Widths are multiplied by the ratio to keep the
  // user's changes: from scale 1.0 to 1.5 a 64-pixel column becomes 96. The row height is worked
  // out anew from the design size. The font is not deleted here, so the caller keeps it alive
  // while the grid uses it.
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

void Win32Grid::SetRoles(std::function<bool(CommandRole)> play,
                         std::function<bool(CommandRole)> has) {
  impl_->roles = std::move(play);
  impl_->hasRole = std::move(has);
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
  // A column out of range, negative ones included, throws std::out_of_range.
  return impl_->widths.at(static_cast<std::size_t>(col));
}

int Win32Grid::RowHeight() const {
  return impl_->rowHeight;
}

void Win32Grid::SetCurrent(int row, int col) {
  // MoveTo takes the column first, the reverse of this method's order.
  impl_->MoveTo(col, row);
}

std::string Win32Grid::ToolTipAt(int x, int y) const {
  return impl_->ToolTipAt(x, y);
}

Win32Grid::CellShown Win32Grid::ShownAt(int row, int col) const {
  HDC dc = ::GetDC(impl_->hwnd);
  // Selects the grid's font, as what fits in a cell depends on its measurements, and restores the
  // old one before the device context is released.
  HGDIOBJ old = impl_->font != nullptr ? ::SelectObject(dc, impl_->font) : nullptr;
  Impl::ShownText shown = impl_->Shown(dc, col, row);
  if (old != nullptr) ::SelectObject(dc, old);
  ::ReleaseDC(impl_->hwnd, dc);
  return {std::move(shown.text), shown.number};
}

void* Win32Grid::ToolTipWindow() const {
  return impl_->tip;
}

std::wstring Win32Grid::RefusalShown() const {
  return impl_->refusalText;
}

void Win32Grid::RegisterWindowClass() {
  WNDCLASSEXW type{};
  type.cbSize = sizeof type;
  // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK.
  type.style = CS_DBLCLKS;
  type.lpfnWndProc = Impl::Proc;
  type.hInstance = ::GetModuleHandleW(nullptr);
  type.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  type.lpszClassName = Impl::kClassName;
  ::RegisterClassExW(&type);
}

}  // namespace platform
