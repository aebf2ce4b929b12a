/*
 * Moves text between the Windows clipboard and the program's one-byte form, converting through
 * Win32Text. Open and Close bracket the use: Text and SetText call the clipboard directly and so
 * need it open, and open_ records that for Close and the destructor. A failure to open or write
 * leaves as an Exception, while a failed read gives empty text.
 */
#include "platform/win32/Win32Clipboard.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "platform/Cp1251.h"
#include "platform/Exception.h"
#include "platform/win32/Win32Text.h"

namespace platform {

namespace {

constexpr auto kCannotOpen = cp1251::FromUtf8("Не удалось открыть буфер обмена");
constexpr auto kCannotWrite = cp1251::FromUtf8("Не удалось поместить текст в буфер обмена");
// Twenty attempts with pauses of 10 ms: Open gives up after about 200 ms.
constexpr int kOpenAttempts = 20;
constexpr DWORD kOpenPause = 10;  // ms between attempts

HWND Owner(void* owner) {
  return static_cast<HWND>(owner);
}

// The text of a global block, up to its first NUL or its end, whichever comes first.
template <class Char>
std::basic_string<Char> Read(HANDLE data) {
  std::basic_string<Char> text;
  if (data == nullptr) return text;
  // The block may be larger than its text and need not end in a NUL, so both limits are checked.
  const SIZE_T bytes = ::GlobalSize(data);
  const auto* chars = static_cast<const Char*>(::GlobalLock(data));
  if (chars == nullptr) return text;
  const SIZE_T count = bytes / sizeof(Char);
  SIZE_T length = 0;
  while (length < count && chars[length] != Char{}) ++length;
  text.assign(chars, length);
  ::GlobalUnlock(data);
  return text;
}

std::wstring AnsiToWide(const std::string& bytes) {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  const int length = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
  std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, text.data(), length);
  return text;
}

}  // namespace

Win32Clipboard::Win32Clipboard()
    : owner_(::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               ::GetModuleHandleW(nullptr), nullptr)) {}

Win32Clipboard::~Win32Clipboard() {
  // Closed before its window goes, so that other programs can open the clipboard again.
  if (open_) ::CloseClipboard();
  if (owner_ != nullptr) ::DestroyWindow(Owner(owner_));
}

void Win32Clipboard::Open() {
  if (open_) return;
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    if (::OpenClipboard(Owner(owner_))) {
      open_ = true;
      return;
    }
    ::Sleep(kOpenPause);
  }
  throw Exception(kCannotOpen.str());
}

void Win32Clipboard::Close() {
  if (!open_) return;
  ::CloseClipboard();
  open_ = false;
}

int Win32Clipboard::FormatCount() {
  return ::CountClipboardFormats();
}

bool Win32Clipboard::HasText() {
  return ::IsClipboardFormatAvailable(CF_UNICODETEXT) || ::IsClipboardFormatAvailable(CF_TEXT);
}

// The view points into text_ and holds until the next call or the end of this object.
std::string_view Win32Clipboard::Text() {
  if (HANDLE wide = ::GetClipboardData(CF_UNICODETEXT)) {
    text_ = FromClipboardText(Read<wchar_t>(wide));
  } else {
    text_ = FromClipboardText(AnsiToWide(Read<char>(::GetClipboardData(CF_TEXT))));
  }
  return text_;
}

// The old contents go first, so a later failure leaves the clipboard empty.
void Win32Clipboard::SetText(std::string_view cp1251Text) {
  ::EmptyClipboard();
  if (cp1251Text.empty()) return;
  const std::wstring text = ToClipboardText(cp1251Text);
  // The terminating NUL goes along: "ab" takes 3 units, 6 bytes.
  const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
  // SetClipboardData requires a movable block; until that call succeeds, freeing the block is
  // still this method's duty.
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
  void* target = block != nullptr ? ::GlobalLock(block) : nullptr;
  if (target == nullptr) {
    if (block != nullptr) ::GlobalFree(block);
    throw Exception(kCannotWrite.str());
  }
  std::memcpy(target, text.c_str(), bytes);
  ::GlobalUnlock(block);
  // The system owns the block once it is on the clipboard.
  if (::SetClipboardData(CF_UNICODETEXT, block) == nullptr) {
    ::GlobalFree(block);
    throw Exception(kCannotWrite.str());
  }
}

}  // namespace platform
