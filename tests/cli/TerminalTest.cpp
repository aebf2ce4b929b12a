// tavrel-solve as a terminal program: what it reads, what it writes, and that it says so when
// either fails. Each case runs the built tool through the shell with the redirections given.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/CommandLine.h"
#include "tests/cli/ShellCommand.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    dir_ = fs::temp_directory_path() / ("tavrel-terminal-" + std::to_string(random()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  fs::path Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }
  std::string Read(const std::string& name) const {
    std::ifstream stream(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  }
  static std::string Quoted(const fs::path& path) { return shell::Quote(path.string()); }
  // A command's prefix that runs it in folder.
  static std::string InFolder(const fs::path& folder) {
#ifdef _WIN32
    return "cd /d " + Quoted(folder) + " && ";
#else
    return "cd " + Quoted(folder) + " && ";
#endif
  }

  // The tool with arguments, its standard input the bytes given unless input says otherwise
  // ("<&-" closes it), standard output to a file unless output says otherwise.
  Outcome Run(const std::string& arguments, const std::string& stdinBytes = {},
              std::string input = {}, std::string output = {}, const std::string& prefix = {}) {
    if (input.empty()) input = "< " + Quoted(Write("in", stdinBytes));
    if (output.empty()) output = "> " + Quoted(dir_ / "out");
#ifdef _WIN32
    // The locale is the user's there; cmd runs the line itself.
    const std::string command = prefix + shell::Tool() + " " + arguments + " " + input + " " +
                                output + " 2> " + Quoted(dir_ / "err");
    const int raw = std::system(shell::Line(command).c_str());
#else
    const std::string command = prefix + "LC_ALL=C '" TAVREL_SOLVE "' " + arguments + " " + input +
                                " " + output + " 2> " + Quoted(dir_ / "err");
    const int raw = std::system(("sh -c \"" + command + "\"").c_str());
#endif
    Outcome outcome;
    outcome.status = shell::ExitStatus(raw);
    outcome.out = Read("out");
    outcome.err = Read("err");
    return outcome;
  }

  fs::path dir_;
};

// Paste takes every number of the text, or refuses and says where; a header as Copy writes it
// is read with its block; characters come back in the form they came in.
TEST_F(Terminal, TextCases) {
  const struct {
    const char* name;
    std::string input;
    int status;
    std::string out;
    std::string err;
  } cases[] = {
      {"a long last row", "1\t2\t3\n4\t5\t6\t7\n", 1, "",
       "Ошибка: Во входном тексте, строка 2: 4 числа, а в первой 3\n"},
      {"a blank line after the first row", "1 2 3\n\n4 5 6\n7 8 10\n", 1, "",
       "Ошибка: Во входном тексте, строка 2: пустая строка внутри блока\n"},
      {"a footer with a number, UTF-8", "2\t1\t5\n1\t-1,5\t0,5\nИтого\t21\n", 1, "",
       "Ошибка: Во входном тексте, строка 3, поле 1: перед числом стоит «Итого»\n"},
      {"a digit group with a plain space", "1\t1\t1 000\n1\t-1\t0\n", 1, "",
       "Ошибка: Во входном тексте, строка 1, поле 3: после числа стоит «000»\n"},
      {"a permuted result with its header is read with it", "X2\tX1\tX3\r\n1\t0\t2\r\n", 1, "",
       "Ошибка: Входной текст содержит только одну строку чисел\n"},
      {"a header in order", "X1\tX2\tX3\n1\t1\t3\n1\t-1\t1", 0, "1\t0\t2\n0\t1\t1\n", ""},
      {"a Unicode minus sign keeps the sign",
       "1\t\xE2\x88\x92"
       "1\t0\n1\t1\t2\n",
       0, "1\t0\t1\n0\t1\t1\n", ""},
      {"UTF-8 separators come back", "1 │ 1 │ 3\n1 │ -1 │ 1\n", 0, "1 │ 0 │ 2\n0 │ 1 │ 1\n", ""},
      {"the UTF-8 mark comes back",
       "\xEF\xBB\xBF"
       "1 1 3\n1 -1 1\n",
       0,
       "\xEF\xBB\xBF"
       "1 0 2\n0 1 1\n",
       ""},
      {"Windows-1251 bytes pass through", "1 \xB9 1 \xB9 3\n1 \xB9 -1 \xB9 1\n", 0,
       "1 \xB9 0 \xB9 2\n0 \xB9 1 \xB9 1\n", ""},
      {"UTF-16 LE",
       "\xFF\xFE"
       "1\0 \0"
       "1\0 \0"
       "3\0\n\0"
       "1\0 \0-\0"
       "1\0 \0"
       "1\0\n\0"s,
       0,
       "\xFF\xFE"
       "1\0 \0"
       "0\0 \0"
       "2\0\n\0"
       "0\0 \0"
       "1\0 \0"
       "1\0\n\0"s,
       ""},
      {"UTF-16 BE",
       "\xFE\xFF\0"
       "1\0 \0"
       "1\0 \0"
       "3\0\n\0"
       "1\0 \0-\0"
       "1\0 \0"
       "1\0\n"s,
       0,
       "\xFE\xFF\0"
       "1\0 \0"
       "0\0 \0"
       "2\0\n\0"
       "0\0 \0"
       "1\0 \0"
       "1\0\n"s,
       ""},
      {"UTF-16 cut in a character",
       "\xFF\xFE"
       "1\0 "s,
       2, "",
       "tavrel-solve: стандартный ввод: текст в UTF-16 повреждён (нечётное число байтов или "
       "непарный суррогат)\n"},
      {"a bad cell is named", "1\t2\t3\n4\t12345678901234567890123456789012\t6\n", 1, "",
       "Ошибка: Число выходит за допустимый диапазон значений.\nЯчейка: строка 2, столбец 2\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome run = Run("", c.input);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

// What the tool writes for a permuted result, fed back to it, gives the same text: the header
// is read as labels, not as numbers, and the second solve keeps them.
TEST_F(Terminal, PermutedResultSolvedAgainIsTheSame) {
  for (const char* input :
       {"0\t1\t0\t1\r\n0\t0\t1\t2\r\n0\t1\t1\t3\r\n", "0;1;0;1\n0;0;1;2,5\n0;1;1;3\n"}) {
    SCOPED_TRACE(input);
    const Outcome first = Run("", input);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(first.out.substr(0, 2), "X2");
    const Outcome second = Run("", first.out);
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, first.out);
  }
}

// Every way the streams can fail is said on standard error with status 2; an endless or huge
// input ends early.
TEST_F(Terminal, StreamsThatFail) {
  const std::string system = "1 1 3\n1 -1 1\n";
  const std::string big = Write("big", std::string((std::size_t{64} << 20) + 1, ' ')).string();
  // Closed streams and the devices are the POSIX shell's and system's; cmd has neither (and a
  // file named /dev/full may exist on the drive of an emulated Windows).
#ifdef _WIN32
  constexpr bool kPosix = false;
#else
  constexpr bool kPosix = true;
#endif
  const struct {
    const char* name;
    std::string input;   // redirection of standard input, or empty for the system
    std::string output;  // redirection of standard output, or empty for a file
    std::string arguments;
    int status;
    std::string err;
    bool needs;  // the device the case needs exists
  } cases[] = {
      {"standard output closed", "", ">&-", "", 2,
       "tavrel-solve: не удалось записать результат: вывод закрыт\n", kPosix},
      {"a full disk", "", "> /dev/full", "", 2,
       "tavrel-solve: не удалось записать результат: нет места на устройстве\n",
       kPosix && fs::exists("/dev/full")},
      {"help to a full disk", "", "> /dev/full", "--help", 2,
       "tavrel-solve: не удалось записать результат: нет места на устройстве\n",
       kPosix && fs::exists("/dev/full")},
      {"standard input closed", "<&-", "", "", 2,
       "tavrel-solve: не удалось прочитать стандартный ввод\n", kPosix},
      {"endless zeros: the text ends at the first NUL", "< /dev/zero", "", "", 1,
       "Ошибка: Входной текст не содержит чисел\n", kPosix && fs::exists("/dev/zero")},
      {"more than 64 MiB", "", "", Quoted(big), 2,
       "tavrel-solve: «" + big +
           "» длиннее 64 МиБ: это не система уравнений (в ней не более 512 строк по 513 чисел)\n",
       true},
  };
  for (const auto& c : cases) {
    if (!c.needs) continue;
    SCOPED_TRACE(c.name);
    const auto start = std::chrono::steady_clock::now();
    const Outcome run = Run(c.arguments, system, c.input, c.output);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
  }
}

#ifndef _WIN32
// A reader that leaves before the result is written: the tool says so with status 2 instead of
// dying of the signal. The result is larger than a pipe holds, so the write cannot land in the
// pipe before the reader has gone.
TEST_F(Terminal, ReaderThatLeavesIsSaid) {
  std::string system;
  constexpr int kRows = 300;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c <= kRows; ++c) system += (c == r ? "2" : c == kRows ? "1" : "0") + "\t"s;
    system.back() = '\n';
  }
  const fs::path in = Write("in", system);
  const std::string command = "{ LC_ALL=C '" TAVREL_SOLVE "' " + Quoted(in) + " 2> " +
                              Quoted(dir_ / "err") + "; echo \\$? > " + Quoted(dir_ / "status") +
                              "; } | true";
  ASSERT_EQ(std::system(("sh -c \"" + command + "\"").c_str()), 0);
  EXPECT_EQ(Read("status"), "2\n");
  EXPECT_EQ(Read("err"),
            "tavrel-solve: не удалось записать результат: канал закрыт читающей стороной\n");
}
#endif

TEST_F(Terminal, OptionsEndAndVersion) {
  const std::string system = "1 1 3\n1 -1 1\n";
  Write("-x", system);
  const std::string inDir = InFolder(dir_);
  const std::string noInput = "< "s + shell::kNullDevice;
  const Outcome dashFile = Run("-- -x", "", noInput, "", inDir);
  EXPECT_EQ(dashFile.status, 0) << dashFile.err;
  EXPECT_EQ(dashFile.out, "1 0 2\n0 1 1\n");
  const Outcome sortAfterEnd = Run("-- --sort", "", noInput, "", inDir);
  EXPECT_EQ(sortAfterEnd.status, 2) << "--sort after -- is a file name";
  EXPECT_EQ(sortAfterEnd.err, "tavrel-solve: не удалось прочитать файл «--sort»\n");
  const Outcome unknown = Run("-x", system);
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("«-x»"), std::string::npos);
  const Outcome version = Run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("tavrel-solve (Tavrel) ", 0), 0u) << version.out;
  EXPECT_EQ(version.out.back(), '\n');
}

// Typed at a terminal, the system is asked for, with the key that ends it; from a file or a
// pipe nothing is asked. (The Windows console has a test of its own that reads the screen.)
TEST_F(Terminal, TypedSystemIsAskedFor) {
  const Outcome piped = Run("", "1 1 3\n1 -1 1\n");
  EXPECT_EQ(piped.status, 0);
  EXPECT_EQ(piped.err, "");
#ifdef _WIN32
  GTEST_SKIP() << "tests/console reads the console's screen";
#else
  if (std::system("command -v script >/dev/null 2>&1") != 0) GTEST_SKIP() << "no script(1)";
  // script(1) gives the tool a terminal as its standard input and passes the typing on; Ctrl+D
  // at the start of a line ends it. Its output holds what the terminal showed.
  const fs::path typed = Write("typed", "1 1 3\n1 -1 1\n\x04");
  const std::string command = "script -qec \"LC_ALL=C '" TAVREL_SOLVE "'\" /dev/null < " +
                              Quoted(typed) + " > " + Quoted(dir_ / "screen") + " 2>&1";
  ASSERT_EQ(shell::ExitStatus(std::system(command.c_str())), 0);
  const std::string screen = Read("screen");
  const std::size_t asked = screen.find("Введите систему, затем Ctrl+D");
  EXPECT_NE(asked, std::string::npos) << screen;
  EXPECT_GT(screen.find("1 0 2\r\n0 1 1"), asked) << screen;
#endif
}

// A file whose name holds characters that no code page holds (Greek and Chinese beside
// Cyrillic) opens; a missing one is named whole in the message.
TEST_F(Terminal, FileNamesInAnyCharacters) {
  const std::string name = "система-λ-中.txt";
  // Named as the tool's arguments name files (UTF-8 on Windows, whose own functions take it).
  const std::string file = (dir_ / "").string() + name;
  std::FILE* stream = platform::OpenFile(file, "wb");
  ASSERT_NE(stream, nullptr);
  std::fputs("1 1 3\n1 -1 1\n", stream);
  std::fclose(stream);
  const struct {
    const char* case_;
    std::string name;
    int status;
    std::string out, err;
  } cases[] = {
      {"present", name, 0, "1 0 2\n0 1 1\n", ""},
      {"missing", "нет-λ-中.txt", 2, "",
       "tavrel-solve: не удалось прочитать файл «нет-λ-中.txt»\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.case_);
    const std::string quoted = shell::Quote(c.name);
#ifdef _WIN32
    // The name goes through the wide command line: cmd and the tool see it whole there.
    const std::string line = InFolder(dir_) + shell::Tool() + " " + quoted + " < NUL > " +
                             Quoted(dir_ / "out") + " 2> " + Quoted(dir_ / "err");
    const std::u8string utf8(line.begin(), line.end());
    const std::wstring wide = L"\"" + fs::path(utf8).wstring() + L"\"";
    const int status = shell::ExitStatus(::_wsystem(wide.c_str()));
    const Outcome run{status, Read("out"), Read("err")};
#else
    const Outcome run = Run(quoted, "", "< /dev/null", "", InFolder(dir_));
#endif
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Out of memory anywhere is the platform's message with status 1, never an abort.
TEST_F(Terminal, OutOfMemoryIsSaid) {
  // 60 MB, within the input limit: more than the address space left to the tool, which reads
  // its input without a second copy.
  std::string rows;
  for (int i = 0; i < 5000000; ++i) rows += "1 2 3\n4 5 6\n";
  const Outcome run = Run("", rows, "", "", "ulimit -v 60000; ");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Tavrel: Недостаточно памяти.\n");
}
#endif

}  // namespace
