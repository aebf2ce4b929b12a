#include "Preobrazovaniechisel/FormatScaled.h"

// TODO(number-text): replace these placeholders.
std::uint32_t FormatScaled(char* buffer, std::uint32_t size, double, std::int32_t, std::int32_t,
                           bool) {
  if (buffer != nullptr && size > 0) buffer[0] = '\0';
  return 0;
}

std::uint32_t TrimNumberText(char*, std::uint32_t length) { return length; }
