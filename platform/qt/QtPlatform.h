// The Qt backends of the platform: the application object (with Qt's own texts in the user's
// language and the program's icon), a message box on the screen, the locale from the
// environment, the system clipboard, the Qt event loop and windows, installed for the lifetime
// of the object. Created first in the program, before any window or box. A test
// may then install another message box in place of this one (InstallBackends with that member
// changed) and keep the rest.
#pragma once

#include <memory>

namespace platform {

class QtPlatform {
 public:
  QtPlatform(int& argc, char** argv);
  ~QtPlatform();
  QtPlatform(const QtPlatform&) = delete;
  QtPlatform& operator=(const QtPlatform&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
