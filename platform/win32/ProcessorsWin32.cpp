// The processors of the process's affinity mask (within its processor group).
#include <windows.h>

#include <algorithm>
#include <bit>
#include <thread>

#include "platform/Processors.h"

namespace platform {

unsigned AvailableProcessors() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) != 0 && process != 0) {
    return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
  }
  return std::max(std::thread::hardware_concurrency(), 1u);
}

}  // namespace platform
