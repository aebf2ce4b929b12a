// A file's text as the clipboard would hold it, read whole and within a limit, for the
// terminal tool and for the window that opens a file alike.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "platform/InputBytes.h"

// More text than any worksheet needs: 512 rows of 513 numbers of the longest form with a
// separator of 60 bytes after each are 17 MiB.
inline constexpr std::size_t kInputLimit = std::size_t{64} << 20;

enum class ReadOutcome {
  kRead,
  kUnreadable,  // it cannot be opened, is a directory, or a read failed (a closed stream too)
  kTooLong,     // more than limit bytes before the end of its text
};

// The text of a stream as the clipboard would hold it: up to its first NUL byte (after a
// UTF-16 byte-order mark, its first NUL character) or its end, whichever comes first. Reading
// stops there, and once more than limit bytes have come, so an endless stream ends too.
// expected: the size the stream is known to have, 0 when unknown.
ReadOutcome ReadText(std::FILE* stream, InputBytes& bytes, std::size_t limit = kInputLimit,
                     std::size_t expected = 0);
// The same for the file at path (as platform::ProgramArguments gives it), "-" being standard
// input.
ReadOutcome ReadFileText(const std::string& path, InputBytes& bytes,
                         std::size_t limit = kInputLimit);
