#include "app/DesktopProgram.h"

#include "Unit1/Startup.h"
#include "app/DesktopEventLoop.h"
#include "app/WinMain.h"
#include "platform/Application.h"
#include "platform/Backends.h"
#include "platform/FloatingPoint.h"

int RunDesktopProgram(const std::string& file) {
  // The main window with the desktop's keys and undo, in place of the bare one.
  DesktopEventLoop desktop;
  const platform::Backends toolkit = platform::CurrentBackends();
  platform::Backends backends = toolkit;
  backends.eventLoop = &desktop;
  platform::InstallBackends(backends);
  // Once the toolkit has started, which may set the control word its own way.
  SetExtendedPrecision();
  StartUnits();
  std::string commandLine = file;
  WinMain(nullptr, nullptr, file.empty() ? nullptr : commandLine.data(), 0);
  Application->DestroyForms();
  StopUnits();
  platform::InstallBackends(toolkit);
  return 0;
}
