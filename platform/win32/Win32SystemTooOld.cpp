// The window program's word on a system older than it runs on, before any window of its own.
#include <windows.h>

#include <string>

#include "platform/SystemVersion.h"

namespace platform {

void ShowSystemTooOld() {
  const char* text = kSystemTooOldText;
  const int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), n);
  MessageBoxW(nullptr, wide.c_str(), L"Tavrel", MB_OK | MB_ICONERROR);
}

}  // namespace platform
