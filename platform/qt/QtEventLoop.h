// The Qt event loop and windows: a form's window is a QtFormWindow, shown and run until it is
// closed.
#pragma once

#include "platform/Backends.h"

namespace platform {

class QtEventLoop : public EventLoopBackend {
 public:
  void Run(TForm& mainForm) override;
};

class QtWindows : public WindowBackend {
 public:
  std::unique_ptr<FormWindow> Create(TForm& form) override;
  // window is one that Create made.
  void Run(FormWindow& window) override;
  void Show(FormWindow& window) override;
};

}  // namespace platform
