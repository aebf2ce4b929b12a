// Every version of the other systems runs the program.
#include "platform/SystemVersion.h"

namespace platform {

bool SystemTooOld() {
  return false;
}

}  // namespace platform
