/*
 * Loads just the numeric category of the locale that the environment names and reads its decimal
 * point, without touching the process's global locale.
 */
#include "platform/EnvironmentLocale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>

namespace platform {

namespace {
const char* LocaleName() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') return value;
  }
  return "C";
}
}  // namespace

bool EnvironmentLocale::DecimalSeparator(std::string& separator) {
  locale_t locale = newlocale(LC_NUMERIC_MASK, LocaleName(), static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return false;
  const char* point = nl_langinfo_l(DECIMAL_POINT, locale);
  const bool ok = point != nullptr && point[0] != '\0';
  // Copied before freelocale, which may free the text; a failed query leaves separator unchanged.
  if (ok) separator = point;
  freelocale(locale);
  return ok;
}

}  // namespace platform
