// Long work on the screen: the work on a thread of its own, and, once it has taken about a third
// of a second, a modal progress box of the system whose Cancel button, Escape or close asks it to
// stop. Until the work ends the window takes no input; its focus is where it was afterwards.
#pragma once

#include "platform/Backends.h"

namespace platform {

class Win32LongWork : public LongWorkBackend {
 public:
  void Run(std::string_view caption, const LongWork& work) override;
};

}  // namespace platform
