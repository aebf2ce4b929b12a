// The desktop program's event loop: the main form's window from the installed window backend,
// with its keys, undo and the other desktop conventions (WindowCommands.h), until the window is
// closed.
#pragma once

#include "platform/Backends.h"

class DesktopEventLoop : public platform::EventLoopBackend {
 public:
  void Run(TForm& mainForm) override;
};
