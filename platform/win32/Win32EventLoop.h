// The Windows message loop and windows: the main form's window shown until it is closed.
#pragma once

#include <memory>

#include "platform/Backends.h"

namespace platform {

class Win32EventLoop : public EventLoopBackend {
 public:
  void Run(TForm& mainForm) override;
};

class Win32Windows : public WindowBackend {
 public:
  std::unique_ptr<FormWindow> Create(TForm& form) override;
  // Shows the window as the program was asked to start (SW_SHOWDEFAULT) and processes the
  // thread's messages until the window is closed.
  void Run(FormWindow& window) override;
  void Show(FormWindow& window) override;
};

}  // namespace platform
