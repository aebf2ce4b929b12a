// The user's decimal separator from the environment: LC_ALL, then LC_NUMERIC, then LANG, the
// first that is set and not empty. A locale the system cannot load counts as a failed query.
#pragma once

#include "platform/Backends.h"

namespace platform {

class EnvironmentLocale : public LocaleBackend {
 public:
  bool DecimalSeparator(std::string& separator) override;
};

}  // namespace platform
