// How many processors this process may run its threads on.
#pragma once

namespace platform {

// The processors the process's affinity allows, at least 1.
unsigned AvailableProcessors();

}  // namespace platform
