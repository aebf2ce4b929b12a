// The program entry: the application object, its title, the main form and the event loop.
#pragma once

// commandLine, when not null, names the file whose system the form opens before the event loop
// (UTF-8 on Windows); the other arguments are ignored. Returns 0 in every case; what escapes
// start-up or the event loop is shown in the application's error box.
int WinMain(void* instance, void* previousInstance, char* commandLine, int showState);
