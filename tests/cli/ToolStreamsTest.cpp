// The tool's input as read from a stream: whole, up to its first NUL (a NUL character after a
// UTF-16 mark), or refused once it is longer than the limit, whether its size is known or the
// block has to grow.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cli/ToolStreams.h"

namespace {

using namespace std::string_literals;

// A stream holding bytes, read from its start.
std::FILE* StreamOf(const std::string& bytes) {
  std::FILE* stream = std::tmpfile();
  if (stream == nullptr) return nullptr;
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
  std::rewind(stream);
  return stream;
}

TEST(ToolStreams, TextEndsAtItsFirstNulOrTheLimit) {
  const std::string big(200000, '7');
  std::string utf16 = "\xFF\xFE"s;
  for (int i = 0; i < 70000; ++i) utf16 += i == 40000 ? "\0\0"s : "1\0"s;
  const struct {
    const char* name;
    std::string bytes;
    std::size_t limit;
    ReadOutcome outcome;
    std::size_t size;  // of the text read, when read
  } cases[] = {
      {"empty", "", 1000, ReadOutcome::kRead, 0},
      {"larger than a block", big, kInputLimit, ReadOutcome::kRead, big.size()},
      {"a NUL far into it", big + "\0 1 2"s + big, kInputLimit, ReadOutcome::kRead, big.size()},
      {"the limit itself", std::string(1000, '1'), 1000, ReadOutcome::kRead, 1000},
      {"one byte beyond the limit", std::string(1001, '1'), 1000, ReadOutcome::kTooLong, 0},
      {"a NUL at the limit", std::string(1000, '1') + "\0 2"s, 1000, ReadOutcome::kRead, 1000},
      {"a NUL beyond the limit", std::string(1001, '1') + "\0"s, 1000, ReadOutcome::kTooLong, 0},
      {"UTF-16 ends at a NUL character", utf16, kInputLimit, ReadOutcome::kRead, 2 + 2 * 40000},
      {"UTF-16 NUL bytes of two characters",
       "\xFF\xFE"
       "1\0\0"
       "2"s,
       1000, ReadOutcome::kRead, 6},
      {"UTF-16 up to the limit, then a NUL character",
       "\xFF\xFE"
       "1\0"
       "2\0\0\0"
       "3\0"s,
       6, ReadOutcome::kRead, 6},
      {"UTF-16 one character beyond the limit",
       "\xFF\xFE"
       "1\0"
       "2\0"
       "3\0\0\0"s,
       6, ReadOutcome::kTooLong, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Read with the size unknown, as from a pipe, and known, as from a file.
    for (const std::size_t expected : {std::size_t{0}, c.bytes.size()}) {
      std::FILE* stream = StreamOf(c.bytes);
      ASSERT_NE(stream, nullptr);
      InputBytes bytes;
      EXPECT_EQ(ReadText(stream, bytes, c.limit, expected), c.outcome) << expected;
      std::fclose(stream);
      if (c.outcome == ReadOutcome::kRead) {
        EXPECT_TRUE(bytes.View() == std::string_view(c.bytes).substr(0, c.size)) << expected;
      }
    }
  }
}

}  // namespace
