// The version Windows reports of itself: RtlGetVersion tells the truth where GetVersionEx
// would give what the manifest lets it say.
#include <windows.h>

#include "platform/SystemVersion.h"

namespace platform {

namespace {

constexpr DWORD kOldestMajor = 10;

using GetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);

}  // namespace

bool SystemTooOld() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (ntdll == nullptr) return false;
  const auto getVersion = reinterpret_cast<GetVersionFunction>(
      reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
  if (getVersion == nullptr) return false;
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  if (getVersion(&version) != 0) return false;
  return version.dwMajorVersion < kOldestMajor;
}

}  // namespace platform
