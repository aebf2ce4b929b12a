// Code that the system calls back into (window procedures): whatever escapes it is shown the
// way an escape from a handler is, and no exception ever unwinds through the system's frames.
#pragma once

#include "platform/Controls.h"

namespace platform {

template <class Body>
void RunGuarded(Body&& body) noexcept {
  // The handler holds one reference, which std::function keeps without allocating.
  Dispatch([&body](TObject*) { body(); }, nullptr, nullptr);
}

}  // namespace platform
