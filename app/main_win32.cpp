// The desktop program on Windows: the system's backends, then the desktop program's run.
#include "app/DesktopProgram.h"
#include "platform/Allocator.h"
#include "platform/CommandLine.h"
#include "platform/SystemVersion.h"
#include "platform/win32/Win32Platform.h"

int main(int argc, char** argv) {
  if (platform::SystemTooOld()) {
    platform::ShowSystemTooOld();
    return 1;
  }
  platform::TuneAllocator();
  platform::Win32Platform system;
  // "Open with" passes the file's name as the first argument.
  const std::vector<std::string> arguments = platform::ProgramArguments(argc, argv);
  return RunDesktopProgram(arguments.size() > 1 ? arguments[1] : std::string());
}
