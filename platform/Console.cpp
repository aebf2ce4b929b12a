// The console on systems whose terminals take bytes: nothing to convert, and a terminal
// window belongs to its shell, never to the program alone.
#include <unistd.h>

#include "platform/StandardStreams.h"

namespace platform {

bool IsConsole(StandardStream stream) {
  const int descriptor = stream == StandardStream::kInput    ? STDIN_FILENO
                         : stream == StandardStream::kOutput ? STDOUT_FILENO
                                                             : STDERR_FILENO;
  return isatty(descriptor) != 0;
}

bool WriteConsoleText(StandardStream, std::string_view, StreamText, bool& written) {
  written = false;
  return false;
}

bool ReadConsoleText(std::string&) {
  return false;
}

std::string_view EndOfInputKeys() {
  return "Ctrl+D";
}

bool ConsoleOfItsOwn() {
  return false;
}

void WaitForEnter() {}

}  // namespace platform
