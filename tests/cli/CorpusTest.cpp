// The recorded corpus (tests/cli/corpus, written by its record.py): every input solved in both
// locales gives the exit status, standard output and standard error recorded for it, byte for
// byte. A change to how the tool reads or answers shows here as the files it changes.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/cli/ShellCommand.h"

namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
std::string ReadFile(const fs::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// The answer as record.py writes it.
std::string Answer(int status, const std::string& out, const std::string& err) {
  return "status " + std::to_string(status) + "\nstdout " + std::to_string(out.size()) + "\n" +
         out + "\nstderr " + std::to_string(err.size()) + "\n" + err + "\n";
}

std::string Solve(const fs::path& input, const std::string& locale, const fs::path& scratch) {
  const bool sort = input.filename().string().rfind("sort-", 0) == 0;
  const fs::path out = scratch / "out";
  const fs::path err = scratch / "err";
  const std::string command = "LC_ALL=" + locale + " " + shell::Tool() + (sort ? " --sort " : " ") +
                              shell::Quote(input.string()) + " > " + shell::Quote(out.string()) +
                              " 2> " + shell::Quote(err.string());
  const int status = shell::ExitStatus(std::system(command.c_str()));
  return Answer(status, ReadFile(out), ReadFile(err));
}

#endif

TEST(Corpus, AnswersStayAsRecorded) {
#ifdef _WIN32
  GTEST_SKIP() << "the locales are named the POSIX way";
#else
  const fs::path corpus = TAVREL_CORPUS;
  const fs::path scratch =
      fs::temp_directory_path() / ("tavrel-corpus-" + std::to_string(getpid()));
  fs::create_directories(scratch);
  std::vector<fs::path> inputs;
  for (const auto& entry : fs::directory_iterator(corpus / "in")) inputs.push_back(entry.path());
  ASSERT_GT(inputs.size(), 100u);
  for (const fs::path& input : inputs) {
    for (const auto& [key, locale] : {std::pair{"c", "C"}, std::pair{"ru", "ru_RU.UTF-8"}}) {
      const std::string name = input.filename().string() + "." + key;
      SCOPED_TRACE(name);
      EXPECT_EQ(Solve(input, locale, scratch), ReadFile(corpus / "out" / name));
    }
  }
  fs::remove_all(scratch);
#endif
}

}  // namespace
