// Long work on the screen: the work on a thread of its own, and, once it has taken about a third
// of a second, a modal progress box whose Cancel button, Escape or close asks it to stop. Until
// the work ends no other command can start: the box keeps the window from input.
#pragma once

#include "platform/Backends.h"

namespace platform {

class QtLongWork : public LongWorkBackend {
 public:
  void Run(std::string_view caption, const LongWork& work) override;
};

}  // namespace platform
