// tavrel-solve's input from the bytes of a stream: where the text ends (its first NUL, its first
// NUL character after a UTF-16 mark), the size limit, and the form the text is read in, each
// against a model of its own here. The stream hands its bytes over in pieces of a size the
// input chooses, so that the search for the end runs across reads.
#include <sys/types.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "cli/ToolStreams.h"
#include "platform/InputText.h"

namespace {

struct Pieces {
  std::string_view bytes;
  std::size_t at = 0;
  std::size_t piece = 0;  // the most one read hands over
};

ssize_t ReadPiece(void* cookie, char* buffer, std::size_t size) {
  auto& pieces = *static_cast<Pieces*>(cookie);
  const std::size_t count = std::min({size, pieces.piece, pieces.bytes.size() - pieces.at});
  std::memcpy(buffer, pieces.bytes.data() + pieces.at, count);
  pieces.at += count;
  return static_cast<ssize_t>(count);
}

bool StartsWithMark(std::string_view bytes) {
  return bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF";
}

// Whether the text ends at a NUL character rather than a NUL byte: after a mark, or when the
// first character has one NUL byte of two (UTF-16 without a mark).
bool EndsAtNulCharacter(std::string_view bytes) {
  if (bytes.size() < 2) return false;
  return StartsWithMark(bytes) || ((bytes[0] == '\0') != (bytes[1] == '\0'));
}

// UTF-16 without a mark as the reader takes it: an even count of bytes, some NUL, every other
// one NUL in one of the two orders only.
bool UnmarkedUtf16(std::string_view bytes) {
  if (bytes.size() < 2 || bytes.size() % 2 != 0) return false;
  bool evenNul = true, oddNul = true;
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    evenNul = evenNul && bytes[i] == '\0';
    oddNul = oddNul && bytes[i + 1] == '\0';
  }
  return evenNul != oddNul;
}

// The text a stream of these bytes holds.
std::string_view ModelText(std::string_view bytes) {
  if (!EndsAtNulCharacter(bytes)) return bytes.substr(0, bytes.find('\0'));
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    if (bytes[i] == '\0' && bytes[i + 1] == '\0') return bytes.substr(0, i);
  }
  return bytes;
}

// UTF-8 as the standard's table of well-formed sequences has it.
bool ModelUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = [&](std::size_t k) {
      return static_cast<unsigned>(static_cast<unsigned char>(bytes[k]));
    };
    const unsigned first = b(i);
    std::size_t length = 1;
    unsigned low = 0x80, high = 0xBF;  // the second byte's range
    if (first < 0x80) {
      ++i;
      continue;
    } else if (first >= 0xC2 && first <= 0xDF) {
      length = 2;
    } else if (first >= 0xE0 && first <= 0xEF) {
      length = 3;
      if (first == 0xE0) low = 0xA0;
      if (first == 0xED) high = 0x9F;
    } else if (first >= 0xF0 && first <= 0xF4) {
      length = 4;
      if (first == 0xF0) low = 0x90;
      if (first == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (i + length > bytes.size() || b(i + 1) < low || b(i + 1) > high) return false;
    for (std::size_t k = 2; k < length; ++k) {
      if (b(i + k) < 0x80 || b(i + k) > 0xBF) return false;
    }
    i += length;
  }
  return true;
}

bool Ascii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

// The first byte chooses the limit (a share of the stream's size, or the tool's own), the
// second the size of the stream's pieces and whether the size is known ahead; the rest is the
// stream.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string stream(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::size_t limit = data[0] == 0xFF ? kInputLimit : stream.size() * data[0] / 128;
  Pieces pieces{stream, 0, (data[1] & 0x3F) == 0 ? stream.size() + 1 : data[1] & 0x3F};
  const std::size_t expected = (data[1] & 0x40) != 0 ? stream.size() : 0;

  cookie_io_functions_t functions{};
  functions.read = ReadPiece;
  std::FILE* file = fopencookie(&pieces, "rb", functions);
  Check(file != nullptr);
  InputBytes bytes;
  const ReadOutcome outcome = ReadText(file, bytes, limit, expected);
  std::fclose(file);

  const std::string_view text = ModelText(stream);
  Check(IsValidUtf8(text) == ModelUtf8(text));
  if (text.size() > limit) {
    Check(outcome == ReadOutcome::kTooLong);
    return 0;
  }
  Check(outcome == ReadOutcome::kRead);
  Check(bytes.View() == text);

  const InputText input = ReadInputText(std::move(bytes));
  const std::string_view held = input.ClipboardText();
  const std::string output = WriteOutputText(input, held);
  switch (input.form) {
    case TextForm::kBytes:
      // Bytes that are no UTF-8 text (or plain ASCII) pass through both ways untouched.
      Check(!StartsWithMark(text) && !UnmarkedUtf16(text) && (Ascii(text) || !ModelUtf8(text)));
      Check(held == text && output == text);
      break;
    case TextForm::kUtf8:
      Check(!StartsWithMark(text) && !UnmarkedUtf16(text) && !Ascii(text) && ModelUtf8(text));
      Check(ModelUtf8(output));
      if (Ascii(text.substr(input.byteOrderMark ? 3 : 0))) Check(output == text);
      break;
    case TextForm::kUtf16Le:
    case TextForm::kUtf16Be: {
      // With a mark, the mark names the order; without one, the NUL bytes do, and none is
      // written back.
      const std::size_t mark = input.byteOrderMark ? 2 : 0;
      const std::size_t high = input.form == TextForm::kUtf16Le ? 1 : 0;
      if (input.byteOrderMark) {
        Check(text.substr(0, 2) == (high == 1 ? "\xFF\xFE" : "\xFE\xFF"));
        Check(output.substr(0, 2) == text.substr(0, 2));
      } else {
        Check(!StartsWithMark(text) && UnmarkedUtf16(text) && text[high] == '\0');
        Check(!StartsWithMark(output));
      }
      Check(output.size() % 2 == 0);
      // A text of characters below 0x80 comes back as it was.
      bool ascii = text.size() % 2 == 0;
      for (std::size_t i = mark; ascii && i + 1 < text.size(); i += 2) {
        ascii = text[i + high] == '\0' && static_cast<unsigned char>(text[i + 1 - high]) < 0x80;
      }
      if (ascii) Check(!input.malformed && output == text);
      if (text.size() % 2 != 0) Check(input.malformed);
      break;
    }
  }
  return 0;
}
