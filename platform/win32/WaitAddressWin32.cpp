// The system's wait on an address. The atomic wait of libstdc++ 12 on this target checks the
// value and then sleeps on a condition variable that notify_all does not lock, so a wake-up
// between the two is lost and the pool stops mid-command; WaitOnAddress compares and sleeps
// as one step. It is looked up when first needed rather than imported, so that on a system
// without it the program still starts and can say which Windows it needs.
#include <windows.h>

#include "platform/WaitAddress.h"

static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t) &&
                  std::atomic<std::uint32_t>::is_always_lock_free,
              "the wait reads the atomic's own 32 bits");

namespace platform {

namespace {

using WaitFunction = BOOL(WINAPI*)(volatile void*, void*, SIZE_T, DWORD);
using WakeFunction = void(WINAPI*)(void*);

struct AddressWait {
  WaitFunction wait = nullptr;
  WakeFunction wake = nullptr;
};

template <typename Function>
Function Lookup(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

const AddressWait& SystemWait() {
  static const AddressWait functions = [] {
    AddressWait found;
    const HMODULE module = LoadLibraryW(L"api-ms-win-core-synch-l1-2-0.dll");
    if (module != nullptr) {
      found.wait = Lookup<WaitFunction>(module, "WaitOnAddress");
      found.wake = Lookup<WakeFunction>(module, "WakeByAddressAll");
    }
    return found;
  }();
  return functions;
}

}  // namespace

void SleepWhileEqual(const std::atomic<std::uint32_t>& value, std::uint32_t old) {
  const AddressWait& system = SystemWait();
  if (system.wait == nullptr) {
    Sleep(1);  // the caller looks again
    return;
  }
  system.wait(const_cast<std::atomic<std::uint32_t>*>(&value), &old, sizeof old, INFINITE);
}

void WakeAll(std::atomic<std::uint32_t>& value) {
  const AddressWait& system = SystemWait();
  if (system.wake != nullptr) system.wake(&value);
}

}  // namespace platform
