// A form window of the Windows backend: its controls as windows, their texts and tool tips,
// and its messages.
#include "platform/win32/Win32FormWindow.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "platform/Captions.h"
#include "platform/StringGrid.h"
#include "platform/TabStops.h"
#include "platform/win32/Win32FormWindowImpl.h"
#include "platform/win32/Win32Guard.h"
#include "platform/win32/Win32Text.h"

namespace platform {

namespace {

std::wstring CaptionText(const TControl& control) {
  return ToWide(ShownCaption(control.Caption));
}

// Panels keep no object of their own: their user data is only a flag, set by Mirror, for the
// raised edge.
LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
      // The form handles its controls wherever they sit.
      return ::SendMessageW(::GetParent(window), message, wParam, lParam);
    case WM_ERASEBKGND:
      // Says that the background is dealt with. WM_PAINT fills the whole area itself, and erasing
      // it first would flicker.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      // BeginPaint also marks the area as painted; without it Windows would go on sending
      // WM_PAINT.
      HDC dc = ::BeginPaint(window, &paint);
      RECT area{};
      ::GetClientRect(window, &area);
      ::FillRect(dc, &area, ::GetSysColorBrush(COLOR_BTNFACE));
      if (::GetWindowLongPtrW(window, GWLP_USERDATA) != 0) {
        ::DrawEdge(dc, &area, BDR_RAISEDINNER, BF_RECT);
      }
      ::EndPaint(window, &paint);
      return 0;
    }
    default:
      return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

std::wstring Win32FormWindow::Impl::WindowText(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  // One character more than the length, for the terminating NUL that GetWindowTextW writes; a text
  // of 7 gets a buffer of 8 and is cut back to 7. The reported length may exceed the real one, so
  // the number copied decides.
  std::wstring text(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
  const int copied = ::GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(copied, 0)));
  return text;
}

std::string Win32FormWindow::Impl::FromWide(const std::wstring& text) {
  std::string bytes;
  FromTypedText(text, bytes);
  return bytes;
}

// The order matters: the window must exist before its scale can be read, the tool tip window
// before the labels that add tips to it, and the controls before the font is given out.
// PlaceOnScreen comes last, since the size it sets brings a WM_SIZE that lays out all of these.
// RegisterWindowClasses must have run before.
Win32FormWindow::Impl::Impl(TForm& shown) : form(shown) {
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  const std::wstring title = ToWide(form.Caption);
  hwnd = ::CreateWindowExW(WS_EX_CONTROLPARENT, kFormClass, title.c_str(), style, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                           ::GetModuleHandleW(nullptr), this);
  // 96 dots per inch is scale 1, so 144 gives 1.5.
  scale = WindowDpi(hwnd) / 96.0;
  tips = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                           WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, hwnd, nullptr, ::GetModuleHandleW(nullptr),
                           nullptr);
  ::SendMessageW(tips, TTM_SETMAXTIPWIDTH, 0, static_cast<LPARAM>(kToolTipWidth));
  // Windows are created in the tab order: dialog keys visit siblings in creation order.
  for (TControl* child : ChildrenInTabOrder(form)) Mirror(*child, hwnd);
  ApplyFont();
  PlaceOnScreen();
}

Win32FormWindow::Impl::~Impl() {
  // These handlers hold this object and its windows, and the form can outlive both: a later change
  // to a label must not reach them.
  for (TLabel* label : labels) label->OnInvalidate = nullptr;
  for (TButton* button : buttons) button->OnInvalidate = nullptr;
  for (TCheckBox* checkBox : checkBoxes) checkBox->OnInvalidate = nullptr;
  // The grids go while their parent windows still exist.
  for (Mirrored& entry : mirrored) entry.grid.reset();
  if (tips != nullptr) ::DestroyWindow(tips);
  // With the user data zeroed, Proc hands the messages of the destruction to DefWindowProcW and
  // not to an object that is half gone.
  if (hwnd != nullptr) {
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    ::DestroyWindow(hwnd);
  }
  // Deleted after the windows that draw with it.
  if (font != nullptr) ::DeleteObject(font);
}

// A linear search; null for a control that has no window here. The pointer leads into the vector,
// so it holds only until Mirror adds another entry.
const Mirrored* Win32FormWindow::Impl::Find(const TControl* control) const {
  for (const Mirrored& entry : mirrored) {
    if (entry.control == control) return &entry;
  }
  return nullptr;
}

// Creates the window for one control, records it and goes on to its children. The windows start
// with no size, as LayOut gives them their places later.
void Win32FormWindow::Impl::Mirror(TControl& control, HWND parent) {
  // Numbered across the whole form and not for each parent, so that OnCommand finds the control by
  // its number alone, even inside a panel.
  const int id = kFirstControlId + static_cast<int>(mirrored.size());
  const HMENU menu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  Mirrored entry{&control, nullptr, nullptr, id};
  if (auto* label = dynamic_cast<TLabel*>(&control)) {
    // A wrapped label fills its lines from the top; any other is one line, centred in its height
    // and cut with an ellipsis.
    const DWORD layout =
        label->WordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP | SS_CENTERIMAGE | SS_ENDELLIPSIS;
    // SS_NOTIFY makes the static control take part in mouse hits; without it the mouse falls
    // through to the parent and the tool tip does not appear.
    entry.window = ::CreateWindowExW(0, L"STATIC", L"", kChild | SS_NOPREFIX | SS_NOTIFY | layout,
                                     0, 0, 0, 0, parent, menu, instance, nullptr);
    HWND window = entry.window;
    // The text follows the caption whenever the label is invalidated; the tool tip shows it
    // whole where it does not fit.
    label->OnInvalidate = [this, label, window] {
      const std::wstring text = ToWide(label->Caption);
      ::SetWindowTextW(window, text.c_str());
      // A screen reader reads a verdict out as it appears.
      ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_WINDOW, CHILDID_SELF);
      AddToolTip(window, text);
      // While the window is being built the controls are not all there yet, so the labels do not
      // start a layout. Later a longer text may need a higher strip.
      if (laidOut) Refit();
    };
    labels.push_back(label);
    // Only notes the strip to be fitted; the measuring waits for LayOut, when the label has its
    // window and font.
    FitStripTo(*label);
  } else if (auto* grid = dynamic_cast<TStringGrid*>(&control)) {
    entry.grid = std::make_unique<Win32Grid>(*grid, parent, id);
    entry.window = static_cast<HWND>(entry.grid->Handle());
    // The grid gets two functions: one runs a role's action and returns whether there was one, the
    // other only asks. Both look the role up when called, so SetRole also works after the grid is
    // made.
    entry.grid->SetRoles(
        [this](CommandRole role) {
          const std::function<void()>& action = roles.Of(role);
          if (!action) return false;
          // The edit and the action share one guard: if handing the text over throws, the action
          // does not run on the old value.
          RunGuarded([this, &action] {
            CommitEdits();
            action();
          });
          return true;
        },
        [this](CommandRole role) { return static_cast<bool>(roles.Of(role)); });
  } else if (auto* button = dynamic_cast<TButton*>(&control)) {
    entry.window = ::CreateWindowExW(0, L"BUTTON", CaptionText(control).c_str(),
                                     kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, parent, menu,
                                     instance, nullptr);
    HWND window = entry.window;
    ::EnableWindow(window, button->Enabled);
    button->OnInvalidate = [button, window] { ::EnableWindow(window, button->Enabled); };
    buttons.push_back(button);
  } else if (auto* checkBox = dynamic_cast<TCheckBox*>(&control)) {
    entry.window = ::CreateWindowExW(0, L"BUTTON", CaptionText(control).c_str(),
                                     kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 0, 0, 0, parent,
                                     menu, instance, nullptr);
    HWND window = entry.window;
    ::SendMessageW(window, BM_SETCHECK, checkBox->Checked ? BST_CHECKED : BST_UNCHECKED, 0);
    ::EnableWindow(window, checkBox->Enabled);
    // Setting the check by message sends no BN_CLICKED, so showing the form's state does not come
    // back as a choice of the user.
    checkBox->OnInvalidate = [checkBox, window] {
      ::SendMessageW(window, BM_SETCHECK, checkBox->Checked ? BST_CHECKED : BST_UNCHECKED, 0);
      ::EnableWindow(window, checkBox->Enabled);
    };
    checkBoxes.push_back(checkBox);
  } else {
    // Whatever is none of the kinds above becomes a plain container; the edge is for a TPanel with
    // BevelOuter alone.
    const auto* panel = dynamic_cast<TPanel*>(&control);
    entry.window =
        ::CreateWindowExW(WS_EX_CONTROLPARENT, kPanelClass, L"", kChild | WS_CLIPCHILDREN, 0, 0, 0,
                          0, parent, menu, instance, nullptr);
    ::SetWindowLongPtrW(entry.window, GWLP_USERDATA, panel != nullptr && panel->BevelOuter);
  }
  // Kept apart because entry is moved from in the next step, and the recursion below may move the
  // vector's elements.
  HWND window = entry.window;
  mirrored.push_back(std::move(entry));
  // The label's window was made with an empty text; this first call gives it its caption and tool
  // tip.
  if (auto* label = dynamic_cast<TLabel*>(&control)) label->OnInvalidate();
  for (TControl* child : ChildrenInTabOrder(control)) Mirror(*child, window);
}

void Win32FormWindow::Impl::AddToolTip(HWND window, const std::wstring& text) {
  // The structure wants a pointer to text that is not const, hence the copy.
  std::wstring shown = text;
  TOOLINFOW tool{};
  // The size without the structure's last field, which the older common controls library accepts
  // too; it would refuse the full size and add no tip.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  // The tool is a whole window, named by its handle in uId, and the tip watches that window's
  // mouse messages itself, so the message loop need not pass them on. The delete before the add
  // makes a second call replace the text; the first time it finds nothing.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = hwnd;
  tool.uId = reinterpret_cast<UINT_PTR>(window);
  tool.lpszText = shown.data();
  ::SendMessageW(tips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  ::SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Win32FormWindow::Impl::CommitEdits() {
  for (const Mirrored& entry : mirrored) {
    if (entry.grid) entry.grid->CommitEdit();
  }
}

bool Win32FormWindow::Impl::IsEditingCell() const {
  return std::any_of(mirrored.begin(), mirrored.end(),
                     [](const Mirrored& entry) { return entry.grid && entry.grid->IsEditing(); });
}

// Climbs from a window to the nearest one that belongs to a control, so a window inside a grid's
// gives the grid. Reaching the form itself, or running out of parents, gives null.
const TControl* Win32FormWindow::Impl::ControlOf(HWND window) const {
  for (; window != nullptr && window != hwnd; window = ::GetParent(window)) {
    for (const Mirrored& entry : mirrored) {
      if (entry.window == window) return entry.control;
    }
  }
  return nullptr;
}

void Win32FormWindow::Impl::OnActivate(bool active) {
  if (!active) {
    // Remembered as a control and not as a window handle, because the focus may be in a window
    // that exists only for a while.
    hadFocus = ControlOf(::GetFocus());
    return;
  }
  const Mirrored* target = Find(FocusOnActivation(form, hadFocus));
  // Without a target the focus stays as it is.
  if (target != nullptr) ::SetFocus(target->window);
}

void Win32FormWindow::Impl::OnCommand(int id, int code) {
  if (code != BN_CLICKED) return;
  for (const Mirrored& entry : mirrored) {
    if (entry.id != id) continue;
    if (auto* button = dynamic_cast<TButton*>(entry.control)) {
      // A click by mouse, Space or mnemonic: an open cell editor hands its text over first,
      // then the handler is dispatched, which shows what escapes it.
      RunGuarded([this] { CommitEdits(); });
      button->Click();
    } else if (auto* checkBox = dynamic_cast<TCheckBox*>(entry.control)) {
      // BS_AUTOCHECKBOX has already toggled the box when this arrives, so the state read is the
      // new one.
      checkBox->Choose(::SendMessageW(entry.window, BM_GETCHECK, 0, 0) == BST_CHECKED);
    }
    return;
  }
}

LRESULT CALLBACK Win32FormWindow::Impl::Proc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  if (message == WM_NCCREATE) {
    // The creation parameter is the this that the constructor passed. hwnd is set here because
    // messages handled before CreateWindowExW returns already use it.
    auto* impl = static_cast<Impl*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    impl->hwnd = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(impl));
  }
  auto* impl = reinterpret_cast<Impl*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  // Covers the messages that come before WM_NCCREATE, such as the first WM_GETMINMAXINFO, and
  // those after the destructor has let go of the window.
  if (impl == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  // An exception must not pass through the system code that called this procedure; when Handle
  // throws, the answer stays 0.
  RunGuarded([&] { result = impl->Handle(message, wParam, lParam); });
  return result;
}

LRESULT Win32FormWindow::Impl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      // Minimised, the client area is empty, and laying out for it would squeeze the controls to
      // nothing.
      if (wParam != SIZE_MINIMIZED) LayOut(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_GETMINMAXINFO: {
      const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_STYLE));
      const DWORD exStyle = static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
      // The designed minimum includes the frame of the design, so that is taken off, the rest is
      // scaled, and the frame this window really has is added. With a designed frame of 16, say, a
      // MinWidth of 400 leaves 384, which is 576 pixels at scale 1.5.
      RECT least{0, 0, Scaled(std::max(0, form.MinWidth - kDesignedFrameWidth)),
                 Scaled(std::max(0, form.MinHeight - kDesignedFrameHeight))};
      ::AdjustWindowRectEx(&least, style, FALSE, exStyle);
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      info->ptMinTrackSize = {least.right - least.left, least.bottom - least.top};
      return 0;
    }
    case WM_DPICHANGED: {
      // The new scale and font come before the new size: SetWindowPos brings a WM_SIZE, and its
      // layout measures with both. 120 dots per inch give 1.25.
      scale = HIWORD(wParam) / 96.0;
      ApplyFont();
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      ::SetWindowPos(hwnd, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_ACTIVATE:
      // Minimised, the window keeps the control it had for when it is restored.
      if (HIWORD(wParam) != 0) return ::DefWindowProcW(hwnd, message, wParam, lParam);
      OnActivate(LOWORD(wParam) != WA_INACTIVE);
      return 0;
    case WM_CLOSE:
      ::ShowWindow(hwnd, SW_HIDE);
      // The window is only hidden, as the destructor destroys it. Quitting ends the message loop
      // in which this window runs; a window shown beside another must leave that loop going.
      if (!beside) ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

Win32FormWindow::Win32FormWindow(TForm& form) : impl_(std::make_unique<Impl>(form)) {
  // Fits the window to its texts once all controls and the font are there; only after that may a
  // label's change start a layout of its own.
  impl_->Refit();
  impl_->laidOut = true;
}

Win32FormWindow::~Win32FormWindow() = default;

TForm& Win32FormWindow::Form() const {
  return impl_->form;
}

void* Win32FormWindow::Handle() const {
  return impl_->hwnd;
}

void* Win32FormWindow::HandleOf(const TControl* control) const {
  const Mirrored* entry = impl_->Find(control);
  return entry != nullptr ? entry->window : nullptr;
}

// The grid stays owned by this window; null for a control of another kind or of another form.
Win32Grid* Win32FormWindow::GridOf(const TControl* control) const {
  const Mirrored* entry = impl_->Find(control);
  return entry != nullptr ? entry->grid.get() : nullptr;
}

// For a label this lasts until its next invalidation, which puts the caption back as the tip.
void Win32FormWindow::SetToolTip(const TControl& control, std::string_view text) {
  const Mirrored* entry = impl_->Find(&control);
  if (entry != nullptr) impl_->AddToolTip(entry->window, ToWide(text));
}

void Win32FormWindow::SetAccessibleName(const TControl& control, std::string_view name) {
  const Mirrored* entry = impl_->Find(&control);
  // A button's window text is its caption on the screen: it keeps the caption as its name.
  if (entry == nullptr || dynamic_cast<const TButton*>(&control) != nullptr ||
      dynamic_cast<const TCheckBox*>(&control) != nullptr) {
    return;
  }
  ::SetWindowTextW(entry->window, ToWide(name).c_str());
}

void Win32FormWindow::CommitEdits() {
  impl_->CommitEdits();
}

bool Win32FormWindow::IsEditingCell() const {
  return impl_->IsEditingCell();
}

std::string Win32FormWindow::ToolTipOf(const TControl& control) const {
  const Mirrored* entry = impl_->Find(&control);
  if (entry == nullptr) return {};
  // The size is passed along as the limit for the copy. The buffer starts zeroed, so a control
  // without a tip gives an empty text, and the cut at the first NUL removes the unused rest.
  std::wstring text(1024, L'\0');
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = impl_->hwnd;
  tool.uId = reinterpret_cast<UINT_PTR>(entry->window);
  tool.lpszText = text.data();
  ::SendMessageW(impl_->tips, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
  text.resize(std::wcslen(text.c_str()));
  return Impl::FromWide(text);
}

std::string Win32FormWindow::AccessibleNameOf(const TControl& control) const {
  const Mirrored* entry = impl_->Find(&control);
  if (entry == nullptr) return {};
  // The accessible name of a button is its text without the mnemonic's mark.
  return WithoutMarks(Impl::FromWide(Impl::WindowText(entry->window)));
}

void Win32FormWindow::Show(int showState) {
  ::ShowWindow(impl_->hwnd, showState);
  ::UpdateWindow(impl_->hwnd);
  // The keyboard starts in the grid, as in a spreadsheet; a form without one at its first stop.
  HWND first = nullptr;
  // The entries are in tab order, so with several grids the first in that order gets the keyboard.
  for (const Mirrored& entry : impl_->mirrored) {
    if (entry.grid && first == nullptr) first = entry.window;
  }
  if (first == nullptr) first = ::GetNextDlgTabItem(impl_->hwnd, nullptr, FALSE);
  if (first != nullptr) ::SetFocus(first);
}

void Win32FormWindow::ShowBeside() {
  // Set before the window appears, so that closing it does not end the program's message loop.
  impl_->beside = true;
  Show(SW_SHOWNORMAL);
  ::SetForegroundWindow(impl_->hwnd);
}

// Must run before the first form window is made, since CreateWindowExW finds the classes by these
// names.
void Win32FormWindow::RegisterWindowClasses() {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  WNDCLASSEXW form{};
  form.cbSize = sizeof form;
  form.lpfnWndProc = Impl::Proc;
  form.hInstance = instance;
  form.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(Impl::kIconResource));
  form.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  form.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
  form.lpszClassName = Impl::kFormClass;
  ::RegisterClassExW(&form);
  // No background brush: PanelProc paints the whole panel itself.
  WNDCLASSEXW panel{};
  panel.cbSize = sizeof panel;
  panel.lpfnWndProc = PanelProc;
  panel.hInstance = instance;
  panel.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  panel.lpszClassName = Impl::kPanelClass;
  ::RegisterClassExW(&panel);
  Win32Grid::RegisterWindowClass();
}

}  // namespace platform
