// The desktop program: the Qt backends, then the desktop program's run.
#include "app/DesktopProgram.h"
#include "platform/Allocator.h"
#include "platform/CommandLine.h"
#include "platform/qt/QtPlatform.h"

int main(int argc, char** argv) {
  platform::TuneAllocator();
  // The toolkit comes first; the control word is set once it has started.
  platform::QtPlatform qt(argc, argv);
  // What the toolkit left of the arguments: the first names the system to open.
  const std::vector<std::string> arguments = platform::ProgramArguments(argc, argv);
  return RunDesktopProgram(arguments.size() > 1 ? arguments[1] : std::string());
}
