#include "platform/win32/Win32Platform.h"

// The system's declarations first: the others build on them.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include "platform/Backends.h"
#include "platform/EnvironmentLocale.h"
#include "platform/win32/Win32Clipboard.h"
#include "platform/win32/Win32EventLoop.h"
#include "platform/win32/Win32FormWindow.h"
#include "platform/win32/Win32LongWork.h"
#include "platform/win32/Win32MessageBox.h"

namespace platform {

namespace {
// Before the first window: the common controls' classes (tool tips) and our own.
struct WindowClasses {
  WindowClasses() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
    ::InitCommonControlsEx(&controls);
    Win32FormWindow::RegisterWindowClasses();
  }
};
}  // namespace

struct Win32Platform::Impl {
  Impl() : previous(CurrentBackends()) {
    InstallBackends({&messageBox, &locale, &clipboard, &eventLoop, &windows, &longWork});
  }
  ~Impl() { InstallBackends(previous); }

  WindowClasses classes;
  Backends previous;
  Win32MessageBox messageBox;
  EnvironmentLocale locale;  // the regional settings' decimal separator on Windows
  Win32Clipboard clipboard;
  Win32EventLoop eventLoop;
  Win32Windows windows;
  Win32LongWork longWork;
};

Win32Platform::Win32Platform() : impl_(std::make_unique<Impl>()) {}

Win32Platform::~Win32Platform() = default;

}  // namespace platform
