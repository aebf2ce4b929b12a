// The desktop program on Windows: the system's backends, the units, WinMain, and the shut-down.
#include "Unit1/Startup.h"
#include "app/DesktopEventLoop.h"
#include "app/WinMain.h"
#include "platform/Allocator.h"
#include "platform/Application.h"
#include "platform/Backends.h"
#include "platform/FloatingPoint.h"
#include "platform/win32/Win32Platform.h"

int main() {
  platform::TuneAllocator();
  platform::Win32Platform system;
  // The main window with the desktop's keys and undo, in place of the bare one.
  DesktopEventLoop desktop;
  const platform::Backends windows = platform::CurrentBackends();
  platform::Backends backends = windows;
  backends.eventLoop = &desktop;
  platform::InstallBackends(backends);
  SetExtendedPrecision();
  StartUnits();
  WinMain(nullptr, nullptr, nullptr, 0);
  Application->DestroyForms();
  StopUnits();
  platform::InstallBackends(windows);
  return 0;
}
