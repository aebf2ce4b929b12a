#include "platform/FileText.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/CommandLine.h"

namespace {

constexpr std::size_t kBlock = std::size_t{1} << 16;

// A byte-order mark, or a first character with one NUL byte of two, as UTF-16 without a mark
// begins: the text then ends at a NUL character, not at a NUL byte.
bool StartsUtf16(std::string_view bytes) {
  const bool oneNul = (bytes[0] == '\0') != (bytes[1] == '\0');
  return oneNul || bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF";
}

// Where the text ends within bytes[0, size): its first NUL (character), or npos. from is where
// the last search stopped.
std::size_t TextEnd(std::string_view bytes, std::size_t from, bool utf16) {
  if (!utf16) return bytes.find('\0', from);
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  // A block's characters tested without a stop at each, a loop the compiler vectorizes (UTF-16
  // text of digits has a NUL byte in every character); the block with a NUL character is then
  // searched.
  constexpr std::size_t kUnits = 2048;
  for (std::size_t at = std::max<std::size_t>(2, from - from % 2); at + 1 < bytes.size();) {
    const std::size_t end = std::min(bytes.size() - (bytes.size() - at) % 2, at + 2 * kUnits);
    bool any = false;
    for (std::size_t i = at; i < end; i += 2) any |= (data[i] | data[i + 1]) == 0;
    if (any) {
      for (std::size_t i = at; i < end; i += 2) {
        if ((data[i] | data[i + 1]) == 0) return i;
      }
    }
    at = end;
  }
  return std::string_view::npos;
}

}  // namespace

ReadOutcome ReadText(std::FILE* stream, InputBytes& bytes, std::size_t limit,
                     std::size_t expected) {
  bytes.Clear();
  // Reading stops once more than limit bytes have come, so the block never needs more room
  // than that and the NUL character that may end a UTF-16 text at the limit.
  const std::size_t most = limit + 2;
  // One byte more than expected: the read that meets the end then needs no new room.
  bytes.Reserve(std::min(most, std::max(kBlock, expected + 1)));
  std::size_t searched = 0;
  bool utf16 = false;
  for (;;) {
    if (bytes.Size() == bytes.Capacity()) {
      bytes.Reserve(std::min(most, 2 * bytes.Capacity()));
    }
    const std::size_t room = bytes.Capacity() - bytes.Size();
    const std::size_t got = std::fread(bytes.End(), 1, room, stream);
    const bool first = bytes.Size() < 2;
    bytes.Added(got);
    const std::string_view view = bytes.View();
    if (first && view.size() >= 2) utf16 = StartsUtf16(view);
    const std::size_t end = TextEnd(view, searched, utf16);
    if (end != std::string_view::npos) {
      bytes.Truncate(end);
      return end > limit ? ReadOutcome::kTooLong : ReadOutcome::kRead;
    }
    searched = view.size() > 0 ? view.size() - 1 : 0;
    if (view.size() > limit) return ReadOutcome::kTooLong;
    if (got < room) break;
  }
  return std::ferror(stream) ? ReadOutcome::kUnreadable : ReadOutcome::kRead;
}

ReadOutcome ReadFileText(const std::string& path, InputBytes& bytes, std::size_t limit) {
  if (path == "-") return ReadText(stdin, bytes, limit);
  std::error_code error;
  const std::filesystem::path name = platform::FilePath(path);
  if (std::filesystem::is_directory(name, error)) return ReadOutcome::kUnreadable;
  std::FILE* file = platform::OpenFile(path, "rb");
  if (file == nullptr) return ReadOutcome::kUnreadable;
  // Read whole in one go when the size is known: a block that grows by copying costs more
  // than the solve.
  const auto size = std::filesystem::file_size(name, error);
  const ReadOutcome outcome =
      ReadText(file, bytes, limit,
               error ? 0 : static_cast<std::size_t>(std::min<std::uintmax_t>(size, limit)));
  std::fclose(file);
  return outcome;
}
