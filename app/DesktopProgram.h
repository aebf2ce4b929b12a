// The desktop program's run, whatever toolkit shows it: the desktop's keys and undo in place of
// the bare event loop, the control word, the units, WinMain and the shut-down.
#pragma once

#include <string>

// Called by a program entry once its toolkit's backends are installed; returns the process's
// exit status. The backends in force before the call are in force again after it. file, when not
// empty, is the system the window opens at start (`tavrel FILE`).
int RunDesktopProgram(const std::string& file = {});
