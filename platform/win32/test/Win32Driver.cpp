/*
 * Imitates a user by posting key and mouse messages to windows of the calling thread, or by
 * sending messages and calling the system directly, and then pumps the queue so the effects are
 * there when the call returns. Calls that block in a nested message loop, such as a modal box or a
 * popup menu, are handled by a TimerWindow: its timer fires inside that loop, reads the window and
 * posts the messages that end it. Readers query the live window, the clipboard or the accessible
 * object and return plain values. The keyboard state table and the name watch are shared state, so
 * SetModifiers calls come in pairs and WatchNameChanges goes before TakeNameChanges.
 */
#include "platform/win32/test/Win32Driver.h"

// The system's declarations first: the others build on them.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>
// clang-format on

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/win32/Win32FormWindow.h"
#include "platform/win32/Win32Keys.h"

namespace platform::driver {

namespace {

HWND Window(void* window) {
  return static_cast<HWND>(window);
}

// Posted key messages carry no modifier state, so handlers that ask GetKeyState see what this
// table holds. Each call with down true needs one with down false, or later input would still look
// modified.
void SetModifiers(const VirtualChord& chord, bool down) {
  BYTE state[256] = {};
  ::GetKeyboardState(state);
  // The high bit, 0x80, marks a key as down. The generic and the left-hand key are both set
  // because a handler may ask for either.
  const auto set = [&](int key, bool pressed) { state[key] = pressed ? 0x80 : 0; };
  set(VK_CONTROL, down && chord.ctrl);
  set(VK_LCONTROL, down && chord.ctrl);
  set(VK_SHIFT, down && chord.shift);
  set(VK_LSHIFT, down && chord.shift);
  set(VK_MENU, down && chord.alt);
  set(VK_LMENU, down && chord.alt);
  ::SetKeyboardState(state);
}

// Packs x into the low word and y into the high word, as mouse messages expect: (10, 20) becomes
// 0x0014000A.
LPARAM PointAt(int x, int y) {
  return MAKELPARAM(x, y);
}

void PostMouse(HWND window, UINT message, int x, int y, WPARAM buttons) {
  ::PostMessageW(window, message, buttons, PointAt(x, y));
}

// A hidden window whose timer calls back into the test while a nested loop runs.
class TimerWindow {
 public:
  // The object's address is stored before the timer starts, so Tick can find it. The timer belongs
  // to this thread, and whichever message loop is running dispatches it, including one inside a
  // system dialog.
  explicit TimerWindow(std::function<bool()> poll) : poll_(std::move(poll)) {
    window_ = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                ::GetModuleHandleW(nullptr), nullptr);
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetTimer(window_, 1, 20, Tick);
  }
  ~TimerWindow() {
    ::KillTimer(window_, 1);
    ::DestroyWindow(window_);
  }

 private:
  static void CALLBACK Tick(HWND window, UINT, UINT_PTR, DWORD) {
    auto* self = reinterpret_cast<TimerWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    // A poll that returns false is tried again at the next tick, about 20 ms later; true stops the
    // timer, so the window found is handled once.
    if (self != nullptr && self->poll_()) ::KillTimer(window, 1);
  }
  HWND window_;
  std::function<bool()> poll_;
};

// Carries the wanted class name into FindShown and the match back out; window stays null when
// nothing matches.
struct Found {
  const wchar_t* className;
  HWND window = nullptr;
};

BOOL CALLBACK FindShown(HWND window, LPARAM context) {
  auto* found = reinterpret_cast<Found*>(context);
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  if (std::wcscmp(name, found->className) == 0 && ::IsWindowVisible(window)) {
    found->window = window;
    // FALSE ends the enumeration, so the first visible match is the one kept.
    return FALSE;
  }
  return TRUE;
}

HWND ShownOfClass(const wchar_t* className) {
  Found found{className};
  ::EnumThreadWindows(::GetCurrentThreadId(), FindShown, reinterpret_cast<LPARAM>(&found));
  return found.window;
}

// The comparison ignores case. EnumChildWindows also visits nested children, so every descendant
// of class Button counts, whatever its style.
BOOL CALLBACK CountButtons(HWND window, LPARAM count) {
  wchar_t name[16] = {};
  ::GetClassNameW(window, name, 16);
  if (::_wcsicmp(name, L"Button") == 0) ++*reinterpret_cast<int*>(count);
  return TRUE;
}

void PutOnClipboard(UINT format, const void* data, std::size_t bytes) {
  if (!::OpenClipboard(nullptr)) return;
  ::EmptyClipboard();
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (void* target = ::GlobalLock(block)) {
    std::memcpy(target, data, bytes);
    ::GlobalUnlock(block);
    // Once SetClipboardData succeeds the system owns the block, so it is freed here only when the
    // call fails.
    if (::SetClipboardData(format, block) == nullptr) ::GlobalFree(block);
  }
  ::CloseClipboard();
}

}  // namespace

void Pump() {
  ProcessPendingMessages();
}

void* Focused() {
  return ::GetFocus();
}

void Focus(void* window) {
  ::SetFocus(Window(window));
  Pump();
}

void Press(std::string_view keys) {
  const std::optional<VirtualChord> chord = ParseVirtualChord(keys);
  if (!chord) return;
  HWND target = ::GetFocus();
  // Bit 24 is the extended-key flag, which tells the keypad's Enter from the main one, since both
  // have the same virtual key.
  const LPARAM extended = chord->keypad ? (1L << 24) : 0;
  SetModifiers(*chord, true);
  // With Alt held, Windows reports keys as WM_SYSKEYDOWN and WM_SYSKEYUP instead of the plain
  // messages.
  const UINT down = chord->alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
  const UINT up = chord->alt ? WM_SYSKEYUP : WM_KEYUP;
  ::PostMessageW(target, down, chord->virtualKey, 1 | extended);
  // The press is handled before the release is posted, because it may move the focus; the release
  // then goes to the window that has it now. Bits 30 and 31 in the release say that the key was
  // down and is going up.
  Pump();
  ::PostMessageW(::GetFocus(), up, chord->virtualKey, 1 | extended | (3L << 30));
  Pump();
  SetModifiers(*chord, false);
}

void Type(std::wstring_view text) {
  // The focus is looked up again for each character, so text follows a handler that moves it. Only
  // WM_CHAR is posted, with no key-down message before it.
  for (const wchar_t ch : text) {
    ::PostMessageW(::GetFocus(), WM_CHAR, ch, 1);
    Pump();
  }
}

// Bit 29 of the message says Alt is down, and SetModifiers makes the key table agree until the
// message has been handled.
void PressAlt(wchar_t letter) {
  VirtualChord alt;
  alt.alt = true;
  SetModifiers(alt, true);
  ::PostMessageW(::GetFocus(), WM_SYSCHAR, letter, 1L << 29);
  Pump();
  SetModifiers(alt, false);
}

// Both messages are queued before pumping, so a control that runs its own loop from press to
// release finds the release waiting.
void ClickAt(void* window, int x, int y) {
  PostMouse(Window(window), WM_LBUTTONDOWN, x, y, MK_LBUTTON);
  PostMouse(Window(window), WM_LBUTTONUP, x, y, 0);
  Pump();
}

// Shift travels only in the message's button flags; the key table is unchanged, so GetKeyState
// does not report it.
void ShiftClickAt(void* window, int x, int y) {
  PostMouse(Window(window), WM_LBUTTONDOWN, x, y, MK_LBUTTON | MK_SHIFT);
  PostMouse(Window(window), WM_LBUTTONUP, x, y, MK_SHIFT);
  Pump();
}

void Click(void* window) {
  const Rect client = ClientRect(window);
  ClickAt(window, client.width / 2, client.height / 2);
}

void DoubleClickAt(void* window, int x, int y) {
  ClickAt(window, x, y);
  // The second press is posted as WM_LBUTTONDBLCLK itself, so the result does not depend on the
  // system's double-click timing.
  PostMouse(Window(window), WM_LBUTTONDBLCLK, x, y, MK_LBUTTON);
  PostMouse(Window(window), WM_LBUTTONUP, x, y, 0);
  Pump();
}

void Drag(void* window, int fromX, int fromY, int toX) {
  PostMouse(Window(window), WM_LBUTTONDOWN, fromX, fromY, MK_LBUTTON);
  // One move at the midpoint comes before the final one, so a drag from 10 to 50 is seen at 30 and
  // then at 50, with y fixed.
  PostMouse(Window(window), WM_MOUSEMOVE, (fromX + toX) / 2, fromY, MK_LBUTTON);
  PostMouse(Window(window), WM_MOUSEMOVE, toX, fromY, MK_LBUTTON);
  PostMouse(Window(window), WM_LBUTTONUP, toX, fromY, 0);
  Pump();
}

void DragAlong(void* window, const std::vector<std::pair<int, int>>& points, bool held) {
  if (points.empty()) return;
  PostMouse(Window(window), WM_LBUTTONDOWN, points.front().first, points.front().second,
            MK_LBUTTON);
  for (const auto& [x, y] : points) PostMouse(Window(window), WM_MOUSEMOVE, x, y, MK_LBUTTON);
  // With held, no release is posted, and the window is left in the middle of its drag.
  if (!held) PostMouse(Window(window), WM_LBUTTONUP, points.back().first, points.back().second, 0);
  Pump();
}

void ScrollPageDown(void* window) {
  ::SendMessageW(Window(window), WM_VSCROLL, SB_PAGEDOWN, 0);
  Pump();
}

std::wstring Text(void* window) {
  // Longer text is cut to 1023 characters plus the terminator.
  wchar_t text[1024] = {};
  ::GetWindowTextW(Window(window), text, 1024);
  return text;
}

int WrappedTextHeight(void* window) {
  HWND shown = Window(window);
  // One extra character makes room for the terminator; the resize after the read drops it again
  // and keeps only what was copied.
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(shown)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      std::max(0, ::GetWindowTextW(shown, text.data(), static_cast<int>(text.size())))));
  RECT client{};
  ::GetClientRect(shown, &client);
  HDC dc = ::GetDC(shown);
  // A fresh device context has the default font, so the window's own is selected for measuring and
  // the previous one put back before release.
  HGDIOBJ previous =
      ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(shown, WM_GETFONT, 0, 0)));
  // DT_CALCRECT draws nothing: it keeps the width given here and moves bottom down to the height
  // of the wrapped lines. DT_NOPREFIX measures an ampersand as an ordinary character.
  RECT bounds{0, 0, client.right, 0};
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  ::SelectObject(dc, previous);
  ::ReleaseDC(shown, dc);
  return static_cast<int>(bounds.bottom);
}

void SetText(void* window, std::wstring_view text) {
  // A string_view need not end in a NUL, which SetWindowTextW requires.
  const std::wstring terminated(text);
  ::SetWindowTextW(Window(window), terminated.c_str());
}

bool IsVisible(void* window) {
  return ::IsWindowVisible(Window(window)) != FALSE;
}

bool IsEnabled(void* window) {
  return ::IsWindowEnabled(Window(window)) != FALSE;
}

bool IsChecked(void* window) {
  return ::SendMessageW(Window(window), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

Rect ClientRect(void* window) {
  RECT r{};
  ::GetClientRect(Window(window), &r);
  return {0, 0, static_cast<int>(r.right), static_cast<int>(r.bottom)};
}

// Maps both corners from screen to the parent's client coordinates: a window at (110, 220) whose
// parent's client area starts at (100, 200) gives (10, 20). Without a parent the result stays in
// screen coordinates.
Rect BoundsInParent(void* window) {
  RECT r{};
  ::GetWindowRect(Window(window), &r);
  ::MapWindowPoints(HWND_DESKTOP, ::GetParent(Window(window)), reinterpret_cast<POINT*>(&r), 2);
  return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right - r.left),
          static_cast<int>(r.bottom - r.top)};
}

void SetClientSize(void* window, int width, int height) {
  // The rectangle grows outwards by the frame: a width of 200 with 8-pixel borders becomes -8 to
  // 208, so the window is made 216 wide. No menu bar is allowed for.
  RECT frame{0, 0, width, height};
  ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrW(Window(window), GWL_STYLE)),
                       FALSE, static_cast<DWORD>(::GetWindowLongPtrW(Window(window), GWL_EXSTYLE)));
  ::SetWindowPos(Window(window), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
}

Rect MinimumSize(void* window) {
  MINMAXINFO info{};
  ::SendMessageW(Window(window), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  return {0, 0, static_cast<int>(info.ptMinTrackSize.x), static_cast<int>(info.ptMinTrackSize.y)};
}

void SetClipboardUnicode(std::wstring_view text) {
  const std::wstring copy(text);
  // The size is in bytes and includes the terminator: two characters take 6 bytes.
  PutOnClipboard(CF_UNICODETEXT, copy.c_str(), (copy.size() + 1) * sizeof(wchar_t));
}

void SetClipboardAnsi(std::string_view bytes) {
  const std::string copy(bytes);
  PutOnClipboard(CF_TEXT, copy.c_str(), copy.size() + 1);
}

void SetClipboardPicture() {
  BITMAPINFOHEADER picture{};
  picture.biSize = sizeof picture;
  picture.biWidth = 1;
  picture.biHeight = 1;
  picture.biPlanes = 1;
  picture.biBitCount = 32;
  picture.biCompression = BI_RGB;
  // A CF_DIB block is the header with the pixels straight after it; one 32-bit pixel needs 4 bytes
  // and no colour table.
  unsigned char block[sizeof picture + 4] = {};
  std::memcpy(block, &picture, sizeof picture);
  PutOnClipboard(CF_DIB, block, sizeof block);
}

void ClearClipboard() {
  if (!::OpenClipboard(nullptr)) return;
  ::EmptyClipboard();
  ::CloseClipboard();
}

std::wstring ClipboardUnicode() {
  std::wstring text;
  if (!::OpenClipboard(nullptr)) return text;
  // The handle remains the clipboard's, so the text is copied while the clipboard is open and the
  // handle is not freed. No text and a clipboard that cannot be opened both give an empty string.
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
      text = chars;
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return text;
}

int ClipboardFormats() {
  return ::CountClipboardFormats();
}

Box CloseBoxShownBy(const std::function<void()>& show) {
  Box seen;
  // Taken before show runs, since the box becomes the active window once it is up.
  HWND owner = ::GetActiveWindow();
  TimerWindow closer([&] {
    HWND box = ShownOfClass(L"#32770");
    if (box == nullptr) return false;
    seen.shown = true;
    seen.title = Text(box);
    wchar_t text[1024] = {};
    ::GetDlgItemTextW(box, 0xFFFF, text, 1024);
    seen.text = text;
    // Read while the box is up, because a modal box enables its owner again as it closes.
    seen.ownerDisabled = owner != nullptr && !::IsWindowEnabled(owner);
    ::EnumChildWindows(box, CountButtons, reinterpret_cast<LPARAM>(&seen.buttons));
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    return true;
  });
  // Blocks until the posted IDOK closes the box, so seen is complete afterwards; if no box came
  // up, its fields keep their defaults.
  show();
  return seen;
}

Box LeaveBoxShownBy(Leave how, const std::function<void()>& show) {
  Box seen;
  HWND owner = ::GetActiveWindow();
  TimerWindow leaver([&] {
    HWND box = ShownOfClass(L"#32770");
    if (box == nullptr) return false;
    seen.shown = true;
    seen.title = Text(box);
    seen.ownerDisabled = owner != nullptr && !::IsWindowEnabled(owner);
    ::EnumChildWindows(box, CountButtons, reinterpret_cast<LPARAM>(&seen.buttons));
    // Looks at direct children only, in Z order. If there is none, text stays empty and kClick
    // falls through to closing the box by SC_CLOSE.
    HWND button = ::FindWindowExW(box, nullptr, L"Button", nullptr);
    if (button != nullptr) seen.text = Text(button);
    // Posted, not pumped here: the box's own loop turns them into its commands.
    if (how == Leave::kClick && button != nullptr) {
      const Rect client = ClientRect(button);
      PostMouse(button, WM_LBUTTONDOWN, client.width / 2, client.height / 2, MK_LBUTTON);
      PostMouse(button, WM_LBUTTONUP, client.width / 2, client.height / 2, 0);
    } else if (how == Leave::kEscape) {
      HWND focus = ::GetFocus();
      // Escape goes to the focused control when it is inside the box, as a real key would, and
      // otherwise to the box itself.
      HWND target = focus != nullptr && ::IsChild(box, focus) ? focus : box;
      ::PostMessageW(target, WM_KEYDOWN, VK_ESCAPE, 1);
      ::PostMessageW(target, WM_KEYUP, VK_ESCAPE, 1 | (3L << 30));
    } else {
      ::PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    return true;
  });
  show();
  return seen;
}

bool TakesInput(void* window) {
  HWND shown = Window(window);
  // Disabling a top-level window leaves its children's own enabled flags alone, so both must be
  // checked.
  return ::IsWindowEnabled(shown) && ::IsWindowEnabled(::GetAncestor(shown, GA_ROOT));
}

Shown CloseFormShownBy(const std::function<void()>& run) {
  Shown seen;
  TimerWindow closer([&] {
    HWND form = ShownOfClass(L"TavrelForm");
    if (form == nullptr) return false;
    seen.closed = true;
    seen.title = Text(form);
    // Title and size are read before WM_CLOSE is posted, while the form still exists.
    seen.client = ClientRect(form);
    ::PostMessageW(form, WM_CLOSE, 0, 0);
    return true;
  });
  run();
  return seen;
}

platform::Rgb PixelAt(void* window, int x, int y) {
  // Pending messages and then any outstanding paint are completed first, so the pixel shows the
  // current state. A point outside the visible area gives CLR_INVALID, which reads as 255 in all
  // three channels.
  Pump();
  HWND shown = static_cast<HWND>(window);
  ::UpdateWindow(shown);
  HDC dc = ::GetDC(shown);
  const COLORREF colour = ::GetPixel(dc, x, y);
  ::ReleaseDC(shown, dc);
  return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

Palette SystemPalette() {
  const auto system = [](int index) {
    const COLORREF colour = ::GetSysColor(index);
    return platform::Rgb{GetRValue(colour), GetGValue(colour), GetBValue(colour)};
  };
  // The order must match Palette's members: shadow, window, windowText.
  return {system(COLOR_BTNSHADOW), system(COLOR_WINDOW), system(COLOR_WINDOWTEXT)};
}

// If the window opens a popup menu in response, Pump does not return until the menu closes, so
// such a call belongs inside ChooseFromMenuOpenedBy.
void RightClickAt(void* window, int x, int y) {
  PostMouse(Window(window), WM_RBUTTONDOWN, x, y, MK_RBUTTON);
  PostMouse(Window(window), WM_RBUTTONUP, x, y, 0);
  Pump();
}

Menu ChooseFromMenuOpenedBy(int index, const std::function<void()>& open) {
  Menu seen;
  TimerWindow chooser([&] {
    HWND menu = ShownOfClass(L"#32768");
    if (menu == nullptr) return false;
    seen.shown = true;
    // The popup is a window of its own; MN_GETHMENU gives the menu handle behind it, from which
    // the items can be read.
    auto* items = reinterpret_cast<HMENU>(::SendMessageW(menu, MN_GETHMENU, 0, 0));
    for (int i = 0; i < ::GetMenuItemCount(items); ++i) {
      wchar_t text[128] = {};
      ::GetMenuStringW(items, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
      seen.items.emplace_back(text);
    }
    // A menu just opened has nothing selected, so the first Down reaches item 0: index 2 takes
    // three presses before Return.
    for (int i = 0; i <= index; ++i) ::PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    ::PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
    return true;
  });
  open();
  // The chosen command may arrive as a posted WM_COMMAND after the menu's loop has ended, so it is
  // delivered before returning.
  Pump();
  return seen;
}

void ShowToolTipAt(void* window, void* tip, int x, int y) {
  // The real cursor is moved as well as the message posted, because a tool tip checks where the
  // cursor is before it shows.
  POINT at{x, y};
  ::ClientToScreen(Window(window), &at);
  ::SetCursorPos(at.x, at.y);
  ::SendMessageW(Window(tip), TTM_SETDELAYTIME, TTDT_INITIAL, 1);
  PostMouse(Window(window), WM_MOUSEMOVE, x, y, 0);
  // The tip comes up after its delay, on a timer of its own.
  for (int wait = 0; wait < 50 && !::IsWindowVisible(Window(tip)); ++wait) {
    // Pumping lets the tip's timer fire. Fifty rounds of 20 ms limit the wait to about a second,
    // after which the tip may still be hidden.
    Pump();
    ::Sleep(20);
  }
  Pump();
}

namespace {

// hook is non-null while watching; changed keeps windows in the order their events arrive, repeats
// included.
struct NameWatch {
  HWINEVENTHOOK hook = nullptr;
  std::vector<void*> changed;
};

NameWatch& Watch() {
  static NameWatch watch;  // a hook's callback has no argument of its own
  return watch;
}

void CALLBACK NameChanged(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                          DWORD) {
  // Keeps only changes to a window's own name, leaving out its inner objects and their children.
  if (event == EVENT_OBJECT_NAMECHANGE && object == OBJID_WINDOW && child == CHILDID_SELF) {
    Watch().changed.push_back(window);
  }
}

}  // namespace

void WatchNameChanges() {
  NameWatch& watch = Watch();
  // A second call while already watching keeps the hook and only starts the list afresh.
  watch.changed.clear();
  if (watch.hook == nullptr) {
    watch.hook = ::SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr,
                                   NameChanged, ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  }
}

std::vector<void*> TakeNameChanges() {
  // Out-of-context events reach NameChanged through this thread's message queue, so they are
  // pumped before unhooking or the latest would be lost.
  Pump();
  NameWatch& watch = Watch();
  if (watch.hook != nullptr) ::UnhookWinEvent(watch.hook);
  watch.hook = nullptr;
  return std::exchange(watch.changed, {});
}

Accessible AccessibleOf(void* window, long child) {
  const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  Accessible seen;
  IAccessible* object = nullptr;
  const HRESULT hr =
      ::AccessibleObjectFromWindow(Window(window), static_cast<DWORD>(OBJID_CLIENT),
                                   __uuidof(IAccessible), reinterpret_cast<void**>(&object));
  if (SUCCEEDED(hr) && object != nullptr) {
    VARIANT id{};
    // The child is passed as an integer id, where 0 means the object itself.
    id.vt = VT_I4;
    id.lVal = child;
    BSTR text = nullptr;
    if (object->get_accName(id, &text) == S_OK && text != nullptr) seen.name = text;
    ::SysFreeString(text);
    VARIANT role{};
    // A role may also come back as a string; only a numeric one is kept, and otherwise role stays
    // 0.
    if (object->get_accRole(id, &role) == S_OK && role.vt == VT_I4) seen.role = role.lVal;
    object->get_accChildCount(&seen.children);
    object->Release();
  }
  // Each successful CoInitializeEx, including one that finds COM already initialised, needs its
  // own CoUninitialize; a failed one must have none. The object is released before this.
  if (SUCCEEDED(com)) ::CoUninitialize();
  return seen;
}

}  // namespace platform::driver
