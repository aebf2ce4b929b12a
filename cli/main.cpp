// tavrel-solve [--sort] [FILE]: solves the system in FILE (or standard input) as the window's
// Paste, Solve and Copy would, and prints what Copy puts on the clipboard.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "Unit1/Startup.h"
#include "cli/SolveTool.h"
#include "platform/Allocator.h"
#include "platform/FloatingPoint.h"

namespace {

constexpr const char* kUsage =
    "Использование: tavrel-solve [--sort] [ФАЙЛ]\n"
    "Решает систему линейных уравнений, записанную в ФАЙЛЕ (или на стандартном вводе,\n"
    "если ФАЙЛ не указан или равен «-») как блок чисел из электронной таблицы или\n"
    "текстового редактора, и выводит приведённую систему в том же формате.\n"
    "\n"
    "  --sort   вернуть переменные в порядок X1, X2, ...\n"
    "  --help   показать эту справку\n"
    "\n"
    "Коды завершения: 0 - решено; 1 - сообщение об ошибке (выводится на stderr);\n"
    "2 - неверные аргументы или файл не читается.\n";

struct Options {
  bool sort = false;
  bool help = false;
  std::string file = "-";
  std::string error;  // UTF-8; non-empty when the arguments are wrong
};

Options ParseArguments(int argc, char** argv) {
  Options options;
  bool fileSeen = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--sort") {
      options.sort = true;
    } else if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument.size() > 1 && argument[0] == '-' && argument != "-") {
      options.error = "tavrel-solve: неизвестный параметр «" + argument + "»";
    } else if (fileSeen) {
      options.error = "tavrel-solve: указано больше одного файла";
    } else {
      options.file = argument;
      fileSeen = true;
    }
  }
  return options;
}

bool ReadInput(const std::string& file, std::string& bytes) {
  if (file == "-") {
    std::ostringstream buffer;
    buffer << std::cin.rdbuf();
    bytes = std::move(buffer).str();
    return !std::cin.bad();
  }
  std::error_code error;
  if (std::filesystem::is_directory(file, error)) return false;
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return false;
  // In blocks, into one allocation of the file's size: a character at a time, or a buffer
  // that grows by copying, costs more than the solve.
  const auto size = std::filesystem::file_size(file, error);
  if (!error) bytes.reserve(size);
  char block[1 << 16];
  while (stream.read(block, sizeof block) || stream.gcount() > 0) {
    bytes.append(block, static_cast<std::size_t>(stream.gcount()));
  }
  return !stream.bad();
}

}  // namespace

int main(int argc, char** argv) {
  platform::TuneAllocator();
  std::ios::sync_with_stdio(false);
  const Options options = ParseArguments(argc, argv);
  if (options.help) {
    std::cout << kUsage;
    return 0;
  }
  if (!options.error.empty()) {
    std::cerr << options.error << "\nПодробнее: tavrel-solve --help\n";
    return 2;
  }
  std::string input;
  if (!ReadInput(options.file, input)) {
    std::cerr << "tavrel-solve: не удалось прочитать файл «" << options.file << "»\n";
    return 2;
  }

  SetExtendedPrecision();
  StartUnits();
  const SolveToolResult result = RunSolveTool(std::move(input), options.sort);
  StopUnits();
  if (result.exitStatus != 0) {
    std::cerr << result.message << '\n';
    return result.exitStatus;
  }
  std::cout.write(result.output.data(), static_cast<std::streamsize>(result.output.size()));
  std::cout.flush();
  return std::cout ? 0 : 2;
}
