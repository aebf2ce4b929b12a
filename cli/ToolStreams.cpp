/*
 * Writes text to the tool's output streams and turns a failure into a short reason in Russian.
 * WriteStream offers the text to the console first and falls back to WriteAll, which sends the
 * bytes through stdio.
 */
#include "cli/ToolStreams.h"

#include <cerrno>
#include <system_error>

namespace {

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

bool WriteAll(std::FILE* stream, std::string_view text, std::string& reason) {
  // Cleared so that an error left by an earlier call is not reported as this write's reason.
  errno = 0;
  const std::size_t written = std::fwrite(text.data(), 1, text.size(), stream);
  // Short text may still sit in the stdio buffer after fwrite, so a full disk can show only at the
  // flush.
  if (written == text.size() && std::fflush(stream) == 0 && !std::ferror(stream)) return true;
  reason = WriteReason(errno);
  return false;
}

bool WriteStream(platform::StandardStream stream, std::string_view text, platform::StreamText form,
                 std::string& reason) {
  bool written = false;
  // True means the console took the call, with the outcome in written.
  if (platform::WriteConsoleText(stream, text, form, written)) {
    if (!written) reason = "ошибка вывода в консоль";
    return written;
  }
  std::FILE* file = stream == platform::StandardStream::kOutput ? stdout : stderr;
  return WriteAll(file, text, reason);
}
