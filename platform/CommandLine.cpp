/*
 * Hands arguments and names on byte for byte; like std::fopen, OpenFile returns null when the file
 * cannot be opened.
 */
#include "platform/CommandLine.h"

namespace platform {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

std::filesystem::path FilePath(const std::string& name) {
  return std::filesystem::path(name);
}

std::FILE* OpenFile(const std::string& name, const char* mode) {
  return std::fopen(name.c_str(), mode);
}

}  // namespace platform
