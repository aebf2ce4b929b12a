// The oldest system the program runs on: Windows 10 on Windows, any elsewhere.
#pragma once

namespace platform {

// What the programs say on an older system (UTF-8).
inline constexpr const char* kSystemTooOldText = "Для Tavrel нужна Windows 10 или новее";

// Whether the system is older than Windows 10, by the version the system itself reports (the
// manifest names Windows 10, so that it does not report an older one for compatibility).
// Always false elsewhere.
bool SystemTooOld();

// Shows kSystemTooOldText in a message box (the Windows window program; platform/win32).
void ShowSystemTooOld();

}  // namespace platform
