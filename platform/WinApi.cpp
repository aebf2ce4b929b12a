/*
 * Answers the calls from the installed backends, fetched anew each time, so a later
 * InstallBackends takes effect at once.
 */
#include "platform/WinApi.h"

#include <cstring>
#include <string>

#include "platform/Backends.h"

int MessageBoxA(void*, const char* text, const char* caption, unsigned type) {
  // A null text or caption becomes an empty one, since a string_view cannot be made from null.
  platform::CurrentBackends().messageBox->Show(text ? text : "", caption ? caption : "", type);
  return 1;
}

LCID GetUserDefaultLCID() {
  return 0x0400;
}  // LOCALE_USER_DEFAULT: the locale backend decides

int GetLocaleInfoA(LCID, LCTYPE type, char* buffer, int size) {
  if (type != LOCALE_SDECIMAL || buffer == nullptr || size <= 0) return 0;
  std::string separator;
  if (!platform::CurrentBackends().locale->DecimalSeparator(separator)) return 0;
  // The separator is copied whole or not at all: "," needs a size of 2 with its NUL, and a size of
  // 1 leaves buffer untouched.
  if (separator.size() + 1 > static_cast<std::size_t>(size)) return 0;
  std::memcpy(buffer, separator.c_str(), separator.size() + 1);
  return static_cast<int>(separator.size() + 1);
}
