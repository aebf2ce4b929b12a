// The program entry: the application object, its title, the main form and the event loop.
#pragma once

// Ignores its arguments and returns 0 in every case; what escapes start-up or the event loop
// is shown in the application's error box.
int WinMain(void* instance, void* previousInstance, char* commandLine, int showState);
