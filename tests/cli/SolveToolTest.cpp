/*
 * Runs the solver as a separate process and checks its exit status, standard output and standard
 * error against texts written out here, then against what the form's own buttons give. A SolveTool
 * test writes its input into a temporary folder, RunTool builds a shell line that redirects the
 * three streams to files, and the files are read back as bytes. ToolAgainstWindow pastes, solves
 * and copies through the form on an in-memory clipboard, then feeds the same bytes to the tool and
 * compares. Status 0 stands for an answer, 1 for a system that is refused or has none to print,
 * and 2 for wrong arguments or a file or stream that fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "Tochno/ExactReduction.h"
#include "Unit1/AnswerTable.h"
#include "Unit1/AnswerWindow.h"
#include "Unit1/Copy.h"
#include "Unit1/Unit1.h"
#include "platform/Application.h"
#include "tests/cli/ShellCommand.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Solve fills this by position, so the order of the members has to match its return statement.
struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

// Binary mode matters because the tests tell \r\n from \n. A file that cannot be opened gives an
// empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// A new, empty folder under the system's temporary one, removed with its contents at the end.
class TempFolder {
 public:
  // Tries up to 100 random names. If none can be created, path_ stays empty, and the users of the
  // class check for that before they write anything.
  TempFolder() {
    std::random_device random;
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      const fs::path candidate = base / ("tavrel-solve-test-" + std::to_string(random()));
      std::error_code error;
      // create_directory returns false without an error when the folder exists already, so a name
      // that is taken leads to another attempt and never to sharing a folder.
      if (fs::create_directory(candidate, error)) path_ = candidate;
    }
  }
  // Removal reports through an error code because an exception must not leave a destructor. An
  // empty path_ means that no folder was made and there is nothing to remove.
  ~TempFolder() {
    std::error_code error;
    if (!path_.empty()) fs::remove_all(path_, error);
  }
  // The object owns its folder: a copy would remove it while the other object still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Runs the tool with the arguments, standard input from in and the streams into out and err.
// On POSIX systems in the C locale (decimal '.'); on Windows the locale is the user's.
int RunTool(const std::vector<std::string>& arguments, const fs::path& in, const fs::path& out,
            const fs::path& err) {
  std::string command = shell::Tool();
  // Each argument is quoted separately, so a path with spaces stays one argument and the shell
  // does not expand the question mark of "/?".
  for (const std::string& argument : arguments) command += ' ' + shell::Quote(argument);
  command += " < " + shell::Quote(in.string()) + " > " + shell::Quote(out.string());
  // With an empty err there is no redirection, and the tool's messages appear among the test's own
  // output.
  if (!err.empty()) command += " 2> " + shell::Quote(err.string());
#ifndef _WIN32
  // The assignment has to stand before the tool's name to take effect for that command. It is sh
  // syntax, which cmd does not know.
  command = "LC_ALL=C " + command;
#endif
  // Line adds the outer quotes that cmd strips again, and ExitStatus turns the raw result into the
  // tool's own status.
  return shell::ExitStatus(std::system(shell::Line(command).c_str()));
}

// The arguments of a line of options separated by spaces.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < line.size()) {
    // For the last word find returns npos, which min cuts to the length of the line; start then
    // passes the end and the loop stops.
    const std::size_t end = std::min(line.find(' ', start), line.size());
    // Leading and repeated spaces give no empty words. The tests rely on this: empty arguments
    // plus " --report" is one word, not two.
    if (end > start) words.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// The test framework makes a new fixture for each test, so every test has its own folder, while
// the runs within one test reuse the names in, out and err.
class SolveTool : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running. With an empty path the files would
  // otherwise land in the current directory.
  void SetUp() override { ASSERT_FALSE(dir_.Path().empty()); }

  // Replaces a file of the same name and returns its full path. The temporary stream is closed
  // before the return, so the tool finds all the bytes.
  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_.Path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  // Runs the tool with the input on standard input.
  ToolRun Solve(const std::string& input, const std::vector<std::string>& arguments = {}) {
    const fs::path in = Write("in", input);
    const fs::path out = dir_.Path() / "out";
    const fs::path err = dir_.Path() / "err";
    // The shell truncates out and err before the tool starts, so a run that writes nothing reads
    // back as empty, not as the previous run's output.
    const int status = RunTool(arguments, in, out, err);
    return {status, ReadFile(out), ReadFile(err)};
  }

  TempFolder dir_;
};

// The output has to take the separator, line ends and decimal sign of the input. In the first case
// 2x + y = 5 and x - 1.5y = 0.5 give x = 2 and y = 1. In the permuted case the first column is
// zero, so X2 moves to the front and the header tells the order; --sort puts the columns back,
// needs no header and keeps the zero row.
TEST_F(SolveTool, SolvesSpreadsheetAndEditorLayouts) {
  const struct {
    const char* name;
    std::string input;
    std::string arguments;
    std::string output;
  } cases[] = {
      {"spreadsheet", "2\t1\t5\r\n1\t-1,5\t0,5\r\n", "", "1\t0\t2\r\n0\t1\t1\r\n"},
      {"text editor", "1 1 3\n1 -1 1\n", "", "1 0 2\n0 1 1\n"},
      {"decimals come back in the pasted form", "4\t0\t1\r\n0\t1\t0,5\r\n", "",
       "1\t0\t0,25\r\n0\t1\t0,5\r\n"},
      {"permuted, not sorted: header first, zero row dropped", "0\t1\t2\r\n0\t2\t4\r\n", "",
       "X2\tX1\tX3\r\n1\t0\t2\r\n"},
      {"permuted, sorted", "0\t1\t2\r\n0\t2\t4\r\n", "--sort", "0\t1\t2\r\n0\t0\t0\r\n"},
      {"a separator outside ASCII passes through",
       "1 \xE2\x86\x92 1 \xE2\x86\x92 3\n1 \xE2\x86\x92 -1 \xE2\x86\x92 1\n", "",
       "1 \xE2\x86\x92 0 \xE2\x86\x92 2\n0 \xE2\x86\x92 1 \xE2\x86\x92 1\n"},
      {"file argument", "1 1 3\n1 -1 1\n", "FILE", "1 0 2\n0 1 1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments;
    // FILE is a marker of this table only: it is replaced with the path of a file that holds the
    // input.
    if (c.arguments == "FILE") {
      arguments.push_back(Write("system.txt", c.input));
    } else if (!c.arguments.empty()) {
      arguments.push_back(c.arguments);
    }
    const ToolRun run = Solve(c.input, arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.output);
    // Standard error must be empty as well: these systems give no warning.
    EXPECT_EQ(run.err, "");
  }
}

// A refused input leaves standard output empty, so a script never receives half a table. In the
// overflow case the factor 1e300 / 1e-300 would be 1e600, far beyond a double. The last case has
// both a number out of range and too few columns, and the message about the columns has to win.
TEST_F(SolveTool, MessagesStopTheToolWithStatusOne) {
  const struct {
    const char* name;
    std::string input;
    std::string message;
  } cases[] = {
      {"empty input", "", "Ошибка: Входной текст не содержит чисел\n"},
      {"one row", "1 2 3", "Ошибка: Входной текст содержит только одну строку чисел\n"},
      {"a cell the parser refuses", "1\t2\t3\r\n4\t5\t12345678901234567890123456789012\r\n",
       "Ошибка: Число выходит за допустимый диапазон значений.\nЯчейка: строка 2, столбец 3\n"},
      {"floating-point overflow", "1e-300\t1\t1\r\n1e300\t1\t1\r\n",
       "Tavrel: Переполнение при вычислении с плавающей точкой.\n"},
      {"line breaks of a message are kept", "1\t2\r\n3\t1e400\r\n",
       "Ошибка: Входной текст должен содержать не менее 3 столбцов\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun run = Solve(c.input);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message);
  }
  // The same 1e400 as above, now with three columns: the column check passes, the number itself is
  // refused and its cell is named.
  const ToolRun exponent = Solve("1\t2\t3\r\n4\t5\t1e400\r\n");
  EXPECT_EQ(exponent.err,
            "Ошибка: Порядок числа.\n Должен быть больше или равен -307 и меньше или равен "
            "307.\nЯчейка: строка 2, столбец 3\n");
}

// --report gives the verdict on standard error after the result, which stays what it is
// without the option; without it the warnings alone follow, and --quiet leaves them out. Every
// verdict exits with 0. --stable reduces with partial pivoting in the equilibrated system.
TEST_F(SolveTool, StableMethodAndReport) {
  // The report and the plain run use the same sentences, only with different prefixes, so they are
  // put together once here.
  const std::string residue = "ведущий элемент в строке 2 — остаток округления, а не данные";
  const std::string many = residue + ": таблица показывает одно из решений";
  const std::string none = residue + ": у системы нет решений";
  const std::string warned = "tavrel-solve: предупреждение: ";
  // In the positional cases a rounding residue in row 2 is taken for a pivot. The
  // 1.8014398509482e16 is 2^54 to 14 digits, the size that a right-hand side near 1 reaches when
  // divided by a residue of about 2^-54. The stable method sees the zero instead: 3 3 3 and 1 1 1
  // leave 1 1 1 and a row of zeros. In the wide case twice the first row ends in 8, not 8.5, which
  // makes equation 2 the contradiction.
  const struct {
    const char* name;
    std::string input;
    std::string arguments;
    std::string output;
    std::string report;
    std::string warnings;
  } cases[] = {
      {"dependent rows, positional", "3 3 3\n1 1 1\n", "", "1 0 0\n0 1 1\n",
       "result: infinite\nrank: 1\nunknowns: 2\nfree: X2\ncontradictions: -\n"
       "residual: 0.0e+00\ncondition: 1.0e+00\ncondition-of: pivot-block\nwarning: " +
           many + "\n",
       warned + many + "\n"},
      {"dependent rows, stable", "3 3 3\n1 1 1\n", "--stable", "1 1 1\n0 0 0\n",
       "result: infinite\nrank: 1\nunknowns: 2\nfree: X2\ncontradictions: -\n"
       "residual: 0.0e+00\ncondition: 1.0e+00\ncondition-of: pivot-block\n",
       ""},
      {"contradiction, positional", "3 3 3\n1 1 2\n", "",
       "1 0 -1.8014398509482e16\n0 1 1.8014398509482e16\n",
       "result: none\nrank: 1\nunknowns: 2\nfree: -\ncontradictions: 2\n"
       "residual: 2.8e-17\ncondition: 1.0e+00\ncondition-of: pivot-block\nwarning: " +
           none + "\n",
       warned + none + "\n"},
      {"contradiction, stable, sorted: the right-hand side is a pivot column", "3 3 3\n1 1 2\n",
       "--stable --sort", "1 1 0\n0 0 1\n",
       "result: none\nrank: 1\nunknowns: 2\nfree: -\ncontradictions: 2\n"
       "residual: 1.0e+00\ncondition: 1.0e+00\ncondition-of: pivot-block\n",
       ""},
      {"a zero column, stable", "0 1 1 6\n0 1 2 5\n", "--stable", "0 1 0 7\n0 0 1 -1\n",
       "result: infinite\nrank: 2\nunknowns: 3\nfree: X1\ncontradictions: -\n"
       "residual: 0.0e+00\ncondition: 9.0e+00\ncondition-of: pivot-block\n",
       ""},
      {"tall, one solution, stable", "-3 3 3\n-1 1 1\n-1 0 -1\n", "--stable",
       "1 0 1\n0 1 2\n0 0 0\n",
       "result: unique\nrank: 2\nunknowns: 2\nfree: -\ncontradictions: -\n"
       "residual: 0.0e+00\ncondition: 8.0e+00\ncondition-of: pivot-block\ndigits: 14\n",
       ""},
      {"wide, spreadsheet layout: equal scaled rows, the first is the pivot",
       "1\t2\t3\t4\r\n2\t4\t6\t8,5\r\n", "--stable", "1\t2\t3\t0\r\n0\t0\t0\t1\r\n",
       "result: none\nrank: 1\nunknowns: 3\nfree: -\ncontradictions: 2\n"
       "residual: 1.0e+00\ncondition: 1.0e+00\ncondition-of: pivot-block\n",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each system runs three times, with --report, plain and with --quiet. The table must be the
    // same each time; only standard error may differ.
    const ToolRun reported = Solve(c.input, Words(c.arguments + " --report"));
    EXPECT_EQ(reported.status, 0);
    EXPECT_EQ(reported.out, c.output);
    EXPECT_EQ(reported.err, c.report);
    const ToolRun plain = Solve(c.input, Words(c.arguments));
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.out, c.output);
    // Without the report a warning carries the program's name in front, where the report has
    // "warning: ".
    EXPECT_EQ(plain.err, c.warnings);
    const ToolRun quiet = Solve(c.input, Words(c.arguments + " --quiet"));
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out, c.output);
    EXPECT_EQ(quiet.err, "");
  }
}

// Systems the verdict used to judge wrongly, in the tool: the output, the report's decisive
// lines, and without --report a warning on standard error whenever the verdict has one. The
// expected values are the exact solutions of the decimals typed.
TEST_F(SolveTool, SystemsOnceJudgedWrongly) {
  // The solutions can be checked by hand. In the scaled unknown, x + 1e-16y = 1 and x - 1e-16y = 0
  // give x = 0.5 and y = 0.5 / 1e-16 = 5e15. For the tiny pivot the exact answer is close to 1 and
  // 2, but eliminating with 1e-17 in doubles rounds 1 - 1e17 and 3 - 2e17 to -1e17 and -2e17. That
  // gives y = 2 and x = 0, and 0 + 2 is not 3, hence no digits and the advice to use --stable.
  const struct {
    const char* name;
    std::string input;
    std::string arguments;
    std::string output;  // empty: not checked
    std::vector<std::string> reports;
    std::string warning;  // a part of the standard error without --report; empty: none
  } cases[] = {
      {"large entries, stable",
       "2e15 1e15 3e15\n1e15 3e15 4e15\n",
       "--stable",
       "1 0 1\n0 1 1\n",
       {"result: unique\nrank: 2\n", "condition-of: all\ndigits: "},
       ""},
      {"a scaled equation",
       "1e-8 2e-8 3e-8\n1e8 -1e8 0\n",
       "",
       "1 0 1\n0 1 1\n",
       {"result: unique\n"},
       "tavrel-solve: предупреждение: ведущий элемент в строке 1 мал"},
      {"a scaled unknown, stable",
       "1 1e-16 1\n1 -1e-16 0\n",
       "--stable",
       "1 0 0.5\n0 1 5e15\n",
       // The condition of the system as entered is large, but the values are vouched for.
       {"result: unique\n", "condition: 1.0e+16\ncondition-of: all\ndigits: 13\n"},
       ""},
      {"a right-hand side that outweighs A, stable",
       "1e-20 0 1\n0 1e-20 1\n",
       "--stable",
       "1 0 1e20\n0 1 1e20\n",
       {"result: unique\n"},
       ""},
      {"consistent, rank 3",
       "19 1 15 26 -171\n33 17 10 -7 40\n2 24 -16 -18 60\n-26 -30 1 -7 113\n",
       "",
       "",
       {"result: infinite\nrank: 3\nunknowns: 4\nfree: X4\ncontradictions: -\n"},
       ""},
      {"consistent, rank 3, stable",
       "19 1 15 26 -171\n33 17 10 -7 40\n2 24 -16 -18 60\n-26 -30 1 -7 113\n",
       "--stable",
       "1 0 0 -5.2666666666667 40.133333333333\n0 1 0 5.0666666666667 -40.533333333333\n"
       "0 0 1 8.0666666666667 -59.533333333333\n0 0 0 0 0\n",
       {"result: infinite\nrank: 3\nunknowns: 4\nfree: X4\ncontradictions: -\n"},
       ""},
      {"the rank at the tolerance",
       "9E+01\t0,00009\t-6e+0\t7,8e+06\r\n-2,55E+005\t2250\t-2849,037\t3e0\r\n"
       "-85000\t7,5e02\t-949,679\t1E01\r\n",
       "--stable",
       "",
       {"uncertain: equation 3, X3\n"},
       "ранг под сомнением"},
      {"a tiny pivot of the data",
       "1e-17 1 2\n1 1 3\n",
       "",
       "",
       {"result: unique\n", "digits: 0\n"},
       "значения не удовлетворяют системе; решите с --stable"},
      {"a tiny pivot of the data, stable",
       "1e-17 1 2\n1 1 3\n",
       "--stable",
       "1 0 1\n0 1 2\n",
       {"result: unique\n"},
       ""},
      {"no digits without one solution",
       "3 3 3\n1 1 1\n",
       "",
       "1 0 0\n0 1 1\n",
       {"result: infinite\n"},
       "остаток округления"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun reported = Solve(c.input, Words(c.arguments + " --report"));
    EXPECT_EQ(reported.status, 0);
    // Where the table leaves the output empty, only the verdict is compared with expected text;
    // the comparison of the two runs below still covers the output.
    if (!c.output.empty()) {
      EXPECT_EQ(reported.out, c.output);
    }
    // Each piece may stand anywhere in the report, but lines joined within one piece must follow
    // one another directly.
    for (const std::string& line : c.reports) {
      EXPECT_NE(reported.err.find(line), std::string::npos) << reported.err;
    }
    // The first entry decides whether one solution is expected, so reports must not be empty, and
    // a case with a unique solution needs its result line first. Any other case must have no
    // digits line at all.
    if (c.reports.front().find("result: unique") == std::string::npos) {
      EXPECT_EQ(reported.err.find("digits:"), std::string::npos) << reported.err;
    }
    const ToolRun plain = Solve(c.input, Words(c.arguments));
    EXPECT_EQ(plain.status, 0);
    // Asking for the report must not change the table, also in the cases whose output is not
    // spelled out.
    EXPECT_EQ(plain.out, reported.out);
    // An empty warning demands complete silence, not merely that some text is absent.
    if (c.warning.empty()) {
      EXPECT_EQ(plain.err, "");
    } else {
      EXPECT_NE(plain.err.find(c.warning), std::string::npos) << plain.err;
    }
  }
}

// An overflow of the positional method: its message and status 1 as before, then with --report
// the verdict, which needs no positional pivot; nothing on standard output.
TEST_F(SolveTool, OverflowKeepsItsMessageThenTheVerdict) {
  const std::string message = "Tavrel: Переполнение при вычислении с плавающей точкой.\n";
  // Eliminating with the pivot 1e-300 needs the factor 1e300 / 1e-300 = 1e600, which no double can
  // hold.
  const ToolRun plain = Solve("1e-300 1 1\n1e300 1 1\n");
  EXPECT_EQ(plain.status, 1);
  EXPECT_EQ(plain.out, "");
  EXPECT_EQ(plain.err, message);
  const ToolRun reported = Solve("1e-300 1 1\n1e300 1 1\n", {"--report"});
  EXPECT_EQ(reported.status, 1);
  EXPECT_EQ(reported.out, "");
  // rfind from position 0 tests for a prefix: the message comes first and the verdict follows
  // directly, with nothing in between.
  EXPECT_EQ(reported.err.rfind(message + "result: unique\nrank: 2\n", 0), 0u) << reported.err;
  // The method left no values to put into the equations, so the residual is a dash and not a
  // number.
  EXPECT_NE(reported.err.find("residual: -\n"), std::string::npos);
  EXPECT_NE(reported.err.find("переполнение — значений в таблице нет; решите с --stable"),
            std::string::npos);
  // Pivoting takes the row with 1e300 first, and the same system has the plain answer x = 0, y =
  // 1.
  const ToolRun stable = Solve("1e-300 1 1\n1e300 1 1\n", {"--stable"});
  EXPECT_EQ(stable.status, 0);
  EXPECT_EQ(stable.out, "1 0 0\n0 1 1\n");
}

#ifndef _WIN32
// A verdict that cannot be written is status 2, as a result that cannot be.
TEST_F(SolveTool, AnUnwritableVerdictIsStatusTwo) {
  // The dependent rows are needed here: they bring a warning even without --report, so the second
  // run has something to write to standard error.
  const fs::path in = Write("in", "3 3 3\n1 1 1\n");
  const fs::path out = dir_.Path() / "out";
  // Every write to /dev/full fails for lack of space, while the table still goes to an ordinary
  // file. Only the verdict or the warning can therefore cause the status 2.
  EXPECT_EQ(RunTool({"--report"}, in, out, "/dev/full"), 2);
  EXPECT_EQ(RunTool({}, in, out, "/dev/full"), 2);
  // With --quiet nothing is written to standard error, so the full device goes unnoticed and the
  // run succeeds.
  EXPECT_EQ(RunTool({"--quiet"}, in, out, "/dev/full"), 0);
}
#endif

// A Hilbert matrix of 10 rows: solved with a small residual, but beyond trust.
TEST_F(SolveTool, ReportWarnsOfIllConditioning) {
  std::string input;
  for (int i = 1; i <= 10; ++i) {
    for (int j = 1; j <= 11; ++j) {
      char number[32];
      // Entry (i, j) is 1 / (i + j - 1) and the eleventh column is the right-hand side, 1
      // throughout. Seventeen significant digits bring each double back exactly when it is read,
      // and 32 characters are enough for any of them.
      std::snprintf(number, sizeof number, "%.17g", j <= 10 ? 1.0 / (i + j - 1) : 1.0);
      input += std::string(j > 1 ? "\t" : "") + number;
    }
    input += "\n";
  }
  const ToolRun run = Solve(input, {"--report"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.err.find("result: unique\nrank: 10\n"), std::string::npos) << run.err;
  const std::size_t at = run.err.find("condition: ");
  // This has to be fatal: the next check computes a position from at, which would be meaningless
  // for npos.
  ASSERT_NE(at, std::string::npos);
  // 11 is the length of "condition: ", so strtod starts at the number and stops at the line's end.
  // Only the order of magnitude is checked.
  EXPECT_GT(std::strtod(run.err.c_str() + at + 11, nullptr), 1e12);
  EXPECT_NE(run.err.find("warning: обусловленность больше 1e12"), std::string::npos) << run.err;
}

// --exact reduces the numbers as typed over the rationals: 0.1 0.2 0.3 is exactly a third of
// 0.3 0.6 0.9, every equation that contradicts the first is named, and --fractions writes short
// fractions as p/q. A build without the method says so.
TEST_F(SolveTool, ExactMethod) {
  // In the first case 2x + y = 1 and x + 3y = 2 give x = 1/5 and y = 3/5, printed as decimals or
  // as fractions. With two contradictions the table has only one row 0 0 1, since the third row
  // reduces to zeros, yet the report names both equations 2 and 3.
  const struct {
    const char* name;
    std::string input;
    std::string arguments;
    std::string output;
    std::string facts;  // the report's first lines: what the exact reduction decides
  } cases[] = {
      {"fractional answer", "2 1 1\n1 3 2\n", "--exact", "1 0 0.2\n0 1 0.6\n",
       "result: unique\nrank: 2\nunknowns: 2\nfree: -\ncontradictions: -\n"},
      {"as fractions", "2 1 1\n1 3 2\n", "--exact --fractions", "1 0 1/5\n0 1 3/5\n",
       "result: unique\nrank: 2\nunknowns: 2\nfree: -\ncontradictions: -\n"},
      {"dependent decimals", "0.1 0.2 0.3\n0.3 0.6 0.9\n", "--exact", "1 2 3\n0 0 0\n",
       "result: infinite\nrank: 1\nunknowns: 2\nfree: X2\ncontradictions: -\n"},
      {"two contradictions", "1 1 1\n1 1 2\n1 1 3\n", "--exact", "1 1 0\n0 0 1\n0 0 0\n",
       "result: none\nrank: 1\nunknowns: 2\nfree: -\ncontradictions: 2 3\n"},
      {"a zero column", "0 1 1 6\n0 1 2 5\n", "--exact --sort", "0 1 0 7\n0 0 1 -1\n",
       "result: infinite\nrank: 2\nunknowns: 3\nfree: X1\ncontradictions: -\n"},
  };
  // A build without the method has to refuse --exact with status 1 and a message. The checks below
  // need the method, so the test ends here in that case.
  if (!ExactMethodAvailable()) {
    const ToolRun run = Solve(cases[0].input, {"--exact"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Точный метод в этой сборке недоступен"), std::string::npos) << run.err;
    return;
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun reported = Solve(c.input, Words(c.arguments + " --report"));
    EXPECT_EQ(reported.status, 0);
    EXPECT_EQ(reported.out, c.output);
    // Only the leading lines are compared; the residual and the condition that follow are left
    // out.
    EXPECT_EQ(reported.err.substr(0, c.facts.size()), c.facts);
  }
  // The quotient 1e300 / 1e-300 = 1e600 is an ordinary rational but too large for a double, so the
  // run fails and names the cell where it would stand.
  const ToolRun overflow = Solve("1 0 0\n0 1e-300 1e300\n", {"--exact"});
  EXPECT_EQ(overflow.status, 1);
  EXPECT_EQ(overflow.out, "");
  EXPECT_NE(overflow.err.find("Ячейка: строка 2, столбец 3"), std::string::npos) << overflow.err;
  // --fractions needs --exact, and the two methods exclude each other. The input has only two
  // columns, which alone would give status 1, so status 2 also shows that the arguments are judged
  // before the input.
  for (const char* wrong : {"--fractions", "--exact --stable"}) {
    SCOPED_TRACE(wrong);
    const ToolRun run = Solve("1 2\n3 4\n", Words(wrong));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
  }
}

// The exact answer is right for the numbers as typed, and the report says how little a change in
// their last digits may take to move it: a Hilbert system of 10 rows in whole numbers.
TEST_F(SolveTool, ExactReportWarnsOfIllConditioning) {
  // Skipped, not failed: the refusal in such a build is checked by the test above.
  if (!ExactMethodAvailable()) GTEST_SKIP() << "no exact method in this build";
  // The least common multiple of 1 to 19 makes every 1 / (i + j - 1) whole.
  const long long multiple = 232792560;
  std::string input;
  for (int i = 1; i <= 10; ++i) {
    // i + j - 1 runs from 1 to 19, so each division leaves no remainder and the typed numbers are
    // exact multiples of the Hilbert matrix.
    for (int j = 1; j <= 10; ++j) input += std::to_string(multiple / (i + j - 1)) + " ";
    input += "1\n";
  }
  const ToolRun run = Solve(input, {"--exact", "--fractions", "--report"});
  EXPECT_EQ(run.status, 0);
  // With right-hand sides of 1 the first unknown of the 10-row Hilbert system is -10. The matrix
  // here is 232792560 times larger, so that unknown becomes -10 / 232792560 = -1/23279256. The
  // space and the line break around it make sure that it is a whole field at the end of a row.
  EXPECT_NE(run.out.find(" -1/23279256\n"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("result: unique\nrank: 10\n"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("warning: система плохо обусловлена: изменение данных в последних "
                         "цифрах может изменить ответ\n"),
            std::string::npos)
      << run.err;
}

TEST_F(SolveTool, ArgumentsAndFiles) {
  // Empty input by itself ends with status 1, so status 0 here shows that the help does not depend
  // on it.
  const ToolRun help = Solve("", {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("tavrel-solve [ПАРАМЕТР]... [--] [ФАЙЛ]"), std::string::npos);
  for (const char* option :
       {"--sort ", "--stable ", "--exact ", "--fractions ", "--report ", "--version ", "-- "}) {
    // Every option must begin a line of its own, indented by two spaces. The space after each name
    // keeps a longer option from passing for a shorter one.
    EXPECT_NE(help.out.find("\n  " + std::string(option)), std::string::npos) << option;
  }
  // The Windows way to ask for help, and a file of that name after "--".
  const ToolRun slash = Solve("", {"/?"});
  EXPECT_EQ(slash.status, 0);
  EXPECT_EQ(slash.out, help.out);
  // After "--" the same text is a file name, and as no such file exists the run ends with status 2
  // instead of the help.
  EXPECT_EQ(Solve("", {"--", "/?"}).status, 2);
  const ToolRun unknown = Solve("", {"--frobnicate"});
  EXPECT_EQ(unknown.status, 2);
  // The message has to repeat the unknown option, so that the user sees which word was refused.
  EXPECT_NE(unknown.err.find("--frobnicate"), std::string::npos);
  EXPECT_EQ(unknown.out, "");
  // The spaces in the name also check that it reaches the tool as one argument and returns whole
  // in the message.
  const ToolRun missing = Solve("", {(dir_.Path() / "no such file").string()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("no such file"), std::string::npos);
  // On POSIX systems a folder can often be opened but not read. It has to count as a file that
  // failed, status 2, and not as empty input, which is status 1.
  const ToolRun directory = Solve("", {dir_.Path().string()});
  EXPECT_EQ(directory.status, 2);
}

// --general and --least-squares print a table of the answer in the input's layout instead of
// the reduced system, from the system as typed whatever the method or the sorting.
TEST_F(SolveTool, AnswersAfterTheVerdict) {
  // In the general table each row reads as x0 plus t times its column: in the first case X1 = 2 -
  // X3 and X2 = 2 - X3. The least-squares system x = 1, y = 1, x + y = 3 has the normal equations
  // 2x + y = 4 and x + 2y = 4, so both are 4/3. With dependent columns many answers fit equally
  // well and the shortest is printed: the sum 2.5 is shared equally, 2.5 / 3 for each unknown.
  const struct {
    const char* name;
    std::string input;
    std::string arguments;
    std::string output;
  } cases[] = {
      {"general, one free unknown", "1\t2\t3\t6\r\n2\t4\t6\t12\r\n1\t0\t1\t2\r\n", "--general",
       "X\tx0\tt1 (X3)\r\nX1\t2\t-1\r\nX2\t2\t-1\r\nX3\t0\t1\r\n"},
      {"general, decimal comma, stable", "2\t1\t3\r\n4\t2\t6,0\r\n", "--general --stable",
       "X\tx0\tt1 (X2)\r\nX1\t1,5\t-0,5\r\nX2\t0\t1\r\n"},
      {"general, two free unknowns, sorted", "1 1 1 3\n2 2 2 6\n", "--general --sort",
       "X x0 t1 (X2) t2 (X3)\nX1 3 -1 -1\nX2 0 1 0\nX3 0 0 1\n"},
      {"general, the exact method's rank", "1 2 3 6\n2 4 6 12\n1 0 1 2\n", "--general --exact",
       "X x0 t1 (X3)\nX1 2 -1\nX2 2 -1\nX3 0 1\n"},
      {"least squares, the exact method's rank", "1;0;1\n0;1;1\n1;1;3\n", "--least-squares --exact",
       "X;x\nX1;1.3333333333333\nX2;1.3333333333333\n"},
      {"general of a unique system: x0 alone", "1 1 3\n1 -1 1\n", "--general",
       "X x0\nX1 2\nX2 1\n"},
      {"least squares, tall inconsistent", "1;0;1\n0;1;1\n1;1;3\n", "--least-squares",
       "X;x\nX1;1.3333333333333\nX2;1.3333333333333\n"},
      {"least squares, dependent columns, stable and sorted", "1 1 1 2\n1 1 1 3\n",
       "--least-squares --stable --sort",
       "X x\nX1 0.83333333333333\nX2 0.83333333333333\nX3 "
       "0.83333333333333\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun run = Solve(c.input, Words(c.arguments));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.output);
    // No warning may appear, even where the rows are dependent or contradict one another, since
    // the table asked for answers just that.
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(SolveTool, AnswerReportsAndRefusals) {
  // Both unknowns are 4/3, and a residual is the left side minus the right: 4/3 - 1 = 1/3 twice,
  // then 8/3 - 3 = -1/3. The verdict is still "none", because equation 3 contradicts the others,
  // but the status is 0: a least-squares answer exists all the same.
  const ToolRun fit = Solve("1 0 1\n0 1 1\n1 1 3\n", {"--least-squares", "--report"});
  EXPECT_EQ(fit.status, 0);
  EXPECT_EQ(fit.err,
            "result: none\nrank: 2\nunknowns: 2\nfree: -\ncontradictions: 3\n"
            "residual: 1.7e-01\nresiduals: 0.33333333333333 0.33333333333333 -0.33333333333333\n"
            "condition: 1.0e+00\ncondition-of: pivot-block\n");
  // The general solution of a contradictory system is empty, so there is no table to print. The
  // run stops with status 1 and a message that names the equation.
  const ToolRun none = Solve("1 1 1\n1 1 2\n", {"--general"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "tavrel-solve: Решений нет: уравнение 2 противоречит остальным; ранг 1.\n");
  // Only one table can go to standard output, so asking for both is an error in the arguments,
  // status 2.
  const ToolRun both = Solve("1 1 3\n1 -1 1\n", {"--general", "--least-squares"});
  EXPECT_EQ(both.status, 2);
  EXPECT_NE(both.err.find("--least-squares"), std::string::npos);
}

// The tool and the window's Copy must never drift apart: the same text through the form's
// buttons on the in-memory clipboard gives the same bytes.
class ToolAgainstWindow : public WorksheetTest {
 public:
  ToolAgainstWindow() : WorksheetTest(".") {}
};

TEST_F(ToolAgainstWindow, SameBytesAsTheWindowsCopy) {
  // Decimal commas, an exponent, tabs and \r\n together: everything the output has to take over
  // from the text and not from the locale.
  const std::string input = "1,5\t2\t-3\t1\r\n0,25\t-1\t4e-3\t2\r\n7\t0,1\t0,3\t3\r\n";
  platform_.clipboard.SetBytes(input);
  Application->CreateForm(frmTavrel);
  // The order is that of a user: paste fills the table from the clipboard, solve reduces it, and
  // copy replaces the clipboard's bytes with the result.
  frmTavrel->bnVstavit->Click();
  frmTavrel->bnReshit->Click();
  frmTavrel->bnKopirovat->Click();
  const std::string window = platform_.clipboard.bytes;
  Application->DestroyForms();
  // A message box would mean that one of the clicks was refused, and the bytes above would then
  // not be a result.
  ExpectNoBoxes();

  const TempFolder dir;
  ASSERT_FALSE(dir.Path().empty());
  const fs::path in = dir.Path() / "in";
  const fs::path out = dir.Path() / "out";
  std::ofstream(in, std::ios::binary) << input;
  // The file as an argument, and standard input left empty.
  const fs::path empty = dir.Path() / "empty";
  std::ofstream(empty, std::ios::binary).flush();
  // Empty standard input alone would end with status 1, so status 0 shows that the file was read.
  // The last argument is an empty path, which leaves standard error unredirected.
  EXPECT_EQ(RunTool({in.string()}, empty, out, {}), 0);
  EXPECT_EQ(ReadFile(out), window);
  // Guards the comparison above: two empty results would be equal too, so the text must hold real
  // rows with the input's line ends.
  EXPECT_NE(window.find("\r\n"), std::string::npos);
}

// The answers' tables too: the tool prints what the window's table holds, byte for byte (of
// the least-squares table, the unknowns' columns: the residuals go to --report).
TEST_F(ToolAgainstWindow, AnswersAreTheWindowsTables) {
  // The two systems differ in shape on purpose: the first has fewer equations than unknowns, which
  // leaves free ones, and the second has three equations for two unknowns.
  const struct {
    const char* option;
    std::string input;
    AnswerKind kind;
  } cases[] = {
      {"--general", "1,5\t2\t-3\t0,7\t1\r\n3\t4\t-6,5\t0,1\t2\r\n", AnswerKind::kGeneral},
      {"--least-squares", "1,5;2;1\n0,25;-1;2\n7;0,1;3\n", AnswerKind::kLeastSquares},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    platform_.clipboard.SetBytes(c.input);
    // The form is made anew for each case and destroyed at its end, so no answer window is left
    // over from the previous one.
    Application->CreateForm(frmTavrel);
    frmTavrel->bnVstavit->Click();
    frmTavrel->bnReshit->Click();
    TButton& offer =
        c.kind == AnswerKind::kGeneral ? *frmTavrel->bnObshchee : *frmTavrel->bnKvadraty;
    // The offer depends on the verdict, so it can be checked only after solving.
    ASSERT_TRUE(offer.Enabled);
    offer.Click();
    const auto& answer =
        c.kind == AnswerKind::kGeneral ? frmTavrel->otvetObshchee : frmTavrel->otvetKvadraty;
    // The click has to have made the answer window. The check is fatal because the next line reads
    // through the pointer.
    ASSERT_NE(answer, nullptr);
    const TStringGrid& table = *answer->form.gdOtvet;
    // The text is copied out of the grid while the window still exists; after DestroyForms nothing
    // uses table or answer any more.
    const std::string window = CellsText(table, AnswerValueCells(table, c.kind));
    // Only the general table is also compared through its Copy button. The least-squares grid
    // holds residuals besides the cells picked here.
    if (c.kind == AnswerKind::kGeneral) {
      answer->form.bnKopirovat->Click();
      EXPECT_EQ(platform_.clipboard.bytes, window);
    }
    Application->DestroyForms();
    ExpectNoBoxes();

    const TempFolder dir;
    ASSERT_FALSE(dir.Path().empty());
    const fs::path in = dir.Path() / "in";
    const fs::path out = dir.Path() / "out";
    std::ofstream(in, std::ios::binary) << c.input;
    // The same bytes go to the tool as a file on standard input, without --sort or a choice of
    // method.
    EXPECT_EQ(RunTool({c.option}, in, out, {}), 0);
    EXPECT_EQ(ReadFile(out), window);
    // The header and one row per unknown; not the least-squares table's third equation.
    EXPECT_EQ(std::count(window.begin(), window.end(), '\n'),
              c.kind == AnswerKind::kGeneral ? 5 : 3)
        << window;
  }
}

}  // namespace
