// The form window's font at the window's scale, its layout with the strips that fit their
// text, and its place on the screen.
#include <algorithm>
#include <string>

#include "platform/WindowPlacement.h"
#include "platform/win32/Win32FormWindowImpl.h"
#include "platform/win32/Win32Text.h"

namespace platform {

namespace {

// Called once for each monitor. TRUE continues the enumeration, so a monitor whose data cannot be
// read is merely passed over.
BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM areas) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!::GetMonitorInfoW(monitor, &info)) return TRUE;
  auto& list = *reinterpret_cast<std::vector<TRect>*>(areas);
  const RECT& work = info.rcWork;
  // TRect holds a width and a height where RECT holds right and bottom: a work area from 1920 to
  // 3840 across becomes left 1920, width 1920.
  const TRect area{work.left, work.top, work.right - work.left, work.bottom - work.top};
  // The primary monitor's first: a window that fits nowhere is centred on it.
  if ((info.dwFlags & MONITORINFOF_PRIMARY) != 0) {
    list.insert(list.begin(), area);
  } else {
    list.push_back(area);
  }
  return TRUE;
}

std::vector<TRect> WorkAreas() {
  std::vector<TRect> areas;
  ::EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
  return areas;
}

// One match proves that the face is there, so the 0 stops the enumeration.
int CALLBACK FaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

// The designed face where it is installed with Cyrillic letters, else the system's message
// font, at the designed character height.
HFONT MakeFont(const TForm& form, double scale) {
  LOGFONTW face{};
  // Limits the enumeration to faces that offer this character set; a face of the right name
  // without Cyrillic is not found.
  face.lfCharSet = RUSSIAN_CHARSET;
  const std::wstring name = ToWide(form.FontName);
  // The name needs room for its terminating NUL, which the zeroed structure supplies, so a name of
  // up to LF_FACESIZE - 1 characters is copied.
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
  // The sign is kept, since GDI reads a negative height as the height of the characters and a
  // positive one as that of the whole cell. A FontHeight of -11 at scale 1.5 is -16.5, which
  // lround takes away from zero to -17.
  face.lfHeight = static_cast<LONG>(std::lround(form.FontHeight * scale));
  // Zero lets GDI pick the width that belongs to the height, also when the face came from the
  // message font with values of its own.
  face.lfWidth = 0;
  face.lfQuality = DEFAULT_QUALITY;
  return ::CreateFontIndirectW(&face);
}

// The height in pixels that a word-wrapped static control needs to show its whole text at this
// width in its font, measured as the control draws it.
int WrappedTextHeight(HWND window, int width) {
  const std::wstring text = Win32FormWindow::Impl::WindowText(window);
  if (text.empty() || width <= 0) return 0;
  HDC dc = ::GetDC(window);
  HGDIOBJ previous = nullptr;
  // A null font means that the control draws in the system font, and the device context then keeps
  // the font it has.
  if (auto* shown = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0))) {
    previous = ::SelectObject(dc, shown);
  }
  // With DT_CALCRECT nothing is drawn: DrawTextW moves the bottom down to the height of the
  // wrapped lines.
  RECT bounds{0, 0, width, 0};
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_LEFT);
  // A device context must not be released with the control's font still selected in it.
  if (previous != nullptr) ::SelectObject(dc, previous);
  ::ReleaseDC(window, dc);
  return bounds.bottom - bounds.top;
}

}  // namespace

UINT Win32FormWindow::Impl::WindowDpi(HWND window) {
  using GetDpiForWindowType = UINT(WINAPI*)(HWND);
  // Looked up once at run time and not imported, so that the program also starts on a Windows
  // without the function. There the screen's resolution serves, and 96 if even that is unknown.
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

// The controls hold the font's handle and no copy of it, so the old font is deleted only after
// every control and the tool tips have the new one.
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

void Win32FormWindow::Impl::FitStripTo(TLabel& label) {
  if (TControl* strip = StripToFit(form, label)) fitted.push_back({&label, strip});
}

int Win32FormWindow::Impl::FitStrips() {
  // The callback is asked for the height a label needs in the form's own units: it measures in
  // pixels at the scaled width and divides by the scale. At scale 1.5, 31 pixels are 20.67 and
  // give 21. The 1e-9 keeps a quotient that is whole but for a rounding error from going up by
  // one.
  return platform::FitStrips(form, fitted, [this](const FittedStrip& strip) {
    const int pixels = WrappedTextHeight(Find(strip.label)->window, Scaled(strip.label->Width));
    // Rounded up: a part of a line is still cut.
    return static_cast<int>(std::ceil(pixels / scale - 1e-9));
  });
}

// Changes the window's height by what the strips gained, so that the other controls keep their
// room. The new size comes back as WM_SIZE, which lays the form out again; with no change in the
// strips the window is left alone.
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

// Takes the client area in pixels, while the form computes in its own units, and returns by how
// much the strips' heights changed, in those units.
int Win32FormWindow::Impl::LayOut(int clientWidth, int clientHeight) {
  form.SetClientSize(Unscaled(clientWidth), Unscaled(clientHeight));
  const int grown = FitStrips();
  // The strips' new heights shift what lies around them, so the controls are placed once more for
  // the same client area.
  if (grown != 0) form.SetClientSize(Unscaled(clientWidth), Unscaled(clientHeight));
  // The moves are gathered and carried out together, so that the controls do not shift one by one
  // on the screen.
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
  // The form's size is that of the client area; AdjustWindowRectEx adds the borders and the title.
  // It moves left and top below zero, hence the differences in the next step.
  RECT frame{0, 0, Scaled(form.ClientWidth), Scaled(form.ClientHeight)};
  ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const TRect designed{form.Left, form.Top, frame.right - frame.left, frame.bottom - frame.top};
  const WindowPosition at = PlaceWindow(designed, WorkAreas());
  ::SetWindowPos(hwnd, nullptr, at.left, at.top, designed.width, designed.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

double Win32FormWindow::Scale() const {
  return impl_->scale;
}

}  // namespace platform
