#include "cli/ToolStreams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/CommandLine.h"

namespace {

constexpr std::size_t kBlock = std::size_t{1} << 16;

bool StartsUtf16(std::string_view bytes) {
  return bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF";
}

// Where the text ends within bytes[0, size): its first NUL (character), or npos. from is where
// the last search stopped.
std::size_t TextEnd(std::string_view bytes, std::size_t from, bool utf16) {
  if (!utf16) return bytes.find('\0', from);
  for (std::size_t i = std::max<std::size_t>(2, from - from % 2); i + 1 < bytes.size(); i += 2) {
    if (bytes[i] == '\0' && bytes[i + 1] == '\0') return i;
  }
  return std::string_view::npos;
}

// The reason of a failed write, in the user's words.
std::string WriteReason(int error) {
  const std::error_code code(error, std::generic_category());
  if (code == std::errc::no_space_on_device) return "нет места на устройстве";
  if (code == std::errc::bad_file_descriptor) return "вывод закрыт";
  if (code == std::errc::broken_pipe) return "канал закрыт читающей стороной";
  if (code == std::errc::file_too_large) return "файл слишком велик";
  return "ошибка ввода-вывода";
}

}  // namespace

ReadOutcome ReadText(std::FILE* stream, std::string& bytes, std::size_t limit) {
  bytes.clear();
  std::size_t searched = 0;
  bool utf16 = false;
  char block[kBlock];
  for (;;) {
    const std::size_t got = std::fread(block, 1, sizeof block, stream);
    const bool first = bytes.size() < 2;
    bytes.append(block, got);
    if (first && bytes.size() >= 2) utf16 = StartsUtf16(bytes);
    const std::size_t end = TextEnd(bytes, searched, utf16);
    if (end != std::string::npos) {
      bytes.resize(end);
      return bytes.size() > limit ? ReadOutcome::kTooLong : ReadOutcome::kRead;
    }
    searched = bytes.size() > 0 ? bytes.size() - 1 : 0;
    if (bytes.size() > limit) return ReadOutcome::kTooLong;
    if (got < sizeof block) break;
  }
  return std::ferror(stream) ? ReadOutcome::kUnreadable : ReadOutcome::kRead;
}

ReadOutcome ReadFileText(const std::string& path, std::string& bytes, std::size_t limit) {
  if (path == "-") return ReadText(stdin, bytes, limit);
  std::error_code error;
  const std::filesystem::path name = platform::FilePath(path);
  if (std::filesystem::is_directory(name, error)) return ReadOutcome::kUnreadable;
  std::FILE* file = platform::OpenFile(path, "rb");
  if (file == nullptr) return ReadOutcome::kUnreadable;
  // One allocation of the file's size when it is known: a buffer that grows by copying costs
  // more than the solve.
  const auto size = std::filesystem::file_size(name, error);
  if (!error) bytes.reserve(std::min<std::uintmax_t>(size, limit + kBlock));
  const ReadOutcome outcome = ReadText(file, bytes, limit);
  std::fclose(file);
  return outcome;
}

bool WriteAll(std::FILE* stream, std::string_view text, std::string& reason) {
  errno = 0;
  const std::size_t written = std::fwrite(text.data(), 1, text.size(), stream);
  if (written == text.size() && std::fflush(stream) == 0 && !std::ferror(stream)) return true;
  reason = WriteReason(errno);
  return false;
}
