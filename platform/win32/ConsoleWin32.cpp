// The Windows console: characters written as UTF-16, so that Cyrillic shows whatever the
// console's code page, and the console's owner told from its list of processes.
#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/StandardStreams.h"

namespace platform {

namespace {

// The code page for text that is marked neither as UTF-8 nor as UTF-16.
constexpr UINT kCp1251 = 1251;
constexpr DWORD kWritePiece = 16384;  // characters per WriteConsoleW

HANDLE StreamHandle(StandardStream stream) {
  return GetStdHandle(stream == StandardStream::kInput    ? STD_INPUT_HANDLE
                      : stream == StandardStream::kOutput ? STD_OUTPUT_HANDLE
                                                          : STD_ERROR_HANDLE);
}

// GetConsoleMode succeeds only on a console handle, so a stream redirected to a file or a pipe
// gives false, as does a process that has no such stream (a null handle).
bool OnConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

// The text's characters; a byte-order mark is no character to show.
std::wstring Characters(std::string_view text, StreamText form) {
  std::wstring out;
  if (form == StreamText::kUtf16Le || form == StreamText::kUtf16Be) {
    // The place of the high byte in each pair. Little-endian bytes 41 04 have it at 1, so the unit
    // is 0x04 << 8 | 0x41 = 0x0441; big-endian text holds the same unit as 04 41.
    const int high = form == StreamText::kUtf16Le ? 1 : 0;
    // A last byte without its pair is dropped: five bytes give two units.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
      const auto unit = static_cast<wchar_t>(
          static_cast<unsigned char>(text[i + static_cast<std::size_t>(high)]) << 8 |
          static_cast<unsigned char>(text[i + static_cast<std::size_t>(1 - high)]));
      if (!(i == 0 && unit == 0xFEFF)) out += unit;
    }
    return out;
  }
  if (text.empty()) return out;
  const UINT page = form == StreamText::kUtf8 ? CP_UTF8 : kCp1251;
  const int size = static_cast<int>(text.size());
  // The first call only counts the UTF-16 units; the second fills a buffer of exactly that size.
  const int count = MultiByteToWideChar(page, 0, text.data(), size, nullptr, 0);
  out.resize(static_cast<std::size_t>(count));
  MultiByteToWideChar(page, 0, text.data(), size, out.data(), count);
  if (!out.empty() && out[0] == 0xFEFF) out.erase(0, 1);
  return out;
}

}  // namespace

bool IsConsole(StandardStream stream) {
  return OnConsole(StreamHandle(stream));
}

// The result tells whether the stream is a console at all, and written whether the whole text
// reached it. A write that fails midway therefore returns true with written false.
bool WriteConsoleText(StandardStream stream, std::string_view text, StreamText form,
                      bool& written) {
  const HANDLE handle = StreamHandle(stream);
  written = false;
  if (!OnConsole(handle)) return false;
  const std::wstring characters = Characters(text, form);
  for (std::size_t at = 0; at < characters.size();) {
    const auto piece =
        static_cast<DWORD>(std::min<std::size_t>(characters.size() - at, kWritePiece));
    DWORD done = 0;
    // A call that succeeds but takes nothing ends the loop too; otherwise at would stand still for
    // ever.
    if (!WriteConsoleW(handle, characters.data() + at, piece, &done, nullptr) || done == 0) {
      return true;
    }
    // Moves on by what the console took, which may be less than was asked. When each piece is
    // taken whole, 40000 characters go as 16384, 16384 and 7232.
    at += done;
  }
  written = true;
  return true;
}

// Returns false, with utf8 untouched, when the input is not a console; an empty input on a console
// is true with an empty text.
bool ReadConsoleText(std::string& utf8) {
  const HANDLE input = StreamHandle(StandardStream::kInput);
  if (!OnConsole(input)) return false;
  std::wstring typed;
  wchar_t piece[4096];
  DWORD read = 0;
  bool lineStart = true;
  while (ReadConsoleW(input, piece, 4096, &read, nullptr) && read > 0) {
    const std::wstring_view got(piece, read);
    // Ctrl+Z arrives as character 0x1A and ends the input only at the start of a line; elsewhere
    // it stays in the text. A piece that fills the buffer without a line end leaves lineStart
    // false, so the rest of a long line is not taken for a new one.
    if (lineStart && got[0] == 0x1A) break;
    typed += got;
    lineStart = got.back() == L'\n';
  }
  utf8.clear();
  if (typed.empty()) return true;
  const int size = static_cast<int>(typed.size());
  const int count =
      WideCharToMultiByte(CP_UTF8, 0, typed.data(), size, nullptr, 0, nullptr, nullptr);
  utf8.resize(static_cast<std::size_t>(count));
  WideCharToMultiByte(CP_UTF8, 0, typed.data(), size, utf8.data(), count, nullptr, nullptr);
  return true;
}

std::string_view EndOfInputKeys() {
  return "Ctrl+Z и Enter";
}

// With more processes than the array holds, the call returns their full number and not 2, so two
// slots are enough to tell one from several. A failure returns 0 and counts as false.
bool ConsoleOfItsOwn() {
  DWORD processes[2];
  return GetConsoleProcessList(processes, 2) == 1;
}

void WaitForEnter() {
  // CONIN$ is the console's own input, reached even when standard input is redirected.
  const HANDLE input =
      CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (input == INVALID_HANDLE_VALUE) return;
  // Drops the keys typed before the wait, so that an earlier Enter does not end it at once.
  FlushConsoleInputBuffer(input);
  SetConsoleMode(input, ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT);
  wchar_t line[64];
  DWORD read = 0;
  // A line at a time until its end, so that a long line typed before Enter is read whole.
  while (ReadConsoleW(input, line, 64, &read, nullptr) && read > 0 && line[read - 1] != L'\n') {
  }
  CloseHandle(input);
}

}  // namespace platform
