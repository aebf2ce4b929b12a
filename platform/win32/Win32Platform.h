// The Windows backends of the platform: a message box of the system, the user's locale from the
// regional settings, the system clipboard, the message loop and windows, installed for the
// lifetime of the object. Created first in the program, before any window or box. A test may
// then install another message box in place of this one and keep the rest.
#pragma once

#include <memory>

namespace platform {

class Win32Platform {
 public:
  Win32Platform();
  ~Win32Platform();
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
