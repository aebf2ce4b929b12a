// The program's own icon, the drawing that is installed with it, built into the program: the
// window's title bar and the task switcher show it. Null where the toolkit cannot draw it.
#pragma once

#include <QIcon>

namespace platform {

QIcon ProgramIcon();

}  // namespace platform
