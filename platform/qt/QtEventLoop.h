// The Qt event loop: shows the main form's window and runs until it is closed.
#pragma once

#include "platform/Backends.h"

namespace platform {

class QtFormWindow;

class QtEventLoop : public EventLoopBackend {
 public:
  void Run(TForm& mainForm) override;
};

// Shows the window and processes events until it is closed: for a front end that adds to the
// window before it is shown.
void RunWindow(QtFormWindow& window);

}  // namespace platform
