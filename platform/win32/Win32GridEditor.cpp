// The cell editor: an edit control over the focused cell, the text it hands to the grid, and
// the balloon that says why a character was refused.
#include <algorithm>
#include <string>
#include <utility>

#include "platform/Clipboard.h"
#include "platform/Cp1251.h"
#include "platform/win32/Win32GridImpl.h"
#include "platform/win32/Win32Guard.h"
#include "platform/win32/Win32Text.h"

namespace platform {

namespace {

// The refusal is put together as kRefusedBefore, the character, kRefusedAfter; both parts are
// converted to wide text when it is shown.
constexpr auto kRefusedBefore = cp1251::FromUtf8("Символ «");
constexpr auto kRefusedAfter = cp1251::FromUtf8(
    "» нельзя ввести в ячейку: в ней допустимы только символы кодировки Windows-1251");

}  // namespace

// Does nothing when an editor is open already, when the grid may not be edited, or when it has no
// data cell. The replacement pointer alone decides between an entry and an edit in place, and an
// empty replacement still makes an entry.
void Win32Grid::Impl::OpenEditor(const std::wstring* replacement) {
  if (editing || (grid.Options & goEditing) == 0 || grid.ColCount() < 2 || grid.RowCount() < 2) {
    return;
  }
  // Scrolling comes first, because CellRect must give the place the cell has after it.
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

// Hands the editor's text to the focused cell and hides the editor. With refocus the grid takes
// the focus back; the call from WM_KILLFOCUS passes false, as the focus is already on its way
// elsewhere.
void Win32Grid::Impl::Commit(bool refocus) {
  if (!editing) return;
  // Cleared before the focus moves or the window is hidden: either can bring WM_KILLFOCUS, whose
  // Commit must then find nothing left to do.
  editing = false;
  HideRefusal();
  std::string bytes;
  std::wstring typed = WindowText(editor);
  // Only the first line is stored: "12", a tab and "34" leave "12".
  if (const std::size_t at = FirstBreak(typed); at != std::wstring::npos) typed.resize(at);
  // Text that can't be converted leaves the cell as it was.
  if (FromTypedText(typed, bytes)) {
    RunGuarded([&] { SetCellText(col, row, std::move(bytes)); });
  }
  if (refocus && ::GetFocus() == editor) ::SetFocus(hwnd);
  ::ShowWindow(editor, SW_HIDE);
  ::InvalidateRect(hwnd, nullptr, FALSE);
}

void Win32Grid::Impl::Cancel() {
  if (!editing) return;
  // This must precede SetFocus. The loss of focus calls Commit, which would otherwise store the
  // very text being given up.
  editing = false;
  HideRefusal();
  if (::GetFocus() == editor) ::SetFocus(hwnd);
  ::ShowWindow(editor, SW_HIDE);
  ::InvalidateRect(hwnd, nullptr, FALSE);
}

// Runs after the edit control has taken a change, with the text and selection from before it. If
// the new text holds a refused character the whole change is undone: "12" with the caret at 2 that
// became "12中" goes back to "12" with the caret at 2. The selection is packed as EM_GETSEL returns
// it, start in the low word and end in the high one.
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
  // The text is set again only if a minus sign was replaced, as setting it moves the caret, which
  // is therefore read first and put back.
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
  // Together with hwnd this number names the tool in the balloon window, so HideRefusal must use
  // the same pair.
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
  // A filled refusalText is what marks the balloon as shown, so calls with none in sight cost
  // nothing.
  if (refusalText.empty()) return;
  refusalText.clear();
  TOOLINFOW balloon{};
  balloon.cbSize = TTTOOLINFOW_V2_SIZE;
  balloon.hwnd = hwnd;
  balloon.uId = 2;
  ::SendMessageW(refusal, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&balloon));
  ::KillTimer(hwnd, kRefusalTimer);
}

bool Win32Grid::Impl::PasteIntoEditor() {
  // The clipboard backend's text, with its retries and its code page for a text without
  // Unicode, and a foreign character as itself, for the editor to refuse.
  std::wstring text;
  RunGuarded([&] { text = ToClipboardText(Clipboard()->AsText()); });
  // A block: the typed text is handed over and the window's Paste takes the block; without
  // one, the editor takes the block's first line.
  if (const std::size_t at = FirstBreak(text); at != std::wstring::npos) {
    // A false from roles means that the window has no Paste, and the first line then goes into the
    // editor.
    if (roles && roles(CommandRole::kPaste)) return true;
    text.resize(at);
  }
  // The snapshot is taken before the replacement, so that a refused character takes the whole
  // paste back, not just itself.
  const std::wstring before = WindowText(editor);
  const auto selection = static_cast<DWORD>(::SendMessageW(editor, EM_GETSEL, 0, 0));
  ::SendMessageW(editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
  CheckEditorChange(before, selection);
  return true;
}

LRESULT CALLBACK Win32Grid::Impl::EditorProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam, UINT_PTR, DWORD_PTR self) {
  auto* impl = reinterpret_cast<Impl*>(self);
  switch (message) {
    case WM_GETDLGCODE: {
      LRESULT code =
          ::DefSubclassProc(window, message, wParam, lParam) | DLGC_WANTARROWS | DLGC_WANTCHARS;
      const auto* msg = reinterpret_cast<const MSG*>(lParam);
      // Claims Enter, Escape and, with goTabs, Tab from the dialog's own handling, so that they
      // arrive as WM_KEYDOWN. Without goTabs, Tab goes on moving between the dialog's controls.
      // The message pointer may be null when the dialog asks in general.
      if (msg != nullptr && msg->message == WM_KEYDOWN &&
          (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE ||
           (msg->wParam == VK_TAB && (impl->grid.Options & goTabs) != 0))) {
        code |= DLGC_WANTMESSAGE;
      }
      return code;
    }
    case WM_KEYDOWN:
      // The grid's keys come first; what EditorKey leaves goes to the edit control.
      if (impl->EditorKey(wParam)) return 0;
      // Ctrl+A selects the editor's text, as in any text field.
      if (wParam == 'A' && ::GetKeyState(VK_CONTROL) < 0 && ::GetKeyState(VK_MENU) >= 0) {
        ::SendMessageW(window, EM_SETSEL, 0, -1);
        return 0;
      }
      impl->HideRefusal();
      break;
    case WM_CHAR:
      // The keys' characters, Ctrl+A's too, are no text of a cell.
      if (wParam == L'\r' || wParam == L'\n' || wParam == L'\t' || wParam == 0x1B ||
          wParam == 0x01) {
        return 0;
      }
      [[fallthrough]];
    case WM_PASTE:
      if (message == WM_PASTE && impl->PasteIntoEditor()) return 0;
      [[fallthrough]];
    case WM_UNDO:
    case WM_CUT:
    case WM_CLEAR: {
      // Typing, undo, cut and clear share one path: remember the text, let the edit control act,
      // then check the outcome.
      const std::wstring before = WindowText(window);
      const auto selection = static_cast<DWORD>(::SendMessageW(window, EM_GETSEL, 0, 0));
      const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
      impl->CheckEditorChange(before, selection);
      return result;
    }
    case WM_KILLFOCUS: {
      const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
      // Leaving the editor by any route, a click elsewhere included, stores its text; after Commit
      // or Cancel this call does nothing.
      impl->Commit(false);
      return result;
    }
    default:
      break;
  }
  return ::DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace platform
