#include "platform/win32/Win32MessageBox.h"

#include <windows.h>

#include <string>

#include "platform/win32/Win32Text.h"

namespace platform {

void Win32MessageBox::Show(std::string_view text, std::string_view caption, unsigned type) {
  const std::wstring wideText = ToWide(text);
  const std::wstring wideCaption = ToWide(caption);
  // Only the buttons and the icon of the type: what the logic asks for is an OK box.
  const UINT style = (type & (MB_TYPEMASK | MB_ICONMASK)) | MB_SETFOREGROUND;
  ::MessageBoxW(::GetActiveWindow(), wideText.c_str(), wideCaption.c_str(), style);
}

}  // namespace platform
