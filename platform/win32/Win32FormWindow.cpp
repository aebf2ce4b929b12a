#include "platform/win32/Win32FormWindow.h"

// The system's declarations first: the others build on them.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "platform/StringGrid.h"
#include "platform/TabStops.h"
#include "platform/win32/Win32Grid.h"
#include "platform/win32/Win32Guard.h"
#include "platform/win32/Win32Keys.h"
#include "platform/win32/Win32Text.h"

namespace platform {

namespace {

constexpr wchar_t kFormClass[] = L"TavrelForm";
constexpr wchar_t kPanelClass[] = L"TavrelPanel";
constexpr int kFirstControlId = 100;  // clear of IDOK and IDCANCEL, which dialog keys send
constexpr int kIconResource = 1;
constexpr UINT kToolTipWidth = 480;

std::wstring WindowText(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
  const int copied = ::GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(copied, 0)));
  return text;
}

std::string FromWide(const std::wstring& text) {
  std::string bytes;
  FromTypedText(text, bytes);
  return bytes;
}

// A caption as a button's text: an '&' stands for itself.
std::wstring ShownCaption(const TControl& control) {
  std::wstring text;
  for (const wchar_t ch : ToWide(control.Caption)) {
    text += ch;
    if (ch == L'&') text += L'&';
  }
  return text;
}

wchar_t Folded(wchar_t ch) {
  return static_cast<wchar_t>(reinterpret_cast<UINT_PTR>(
      ::CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(ch)))));
}

UINT WindowDpi(HWND window) {
  using GetDpiForWindowType = UINT(WINAPI*)(HWND);
  static const auto getDpi = reinterpret_cast<GetDpiForWindowType>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (getDpi != nullptr && window != nullptr) {
    const UINT dpi = getDpi(window);
    if (dpi != 0) return dpi;
  }
  HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

int CALLBACK FaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

// The designed face where it is installed with Cyrillic letters, else the system's message
// font, at the designed character height.
HFONT MakeFont(const TForm& form, double scale) {
  LOGFONTW face{};
  face.lfCharSet = RUSSIAN_CHARSET;
  const std::wstring name = ToWide(form.FontName);
  if (name.size() < LF_FACESIZE) std::copy(name.begin(), name.end(), face.lfFaceName);
  bool found = false;
  HDC screen = ::GetDC(nullptr);
  ::EnumFontFamiliesExW(screen, &face, FaceFound, reinterpret_cast<LPARAM>(&found), 0);
  ::ReleaseDC(nullptr, screen);
  if (!found) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
      face = metrics.lfMessageFont;
    }
  }
  face.lfHeight = static_cast<LONG>(std::lround(form.FontHeight * scale));
  face.lfWidth = 0;
  face.lfQuality = DEFAULT_QUALITY;
  return ::CreateFontIndirectW(&face);
}

struct Binding {
  VirtualChord chord;
  KeyScope scope;
  std::function<void()> action;
};

struct Mirrored {
  TControl* control;
  HWND window;
  std::unique_ptr<Win32Grid> grid;
  int id;
};

struct FittedStrip {
  TLabel* label;
  HWND window;
  TControl* strip;  // the form's child along its top or bottom edge that holds the label
  int extra;        // the strip's height beyond the designed one, in designed units
};

// The height in pixels that a word-wrapped static control needs to show its whole text at this
// width in its font, measured as the control draws it.
int WrappedTextHeight(HWND window, int width) {
  const std::wstring text = WindowText(window);
  if (text.empty() || width <= 0) return 0;
  HDC dc = ::GetDC(window);
  HGDIOBJ previous = nullptr;
  if (auto* shown = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0))) {
    previous = ::SelectObject(dc, shown);
  }
  RECT bounds{0, 0, width, 0};
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_LEFT);
  if (previous != nullptr) ::SelectObject(dc, previous);
  ::ReleaseDC(window, dc);
  return bounds.bottom - bounds.top;
}

}  // namespace

struct Win32FormWindow::Impl {
  explicit Impl(TForm& shown);
  ~Impl();

  int Scaled(int designed) const { return static_cast<int>(std::lround(designed * scale)); }
  int Unscaled(int pixels) const { return static_cast<int>(std::lround(pixels / scale)); }
  const Mirrored* Find(const TControl* control) const;
  void Mirror(TControl& control, HWND parent);
  // The form laid out at this client size in pixels, the fitted strips first; returns how much
  // higher they became in designed units (negative when lower).
  int LayOut(int clientWidth, int clientHeight);
  // No word-wrapped text is cut: a label with WordWrap in a strip along the top or bottom of
  // the form makes that strip as high as its text needs at the label's width, its designed
  // height at least, and the form's minimum height grows or shrinks with it.
  void FitStripTo(TLabel& label, HWND window);
  int FitStrips();
  // Laid out at the current client size; a strip that became higher or lower changes the
  // window's height by as much, so that the other controls keep their sizes. A resize by the
  // user goes through LayOut alone and leaves the change to the client filler.
  void Refit();
  void PlaceOnScreen();
  void ApplyFont();
  void AddToolTip(HWND window, const std::wstring& text);
  void CommitEdits();
  bool IsEditingCell() const;
  void OnCommand(int id, int code);
  void Activate(const Mirrored& entry);
  bool PreTranslate(MSG& msg);

  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  TForm& form;
  HWND hwnd = nullptr;
  HWND tips = nullptr;
  HFONT font = nullptr;
  double scale = 1.0;
  std::vector<Mirrored> mirrored;  // in the order of the tab stops
  std::vector<Binding> bindings;
  std::vector<std::pair<wchar_t, const TControl*>> mnemonics;
  std::vector<TLabel*> labels;  // whose OnInvalidate this window set
  std::vector<FittedStrip> fitted;
  bool laidOut = false;               // set once the window is complete and laid out
  std::function<void()> pasteAction;  // CommandRole::kPaste
};

Win32FormWindow::Impl::Impl(TForm& shown) : form(shown) {
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  const std::wstring title = ToWide(form.Caption);
  hwnd = ::CreateWindowExW(WS_EX_CONTROLPARENT, kFormClass, title.c_str(), style, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                           ::GetModuleHandleW(nullptr), this);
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
  for (TLabel* label : labels) label->OnInvalidate = nullptr;
  for (Mirrored& entry : mirrored) entry.grid.reset();
  if (tips != nullptr) ::DestroyWindow(tips);
  if (hwnd != nullptr) {
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    ::DestroyWindow(hwnd);
  }
  if (font != nullptr) ::DeleteObject(font);
}

const Mirrored* Win32FormWindow::Impl::Find(const TControl* control) const {
  for (const Mirrored& entry : mirrored) {
    if (entry.control == control) return &entry;
  }
  return nullptr;
}

void Win32FormWindow::Impl::Mirror(TControl& control, HWND parent) {
  const int id = kFirstControlId + static_cast<int>(mirrored.size());
  const HMENU menu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  Mirrored entry{&control, nullptr, nullptr, id};
  if (auto* label = dynamic_cast<TLabel*>(&control)) {
    const DWORD layout =
        label->WordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP | SS_CENTERIMAGE | SS_ENDELLIPSIS;
    entry.window = ::CreateWindowExW(0, L"STATIC", L"", kChild | SS_NOPREFIX | SS_NOTIFY | layout,
                                     0, 0, 0, 0, parent, menu, instance, nullptr);
    HWND window = entry.window;
    // The text follows the caption whenever the label is invalidated; the tool tip shows it
    // whole where it does not fit.
    label->OnInvalidate = [this, label, window] {
      const std::wstring text = ToWide(label->Caption);
      ::SetWindowTextW(window, text.c_str());
      AddToolTip(window, text);
      if (laidOut) Refit();
    };
    labels.push_back(label);
    FitStripTo(*label, window);
  } else if (auto* grid = dynamic_cast<TStringGrid*>(&control)) {
    entry.grid = std::make_unique<Win32Grid>(*grid, parent, id);
    entry.window = static_cast<HWND>(entry.grid->Handle());
    entry.grid->SetPasteBlock([this] {
      if (!pasteAction) return false;
      RunGuarded([this] {
        CommitEdits();
        pasteAction();
      });
      return true;
    });
  } else if (dynamic_cast<TButton*>(&control) != nullptr) {
    entry.window = ::CreateWindowExW(0, L"BUTTON", ShownCaption(control).c_str(),
                                     kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, parent, menu,
                                     instance, nullptr);
  } else if (auto* checkBox = dynamic_cast<TCheckBox*>(&control)) {
    entry.window = ::CreateWindowExW(0, L"BUTTON", ShownCaption(control).c_str(),
                                     kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 0, 0, 0, parent,
                                     menu, instance, nullptr);
    ::SendMessageW(entry.window, BM_SETCHECK, checkBox->Checked ? BST_CHECKED : BST_UNCHECKED, 0);
  } else {
    const auto* panel = dynamic_cast<TPanel*>(&control);
    entry.window =
        ::CreateWindowExW(WS_EX_CONTROLPARENT, kPanelClass, L"", kChild | WS_CLIPCHILDREN, 0, 0, 0,
                          0, parent, menu, instance, nullptr);
    ::SetWindowLongPtrW(entry.window, GWLP_USERDATA, panel != nullptr && panel->BevelOuter);
  }
  HWND window = entry.window;
  mirrored.push_back(std::move(entry));
  if (auto* label = dynamic_cast<TLabel*>(&control)) label->OnInvalidate();
  for (TControl* child : ChildrenInTabOrder(control)) Mirror(*child, window);
}

void Win32FormWindow::Impl::ApplyFont() {
  HFONT previous = font;
  font = MakeFont(form, scale);
  for (Mirrored& entry : mirrored) {
    if (entry.grid) {
      entry.grid->SetFont(font, scale);
    } else {
      ::SendMessageW(entry.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
  }
  ::SendMessageW(tips, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (previous != nullptr) ::DeleteObject(previous);
}

void Win32FormWindow::Impl::FitStripTo(TLabel& label, HWND window) {
  TControl* strip = &label;
  while (strip->Parent() != nullptr && strip->Parent() != &form) strip = strip->Parent();
  if (!label.WordWrap || strip->Parent() != &form ||
      (strip->Align != TAlign::alTop && strip->Align != TAlign::alBottom)) {
    return;
  }
  fitted.push_back({&label, window, strip, 0});
}

int Win32FormWindow::Impl::FitStrips() {
  int grown = 0;
  for (FittedStrip& strip : fitted) {
    const int designed = strip.label->Height - strip.extra;
    const int pixels = WrappedTextHeight(strip.window, Scaled(strip.label->Width));
    // Rounded up: a part of a line is still cut.
    const int needed = static_cast<int>(std::ceil(pixels / scale - 1e-9));
    const int extra = std::max(0, needed - designed);
    if (extra == strip.extra) continue;
    strip.strip->Height += extra - strip.extra;
    grown += extra - strip.extra;
    strip.extra = extra;
  }
  form.MinHeight += grown;
  return grown;
}

void Win32FormWindow::Impl::Refit() {
  RECT client{};
  ::GetClientRect(hwnd, &client);
  const int grown = LayOut(client.right, client.bottom);
  if (grown == 0) return;
  RECT frame{};
  ::GetWindowRect(hwnd, &frame);
  ::SetWindowPos(hwnd, nullptr, 0, 0, frame.right - frame.left,
                 frame.bottom - frame.top + Scaled(grown),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int Win32FormWindow::Impl::LayOut(int clientWidth, int clientHeight) {
  form.SetClientSize(Unscaled(clientWidth), Unscaled(clientHeight));
  const int grown = FitStrips();
  if (grown != 0) form.SetClientSize(Unscaled(clientWidth), Unscaled(clientHeight));
  HDWP moves = ::BeginDeferWindowPos(static_cast<int>(mirrored.size()));
  for (const Mirrored& entry : mirrored) {
    const TControl& c = *entry.control;
    if (moves != nullptr) {
      moves = ::DeferWindowPos(moves, entry.window, nullptr, Scaled(c.Left), Scaled(c.Top),
                               Scaled(c.Width), Scaled(c.Height), SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if (moves != nullptr) ::EndDeferWindowPos(moves);
  return grown;
}

void Win32FormWindow::Impl::PlaceOnScreen() {
  const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
  RECT frame{0, 0, Scaled(form.ClientWidth), Scaled(form.ClientHeight)};
  ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  RECT designed{form.Left, form.Top, form.Left + width, form.Top + height};
  int left = form.Left;
  int top = form.Top;
  MONITORINFO info{};
  info.cbSize = sizeof info;
  HMONITOR monitor = ::MonitorFromRect(&designed, MONITOR_DEFAULTTONULL);
  const bool fits = monitor != nullptr && ::GetMonitorInfoW(monitor, &info) &&
                    designed.left >= info.rcWork.left && designed.top >= info.rcWork.top &&
                    designed.right <= info.rcWork.right && designed.bottom <= info.rcWork.bottom;
  if (!fits) {
    RECT area{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    // A window larger than the screen keeps its top left corner on it.
    left = std::max<int>(area.left, area.left + (area.right - area.left - width) / 2);
    top = std::max<int>(area.top, area.top + (area.bottom - area.top - height) / 2);
  }
  ::SetWindowPos(hwnd, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32FormWindow::Impl::AddToolTip(HWND window, const std::wstring& text) {
  std::wstring shown = text;
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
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
      checkBox->Checked = ::SendMessageW(entry.window, BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    return;
  }
}

void Win32FormWindow::Impl::Activate(const Mirrored& entry) {
  ::SetFocus(entry.window);
  ::SendMessageW(entry.window, BM_CLICK, 0, 0);
}

bool Win32FormWindow::Impl::PreTranslate(MSG& msg) {
  if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && !bindings.empty()) {
    const VirtualChord chord =
        ChordOfKeyMessage(static_cast<unsigned>(msg.wParam), static_cast<long long>(msg.lParam));
    for (const Binding& binding : bindings) {
      if (binding.chord != chord) continue;
      if (IsEditingCell()) {
        if (binding.scope == KeyScope::kOutsideCellEditors) return false;
        RunGuarded([this] { CommitEdits(); });
      }
      const std::function<void()>& action = binding.action;
      RunGuarded([&action] { action(); });
      return true;
    }
  }
  if (msg.message == WM_SYSCHAR) {
    const wchar_t letter = Folded(static_cast<wchar_t>(msg.wParam));
    for (const auto& [key, control] : mnemonics) {
      if (key != letter) continue;
      if (const Mirrored* entry = Find(control)) Activate(*entry);
      return true;
    }
  }
  return ::IsDialogMessageW(hwnd, &msg) != FALSE;
}

LRESULT CALLBACK Win32FormWindow::Impl::Proc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* impl = static_cast<Impl*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    impl->hwnd = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(impl));
  }
  auto* impl = reinterpret_cast<Impl*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (impl == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  RunGuarded([&] { result = impl->Handle(message, wParam, lParam); });
  return result;
}

LRESULT Win32FormWindow::Impl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) LayOut(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_GETMINMAXINFO: {
      const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_STYLE));
      const DWORD exStyle = static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
      RECT least{0, 0, Scaled(std::max(0, form.MinWidth - kDesignedFrameWidth)),
                 Scaled(std::max(0, form.MinHeight - kDesignedFrameHeight))};
      ::AdjustWindowRectEx(&least, style, FALSE, exStyle);
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      info->ptMinTrackSize = {least.right - least.left, least.bottom - least.top};
      return 0;
    }
    case WM_DPICHANGED: {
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
    case WM_CLOSE:
      ::ShowWindow(hwnd, SW_HIDE);
      ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

namespace {

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
      // The form handles its controls wherever they sit.
      return ::SendMessageW(::GetParent(window), message, wParam, lParam);
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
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

Win32FormWindow::Impl* FormOf(HWND window) {
  HWND root = window != nullptr ? ::GetAncestor(window, GA_ROOT) : nullptr;
  if (root == nullptr) return nullptr;
  wchar_t name[32] = {};
  ::GetClassNameW(root, name, 32);
  if (std::wstring_view(name) != kFormClass) return nullptr;
  return reinterpret_cast<Win32FormWindow::Impl*>(::GetWindowLongPtrW(root, GWLP_USERDATA));
}

}  // namespace

Win32FormWindow::Win32FormWindow(TForm& form) : impl_(std::make_unique<Impl>(form)) {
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

Win32Grid* Win32FormWindow::GridOf(const TControl* control) const {
  const Mirrored* entry = impl_->Find(control);
  return entry != nullptr ? entry->grid.get() : nullptr;
}

bool Win32FormWindow::BindKey(std::string_view keys, KeyScope scope, std::function<void()> action) {
  const std::optional<VirtualChord> chord = ParseVirtualChord(keys);
  if (!chord) return false;
  impl_->bindings.push_back({*chord, scope, std::move(action)});
  return true;
}

void Win32FormWindow::SetRole(CommandRole role, std::function<void()> action) {
  if (role == CommandRole::kPaste) impl_->pasteAction = std::move(action);
}

bool Win32FormWindow::SetMnemonic(const TControl& control, std::string_view letter) {
  const Mirrored* entry = impl_->Find(&control);
  if (entry == nullptr || letter.size() != 1 || letter[0] == '&' ||
      (dynamic_cast<const TButton*>(&control) == nullptr &&
       dynamic_cast<const TCheckBox*>(&control) == nullptr)) {
    return false;
  }
  const wchar_t key = Folded(ToWide(letter)[0]);
  std::wstring text = ShownCaption(control);
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == L'&') {
      ++at;  // an escaped '&'
    } else if (Folded(text[at]) == key) {
      text.insert(at, 1, L'&');
      ::SetWindowTextW(entry->window, text.c_str());
      impl_->mnemonics.emplace_back(key, &control);
      return true;
    }
  }
  return false;
}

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
  std::wstring text(1024, L'\0');
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = impl_->hwnd;
  tool.uId = reinterpret_cast<UINT_PTR>(entry->window);
  tool.lpszText = text.data();
  ::SendMessageW(impl_->tips, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
  text.resize(std::wcslen(text.c_str()));
  return FromWide(text);
}

std::string Win32FormWindow::AccessibleNameOf(const TControl& control) const {
  const Mirrored* entry = impl_->Find(&control);
  if (entry == nullptr) return {};
  std::wstring text = WindowText(entry->window);
  // The accessible name of a button is its text without the mnemonic's mark.
  std::wstring name;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'&' && i + 1 < text.size()) ++i;
    name += text[i];
  }
  return FromWide(name);
}

double Win32FormWindow::Scale() const {
  return impl_->scale;
}

void Win32FormWindow::Show(int showState) {
  ::ShowWindow(impl_->hwnd, showState);
  ::UpdateWindow(impl_->hwnd);
  // The keyboard starts in the grid, as in a spreadsheet; a form without one at its first stop.
  HWND first = nullptr;
  for (const Mirrored& entry : impl_->mirrored) {
    if (entry.grid && first == nullptr) first = entry.window;
  }
  if (first == nullptr) first = ::GetNextDlgTabItem(impl_->hwnd, nullptr, FALSE);
  if (first != nullptr) ::SetFocus(first);
}

void Win32FormWindow::RegisterWindowClasses() {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  WNDCLASSEXW form{};
  form.cbSize = sizeof form;
  form.lpfnWndProc = Impl::Proc;
  form.hInstance = instance;
  form.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(kIconResource));
  form.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  form.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
  form.lpszClassName = kFormClass;
  ::RegisterClassExW(&form);
  WNDCLASSEXW panel{};
  panel.cbSize = sizeof panel;
  panel.lpfnWndProc = PanelProc;
  panel.hInstance = instance;
  panel.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  panel.lpszClassName = kPanelClass;
  ::RegisterClassExW(&panel);
  Win32Grid::RegisterWindowClass();
}

void ProcessMessage(const void* message) {
  MSG msg = *static_cast<const MSG*>(message);
  Win32FormWindow::Impl* form = FormOf(msg.hwnd);
  if (form != nullptr && form->PreTranslate(msg)) return;
  ::TranslateMessage(&msg);
  ::DispatchMessageW(&msg);
}

bool ProcessPendingMessages() {
  MSG msg{};
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) return false;
    ProcessMessage(&msg);
  }
  return true;
}

}  // namespace platform
