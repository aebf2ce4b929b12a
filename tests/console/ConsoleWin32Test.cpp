// tavrel-solve.exe in a Windows console, read back from the console's screen buffer: Russian
// text shows as its characters whatever the console's code page, typed input is asked for, and
// a console made for the tool alone waits for Enter before it closes.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const wchar_t* kTool = L"tavrel-solve.exe";
constexpr DWORD kTimeout = 20000;

std::wstring Wide(const std::string& utf8) {
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string ReadFile(const std::wstring& path) {
  std::ifstream stream(std::filesystem::path(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

HANDLE Open(const wchar_t* name, DWORD access, DWORD creation) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(name, access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, creation,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The screen's lines without their trailing blanks, each ended by a line feed.
std::wstring Screen(HANDLE out) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(out, &info)) return L"";
  std::wstring screen;
  std::wstring line(static_cast<std::size_t>(info.dwSize.X), L' ');
  for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
    DWORD got = 0;
    ReadConsoleOutputCharacterW(out, line.data(), static_cast<DWORD>(line.size()), COORD{0, y},
                                &got);
    const std::size_t end = line.find_last_not_of(L' ', got == 0 ? 0 : got - 1);
    screen += end == std::wstring::npos ? L"" : line.substr(0, end + 1);
    screen += L'\n';
  }
  return screen;
}

void ClearScreen(HANDLE out) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(out, &info);
  DWORD done = 0;
  FillConsoleOutputCharacterW(out, L' ', static_cast<DWORD>(info.dwSize.X * info.dwSize.Y),
                              COORD{0, 0}, &done);
  SetConsoleCursorPosition(out, COORD{0, 0});
}

// Keys typed on the console: each character pressed and released.
void Type(HANDLE in, const std::wstring& keys) {
  for (const wchar_t key : keys) {
    INPUT_RECORD records[2]{};
    for (int i = 0; i < 2; ++i) {
      records[i].EventType = KEY_EVENT;
      records[i].Event.KeyEvent.bKeyDown = i == 0;
      records[i].Event.KeyEvent.wRepeatCount = 1;
      records[i].Event.KeyEvent.uChar.UnicodeChar = key;
      records[i].Event.KeyEvent.wVirtualKeyCode = key == L'\r' ? VK_RETURN : 0;
      records[i].Event.KeyEvent.dwControlKeyState = key == 0x1A ? LEFT_CTRL_PRESSED : 0;
    }
    DWORD written = 0;
    WriteConsoleInputW(in, records, 2, &written);
  }
}

struct Tool {
  PROCESS_INFORMATION process{};
  bool started = false;
  ~Tool() {
    if (!started) return;
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process.hProcess, 99);
    }
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  DWORD Wait(DWORD milliseconds = kTimeout) const {
    if (WaitForSingleObject(process.hProcess, milliseconds) != WAIT_OBJECT_0) return STILL_ACTIVE;
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    return status;
  }
};

class Console : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
  }
  void SetUp() override {
    out_ = Open(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    in_ = Open(L"CONIN$", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    ASSERT_NE(out_, INVALID_HANDLE_VALUE);
    ASSERT_NE(in_, INVALID_HANDLE_VALUE);
    ClearScreen(out_);
    FlushConsoleInputBuffer(in_);
  }
  void TearDown() override {
    CloseHandle(out_);
    CloseHandle(in_);
    for (const std::wstring& file : files_) DeleteFileW(file.c_str());
  }

  std::wstring File(const std::wstring& name, const std::string& bytes) {
    std::ofstream(std::filesystem::path(name), std::ios::binary) << bytes;
    files_.push_back(name);
    return name;
  }

  // The tool with arguments and the given standard handles, in this console or, with flags
  // CREATE_NEW_CONSOLE, in one of its own.
  void Start(Tool& tool, const std::wstring& arguments, HANDLE in, HANDLE out, HANDLE err,
             DWORD flags = 0) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (flags == 0) {
      startup.dwFlags = STARTF_USESTDHANDLES;
      startup.hStdInput = in;
      startup.hStdOutput = out;
      startup.hStdError = err;
    }
    wchar_t path[MAX_PATH];
    ASSERT_NE(GetFullPathNameW(kTool, MAX_PATH, path, nullptr), 0u);
    std::wstring line = L"\"" + std::wstring(path) + L"\" " + arguments;
    ASSERT_TRUE(CreateProcessW(path, line.data(), nullptr, nullptr, flags == 0, flags, nullptr,
                               nullptr, &startup, &tool.process));
    tool.started = true;
  }

  // What the tool writes to standard error (UTF-8 bytes) when it is a file.
  std::string ErrorBytes(const std::wstring& arguments, const std::wstring& input) {
    const std::wstring errName = File(L"console-err.txt", "");
    HANDLE in = Open(input.c_str(), GENERIC_READ, OPEN_EXISTING);
    HANDLE err = Open(errName.c_str(), GENERIC_WRITE, CREATE_ALWAYS);
    Tool tool;
    Start(tool, arguments, in, err, err);
    tool.Wait();
    CloseHandle(in);
    CloseHandle(err);
    return ReadFile(errName);
  }

  HANDLE out_ = INVALID_HANDLE_VALUE;
  HANDLE in_ = INVALID_HANDLE_VALUE;
  std::vector<std::wstring> files_;
};

TEST_F(Console, HelpAndMessagesShowTheirCharacters) {
  for (const wchar_t* help : {L"--help", L"/?"}) {
    SCOPED_TRACE(testing::Message() << (help[0] == L'/' ? "/?" : "--help"));
    ClearScreen(out_);
    Tool tool;
    Start(tool, help, in_, out_, out_);
    ASSERT_EQ(tool.Wait(), 0u);
    const std::wstring screen = Screen(out_);
    EXPECT_NE(screen.find(L"Использование: tavrel-solve"), std::wstring::npos);
    EXPECT_NE(screen.find(L"показать эту справку"), std::wstring::npos);
  }
  // The result with a Cyrillic separator on standard output, and a refusal on standard error,
  // as the characters the tool writes into a file.
  ClearScreen(out_);
  const std::wstring system = File(L"console-system.txt", "1 и 2 и 3\r\n4 и 5 и 6\r\n");
  HANDLE in = Open(system.c_str(), GENERIC_READ, OPEN_EXISTING);
  Tool solve;
  Start(solve, L"", in, out_, out_);
  ASSERT_EQ(solve.Wait(), 0u);
  CloseHandle(in);
  EXPECT_NE(Screen(out_).find(L"1 и 0 и -1\n0 и 1 и 2"), std::wstring::npos) << "screen";
  const std::wstring junk = File(L"console-junk.txt", "x\r\n");
  const std::string message = ErrorBytes(L"", junk);
  ASSERT_GT(message.size(), 1u);
  ClearScreen(out_);
  in = Open(junk.c_str(), GENERIC_READ, OPEN_EXISTING);
  Tool refuse;
  Start(refuse, L"", in, out_, out_);
  EXPECT_EQ(refuse.Wait(), 1u);
  CloseHandle(in);
  const std::wstring text = Wide(message.substr(0, message.find('\n')));
  EXPECT_NE(Screen(out_).find(text), std::wstring::npos);
}

// The verdict's Russian warnings after the result, as the characters written into a file.
TEST_F(Console, VerdictWarningsShowTheirCharacters) {
  std::string hilbert;
  for (int i = 1; i <= 12; ++i) {
    for (int j = 1; j <= 13; ++j) {
      char cell[32];
      std::snprintf(cell, sizeof cell, "%.17g", j <= 12 ? 1.0 / (i + j - 1) : 1.0);
      hilbert += cell;
      hilbert += j <= 12 ? "\t" : "\r\n";
    }
  }
  const std::wstring system = File(L"console-hilbert.txt", hilbert);
  const std::string report = ErrorBytes(L"--report " + system, system);
  const std::size_t warning = report.find("warning: ");
  ASSERT_NE(warning, std::string::npos) << report;
  const std::string line = report.substr(warning, report.find('\n', warning) - warning);
  Tool tool;
  Start(tool, L"--report " + system, in_, out_, out_);
  ASSERT_EQ(tool.Wait(), 0u);
  // The start of the line, so that it fits one row of the screen.
  EXPECT_NE(Screen(out_).find(Wide(line).substr(0, 60)), std::wstring::npos) << report;
}

// Typed input is asked for, and ends at Ctrl+Z and Enter.
TEST_F(Console, TypedSystemIsAskedFor) {
  const std::wstring outName = File(L"console-out.txt", "");
  HANDLE out = Open(outName.c_str(), GENERIC_WRITE, CREATE_ALWAYS);
  Tool tool;
  Start(tool, L"", in_, out, out_);
  std::wstring screen;
  for (int i = 0; i < 100 && screen.find(L"Введите") == std::wstring::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    screen = Screen(out_);
  }
  EXPECT_NE(screen.find(L"Введите систему, затем Ctrl+Z и Enter"), std::wstring::npos);
  Type(in_, L"1 2 3\r4 5 6\r\x1A\r");
  EXPECT_EQ(tool.Wait(), 0u);
  CloseHandle(out);
  EXPECT_NE(ReadFile(outName).find("1 0 -1"), std::string::npos);
}

// Started with a console of its own, as by a double click, the tool leaves its window open
// until Enter is pressed.
TEST_F(Console, OwnConsoleWaitsForEnter) {
  Tool tool;
  Start(tool, L"--help", nullptr, nullptr, nullptr, CREATE_NEW_CONSOLE);
  EXPECT_EQ(tool.Wait(1500), static_cast<DWORD>(STILL_ACTIVE)) << "closed without waiting";
  CloseHandle(out_);
  CloseHandle(in_);
  FreeConsole();
  ASSERT_TRUE(AttachConsole(tool.process.dwProcessId));
  out_ = Open(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
  in_ = Open(L"CONIN$", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
  const std::wstring screen = Screen(out_);
  EXPECT_NE(screen.find(L"Использование: tavrel-solve"), std::wstring::npos);
  EXPECT_NE(screen.find(L"Нажмите Enter"), std::wstring::npos);
  Type(in_, L"\r");
  EXPECT_EQ(tool.Wait(), 0u);
  CloseHandle(out_);
  CloseHandle(in_);
  FreeConsole();
  AllocConsole();
  out_ = Open(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
  in_ = Open(L"CONIN$", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
}

}  // namespace
