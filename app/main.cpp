// The desktop program: the Qt backends, then the desktop program's run.
#include "app/DesktopProgram.h"
#include "platform/Allocator.h"
#include "platform/qt/QtPlatform.h"

int main(int argc, char** argv) {
  platform::TuneAllocator();
  // The toolkit comes first; the control word is set once it has started.
  platform::QtPlatform qt(argc, argv);
  return RunDesktopProgram();
}
