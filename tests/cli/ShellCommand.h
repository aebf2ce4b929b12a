// Commands for the interpreter that std::system starts: sh on POSIX systems, cmd on Windows.
#pragma once

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <filesystem>
#include <string>

namespace shell {

// One argument or file name, quoted. No test's argument holds a double quote, the one
// character that cmd cannot quote.
inline std::string Quote(const std::string& argument) {
#ifdef _WIN32
  return '"' + argument + '"';
#else
  std::string quoted = "'";
  for (const char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
#endif
}

// The tool's file name for a command, quoted.
inline std::string Tool() {
  return Quote(std::filesystem::absolute(TAVREL_SOLVE).string());
}

// The line that std::system is given for command: cmd /c drops the first and the last quote
// of a line that starts with one, so the whole line is quoted once more there.
inline std::string Line(const std::string& command) {
#ifdef _WIN32
  return '"' + command + '"';
#else
  return command;
#endif
}

// The exit status from what std::system returns; 128 + the signal when a signal ended it.
inline int ExitStatus(int raw) {
#ifdef _WIN32
  return raw;
#else
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
#endif
}

// The file that reads as empty.
#ifdef _WIN32
inline constexpr const char* kNullDevice = "NUL";
#else
inline constexpr const char* kNullDevice = "/dev/null";
#endif

}  // namespace shell
