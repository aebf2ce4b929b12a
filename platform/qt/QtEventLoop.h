// The Qt event loop: shows the main form's window and runs until it is closed.
#pragma once

#include "platform/Backends.h"

namespace platform {

class QtEventLoop : public EventLoopBackend {
 public:
  void Run(TForm& mainForm) override;
};

}  // namespace platform
