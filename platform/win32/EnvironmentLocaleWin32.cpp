// On Windows the decimal separator is the user's, as the regional settings hold it.
#include <windows.h>

#include "platform/EnvironmentLocale.h"

namespace platform {

bool EnvironmentLocale::DecimalSeparator(std::string& separator) {
  char buffer[8] = {};
  if (::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, sizeof buffer) <= 1) {
    return false;
  }
  separator = buffer;
  return true;
}

}  // namespace platform
