#include "platform/Backends.h"

#include "platform/EnvironmentLocale.h"
#include "platform/memory/MemoryBackends.h"

namespace platform {

namespace {
Backends& Installed() {
  // Until a front end installs its own, the process has a silent, recording set.
  static RecordingMessageBox messageBox;
  static EnvironmentLocale locale;
  static MemoryClipboard clipboard;
  static NullEventLoop eventLoop;
  static MemoryWindows windows;
  static Backends backends{&messageBox, &locale, &clipboard, &eventLoop, &windows};
  return backends;
}
}  // namespace

Backends& CurrentBackends() {
  return Installed();
}

void InstallBackends(const Backends& backends) {
  Installed() = backends;
}

void RunLongWork(std::string_view caption, const LongWork& work) {
  LongWorkBackend* backend = CurrentBackends().longWork;
  if (backend != nullptr) {
    backend->Run(caption, work);
  } else {
    work([](double) { return true; });
  }
}

}  // namespace platform
