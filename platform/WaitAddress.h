// Waiting for a 32-bit value to change: a short spin on the processor, then a sleep that a
// wake-up on the same value ends. The pool's threads wait for each other only through these.
// The sleep is the standard library's atomic wait; on Windows, where that wait of libstdc++ 12
// can lose a wake-up, the system's own wait on an address (platform/win32).
#pragma once

#include <atomic>
#include <cstdint>

#if defined(__SSE2__) || defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace platform {

// Tells the processor that the thread is spinning, so that it yields to the other thread of
// the core and saves power; nothing where there is no such hint.
inline void SpinPause() {
#if defined(__SSE2__) || defined(__x86_64__)
  _mm_pause();
#endif
}

// Sleeps while value holds old; may return early, so the caller checks again.
void SleepWhileEqual(const std::atomic<std::uint32_t>& value, std::uint32_t old);

// Wakes every thread that sleeps on value in SleepWhileEqual. The new value is stored before.
void WakeAll(std::atomic<std::uint32_t>& value);

}  // namespace platform
