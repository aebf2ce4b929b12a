// The desktop program on Windows: the system's backends, then the desktop program's run.
#include "app/DesktopProgram.h"
#include "platform/Allocator.h"
#include "platform/SystemVersion.h"
#include "platform/win32/Win32Platform.h"

int main() {
  if (platform::SystemTooOld()) {
    platform::ShowSystemTooOld();
    return 1;
  }
  platform::TuneAllocator();
  platform::Win32Platform system;
  return RunDesktopProgram();
}
