// The program's arguments and the files they name. On Windows the arguments come from the wide
// command line as UTF-8 (argv holds only what the code page can say, '?' for the rest) and a
// name is opened as the wide name it stands for; elsewhere argv and names are the system's
// bytes as they are.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

std::vector<std::string> ProgramArguments(int argc, char** argv);

std::filesystem::path FilePath(const std::string& name);
// std::fopen for a name of ProgramArguments.
std::FILE* OpenFile(const std::string& name, const char* mode);

}  // namespace platform
