// The desktop program on Windows: the system's backends, then the desktop program's run.
#include "app/DesktopProgram.h"
#include "platform/Allocator.h"
#include "platform/win32/Win32Platform.h"

int main() {
  platform::TuneAllocator();
  platform::Win32Platform system;
  return RunDesktopProgram();
}
