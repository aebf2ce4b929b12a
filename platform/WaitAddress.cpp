/*
 * Sleeps and wakes through the atomic's own wait and notify; the acquire order shows a woken
 * thread what was written before a release store.
 */
#include "platform/WaitAddress.h"

namespace platform {

void SleepWhileEqual(const std::atomic<std::uint32_t>& value, std::uint32_t old) {
  value.wait(old, std::memory_order_acquire);
}

void WakeAll(std::atomic<std::uint32_t>& value) {
  value.notify_all();
}

}  // namespace platform
