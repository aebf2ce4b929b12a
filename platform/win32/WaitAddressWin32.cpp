// The system's wait on an address. The atomic wait of libstdc++ 12 on this target checks the
// value and then sleeps on a condition variable that notify_all does not lock, so a wake-up
// between the two is lost and the pool stops mid-command; WaitOnAddress compares and sleeps
// as one step.
#include <windows.h>

#include "platform/WaitAddress.h"

static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t) &&
                  std::atomic<std::uint32_t>::is_always_lock_free,
              "the wait reads the atomic's own 32 bits");

namespace platform {

void SleepWhileEqual(const std::atomic<std::uint32_t>& value, std::uint32_t old) {
  ::WaitOnAddress(const_cast<std::atomic<std::uint32_t>*>(&value), &old, sizeof old, INFINITE);
}

void WakeAll(std::atomic<std::uint32_t>& value) {
  ::WakeByAddressAll(&value);
}

}  // namespace platform
