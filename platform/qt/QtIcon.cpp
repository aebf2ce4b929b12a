#include "platform/qt/QtIcon.h"

namespace platform {

QIcon ProgramIcon() {
  // Built in from data/ by the build (a Qt resource).
  return QIcon(QStringLiteral(":/tavrel/tavrel.svg"));
}

}  // namespace platform
