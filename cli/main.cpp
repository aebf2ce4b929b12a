// tavrel-solve [OPTION]... [FILE]: solves the system in FILE (or standard input) as the
// window's Paste, Solve and Copy would, and prints what Copy puts on the clipboard, or the
// table of the general or the least-squares solution; the verdict's warnings follow on standard
// error (not with --quiet), or with --report the whole verdict.
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "Unit1/Startup.h"
#include "cli/SolveTool.h"
#include "cli/ToolStreams.h"
#include "cli/Usage.h"
#include "platform/Allocator.h"
#include "platform/CommandLine.h"
#include "platform/Cp1251.h"
#include "platform/Exception.h"
#include "platform/FloatingPoint.h"
#include "platform/InputText.h"
#include "platform/StandardStreams.h"
#include "platform/SystemVersion.h"

#ifndef TAVREL_VERSION
#define TAVREL_VERSION "0"
#endif

namespace {

constexpr const char* kVersion = "tavrel-solve (Tavrel) " TAVREL_VERSION "\n";
constexpr const char* kStandardInput = "стандартный ввод";

struct Options {
  SolveToolOptions tool;
  bool help = false;
  bool version = false;
  std::string file = "-";
  std::string error;  // UTF-8; non-empty when the arguments are wrong
};

Options ParseArguments(const std::vector<std::string>& arguments) {
  Options options;
  bool fileSeen = false;
  bool optionsEnded = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool option = !optionsEnded && argument.size() > 1 && argument[0] == '-';
    if (option && argument == "--") {
      optionsEnded = true;
    } else if (option && argument == "--sort") {
      options.tool.sort = true;
    } else if (option && argument == "--stable") {
      options.tool.stable = true;
    } else if (option && (argument == "--general" || argument == "--least-squares")) {
      const ToolOutput output =
          argument == "--general" ? ToolOutput::kGeneral : ToolOutput::kLeastSquares;
      if (options.tool.output != ToolOutput::kReduced && options.tool.output != output) {
        options.error = "tavrel-solve: --general и --least-squares нельзя указать вместе";
      }
      options.tool.output = output;
    } else if (option && argument == "--exact") {
      options.tool.exact = true;
    } else if (option && argument == "--fractions") {
      options.tool.fractions = true;
    } else if (option && argument == "--report") {
      options.tool.report = true;
    } else if (option && argument == "--quiet") {
      options.tool.quiet = true;
    } else if (!optionsEnded && (argument == "--help" || argument == "-h" || argument == "/?")) {
      options.help = true;
    } else if (option && argument == "--version") {
      options.version = true;
    } else if (option) {
      options.error = "tavrel-solve: неизвестный параметр «" + argument + "»";
    } else if (fileSeen) {
      options.error = "tavrel-solve: указано больше одного файла";
    } else {
      options.file = argument;
      fileSeen = true;
    }
  }
  if (options.error.empty() && options.tool.exact && options.tool.stable) {
    options.error = "tavrel-solve: --exact и --stable — разные методы, выберите один";
  } else if (options.error.empty() && options.tool.fractions && !options.tool.exact) {
    options.error = "tavrel-solve: --fractions действует только вместе с --exact";
  }
  return options;
}

// A message on standard error; nothing more can be done when that fails.
void Say(std::string_view message) {
  std::string reason;
  WriteStream(platform::StandardStream::kError, std::string(message) + "\n",
              platform::StreamText::kUtf8, reason);
}

// Standard output, or status 2 with the reason when it cannot take the text.
int Print(std::string_view text, platform::StreamText form = platform::StreamText::kUtf8) {
  std::string reason;
  if (WriteStream(platform::StandardStream::kOutput, text, form, reason)) return 0;
  Say("tavrel-solve: не удалось записать результат: " + reason);
  return 2;
}

platform::StreamText OutputForm(TextForm form) {
  switch (form) {
    case TextForm::kUtf8:
      return platform::StreamText::kUtf8;
    case TextForm::kUtf16Le:
      return platform::StreamText::kUtf16Le;
    case TextForm::kUtf16Be:
      return platform::StreamText::kUtf16Be;
    case TextForm::kBytes:
      break;
  }
  return platform::StreamText::kCp1251;
}

std::string InputName(const std::string& file) {
  return file == "-" ? kStandardInput : "«" + file + "»";
}

// The input's text, or status 2 with a message.
int ReadInput(const std::string& file, InputText& input) {
  InputBytes bytes;
  std::string typed;
  if (file == "-" && platform::ReadConsoleText(typed)) {
    // Typed on a console: its characters, as a UTF-8 file of them would hold them.
    input = ReadInputText(std::move(typed));
    return 0;
  }
  switch (ReadFileText(file, bytes)) {
    case ReadOutcome::kRead:
      break;
    case ReadOutcome::kUnreadable:
      Say(file == "-" ? "tavrel-solve: не удалось прочитать стандартный ввод"
                      : "tavrel-solve: не удалось прочитать файл «" + file + "»");
      return 2;
    case ReadOutcome::kTooLong:
      Say("tavrel-solve: " + InputName(file) + " длиннее " + std::to_string(kInputLimit >> 20) +
          " МиБ: это не система уравнений (в ней не более 512 строк по 513 чисел)");
      return 2;
  }
  input = ReadInputText(std::move(bytes));
  if (input.malformed) {
    Say("tavrel-solve: " + InputName(file) +
        ": текст в UTF-16 повреждён (нечётное число байтов или непарный суррогат)");
    return 2;
  }
  return 0;
}

// The report, or else the warnings, on standard error; false when they cannot be written.
bool WriteVerdict(const SolveToolResult& result) {
  // The paste's note comes first, with the report or without it.
  std::string text;
  if (!result.pasteNote.empty()) text = "tavrel-solve: предупреждение: " + result.pasteNote + "\n";
  text += result.report;
  if (result.report.empty()) {
    for (const std::string& warning : result.warnings) {
      text += "tavrel-solve: предупреждение: " + warning + "\n";
    }
  }
  std::string reason;
  return text.empty() ||
         WriteStream(platform::StandardStream::kError, text, platform::StreamText::kUtf8, reason);
}

int Run(int argc, char** argv) {
  if (platform::SystemTooOld()) {
    Say(platform::kSystemTooOldText);
    return 2;
  }
  const Options options = ParseArguments(platform::ProgramArguments(argc, argv));
  if (options.help) return Print(UsageText());
  if (options.version) return Print(kVersion);
  if (!options.error.empty()) {
    Say(options.error + "\nПодробнее: tavrel-solve --help");
    return 2;
  }
  InputText input;
  if (options.file == "-" && platform::IsConsole(platform::StandardStream::kInput)) {
    Say("Введите систему, затем " + std::string(platform::EndOfInputKeys()));
  }
  if (const int status = ReadInput(options.file, input); status != 0) return status;

  SetExtendedPrecision();
  StartUnits();
  SolveToolOptions tool = options.tool;
  tool.last = true;
  SolveToolResult result = RunSolveTool(input.ClipboardText(), tool);
  StopUnits();
  if (result.exitStatus != 0) {
    Say(result.message);
    return WriteVerdict(result) ? result.exitStatus : 2;
  }
  if (const int status =
          Print(WriteOutputText(input, std::move(result.output)), OutputForm(input.form));
      status != 0) {
    return status;
  }
  // After the result, so that a script reading both streams has the result whole first.
  return WriteVerdict(result) ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  platform::TuneAllocator();
  platform::UseBinaryStandardStreams();
  platform::ReportBrokenPipes();
  // A console of its own closes with the program, taking what it wrote along unread.
  const bool ownConsole = platform::ConsoleOfItsOwn();
  int status = 1;
  try {
    status = Run(argc, argv);
  } catch (const std::bad_alloc&) {
    // As the window's box would say it, captioned with the program's title.
    Say("Tavrel: " + cp1251::ToUtf8(OutOfMemoryMessage()) + ".");
  }
  if (ownConsole) {
    Say("Нажмите Enter, чтобы закрыть окно.");
    platform::WaitForEnter();
  }
  // Everything has been written and flushed: the worker threads, the form and the memory go
  // with the process, instead of being joined and freed one by one first.
  std::fflush(nullptr);
  std::_Exit(status);
}
