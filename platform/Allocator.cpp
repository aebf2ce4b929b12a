#include "platform/Allocator.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {

void TuneAllocator() {
#ifdef __GLIBC__
  // glibc grows a heap by a little at a time, and each growth holds up the page faults of
  // every thread.
  constexpr int kGrowth = 16 << 20;
  constexpr int kLargeBlock = 64 << 20;
  mallopt(M_TOP_PAD, kGrowth);
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
  mallopt(M_TRIM_THRESHOLD, 2 * kLargeBlock);
#endif
}

}  // namespace platform
