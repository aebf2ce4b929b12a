// How tavrel-solve reads what a user feeds it, in the C and the Russian locale: the system the
// text holds, a refusal that names the place in the input, a warning for what it read as 0, and
// UTF-16 without a byte-order mark written back as it came.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "tests/cli/ShellCommand.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Run builds this by position from the exit status, standard output and standard error. Swapping
// out and err here would still compile and would silently exchange the two streams in the checks.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Binary mode keeps carriage returns and the zero bytes of UTF-16. A file that cannot be opened
// reads as an empty string, just like an empty stream.
std::string ReadFile(const fs::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

class Reading : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random suffix keeps test processes that run at the same time from sharing in, out and
    // err.
    std::random_device random;
    dir_ = fs::temp_directory_path() / ("tavrel-reading-" + std::to_string(random()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The overload with an error code does not throw for a file system error, so a failed clean-up
    // does not fail a test whose checks passed.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  Outcome Run(const std::string& locale, const std::string& arguments, const std::string& input) {
    // The temporary stream is closed at the end of this statement, so the whole input is on disk
    // before the shell opens it.
    std::ofstream(dir_ / "in", std::ios::binary) << input;
    // The assignment before the command sets the locale for this one run. arguments goes in
    // unquoted: the shell splits it into options, and an empty string adds none.
    const std::string command = "LC_ALL=" + locale + " " + shell::Tool() + " " + arguments + " < " +
                                shell::Quote((dir_ / "in").string()) + " > " +
                                shell::Quote((dir_ / "out").string()) + " 2> " +
                                shell::Quote((dir_ / "err").string());
    const int raw = std::system(command.c_str());
    // The redirections truncate out and err on every run, so nothing from the previous case is
    // read here.
    return {shell::ExitStatus(raw), ReadFile(dir_ / "out"), ReadFile(dir_ / "err")};
  }

  fs::path dir_;
};

TEST_F(Reading, TextsInBothLocales) {
#ifdef _WIN32
  GTEST_SKIP() << "the locales are named the POSIX way";
#else
  const std::string kEmpty =
      "tavrel-solve: предупреждение: пустых полей прочитано как 0: 1 (первое: строка 1, "
      "столбец 2)\n";
  const struct {
    const char* name;
    std::string arguments;
    std::string input;
    int status;
    std::string out;
    std::string err;  // all of it, or its first line with --report
  } cases[] = {
      {"a word processor's minus", "", "1 1 3\n1 \u20131 1\n", 0, "1 0 2\n0 1 1\n", ""},
      {"junk between numbers", "", "1 1 3\n1 (-1) 1\n", 1, "",
       "Ошибка: Во входном тексте, строка 2, поле 2: между числами стоит «(», а разделитель "
       "столбцов — пробел\n"},
      {"junk in rows on one line", "", "1 1 3 | 1 (-1) 1 |", 1, "",
       "Ошибка: Во входном тексте, строка 1, поле 5: между числами стоит «(», а разделитель "
       "столбцов — пробел\n"},
      {"rows on one line", "", "1 1 3 | 1 -1 1 |\n", 0, "1 0 2 | 0 1 1 | ", ""},
      {"ragged rows", "", "1 2 3\n4 5\n6 7 8 9\n", 1, "",
       "Ошибка: Во входном тексте, строка 2: 2 числа, а в первой 3\n"},
      {"a title line", "", "x2 x1 x3\n1 1 3\n-1 1 1\n", 0, "X2 X1 X3\n1 0 1\n0 1 2\n", ""},
      {"a column of row labels", "", "eq1\t1\t1\t3\neq2\t1\t-1\t1\n", 1, "",
       "Ошибка: Во входном тексте, строка 1, поле 1: «eq1» — подпись строки, а не число: столбец "
       "подписей не читается\n"},
      {"an empty field", "", "1\t\t2\n0\t1\t1\n", 0, "1\t0\t2\n0\t1\t1\n", kEmpty},
      {"an empty field, with the report", "--report", "1\t\t2\n0\t1\t1\n", 0, "1\t0\t2\n0\t1\t1\n",
       kEmpty},
      {"comma-separated values", "", "1,1,3\n1,-1,1\n", 0, "1,0,2\n0,1,1\n", ""},
      {"quoted fields come back quoted", "", "\"1\";\"1\";\"3\"\n\"1\";\"-1\";\"1\"\n", 0,
       "\"1\";\"0\";\"2\"\n\"0\";\"1\";\"1\"\n", ""},
      {"digit groups", "", "1\u00A0000\t0\t2\u00A0000\n0\t1\t1\n", 0, "1\t0\t2\n0\t1\t1\n", ""},
      {"a blank line at the end", "", "1 1 3\n1 -1 1\n\n", 0, "1 0 2\n0 1 1\n", ""},
      {"the input's own words", "", "1 2\n3 4\n", 1, "",
       "Ошибка: Входной текст должен содержать не менее 3 столбцов\n"},
      {"UTF-16 LE without a mark", "", "1\0 \0001\0 \0003\0\n\0001\0 \0-\0001\0 \0001\0\n\0"s, 0,
       "1\0 \0000\0 \0002\0\n\0000\0 \0001\0 \0001\0\n\0"s, ""},
      {"UTF-16 BE without a mark", "", "\0001\0 \0001\0 \0003\0\n\0001\0 \0-\0001\0 \0001\0\n"s, 0,
       "\0001\0 \0000\0 \0002\0\n\0000\0 \0001\0 \0001\0\n"s, ""},
  };
  // The expected bytes are the same for both locales: neither the decimal sign nor the Russian
  // messages may depend on LC_ALL.
  for (const char* locale : {"C", "ru_RU.UTF-8"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", " + locale);
      const Outcome run = Run(locale, c.arguments, c.input);
      EXPECT_EQ(run.status, c.status);
      EXPECT_EQ(run.out, c.out);
      // Without arguments the whole of standard error is compared, so an empty err demands
      // silence. With --report only as many bytes as c.err holds are compared, which leaves the
      // report after the warning unchecked.
      EXPECT_EQ(run.err.substr(0, c.arguments.empty() ? std::string::npos : c.err.size()), c.err);
    }
  }
#endif
}

}  // namespace
