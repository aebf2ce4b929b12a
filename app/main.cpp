// The desktop program: the Qt backends, the units, WinMain, and the shut-down.
#include "Unit1/Startup.h"
#include "app/DesktopEventLoop.h"
#include "app/WinMain.h"
#include "platform/Allocator.h"
#include "platform/Application.h"
#include "platform/Backends.h"
#include "platform/FloatingPoint.h"
#include "platform/qt/QtPlatform.h"

int main(int argc, char** argv) {
  platform::TuneAllocator();
  // The toolkit comes first; the control word is set once it has started.
  platform::QtPlatform qt(argc, argv);
  // The main window with the desktop's keys and undo, in place of the bare one.
  DesktopEventLoop desktop;
  const platform::Backends toolkit = platform::CurrentBackends();
  platform::Backends backends = toolkit;
  backends.eventLoop = &desktop;
  platform::InstallBackends(backends);
  SetExtendedPrecision();
  StartUnits();
  WinMain(nullptr, nullptr, nullptr, 0);
  Application->DestroyForms();
  StopUnits();
  platform::InstallBackends(toolkit);
  return 0;
}
