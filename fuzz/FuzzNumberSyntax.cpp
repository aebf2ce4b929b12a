// IsNumberText and FindNumberToken on exact-size buffers: every token lies inside the range and
// is a number text as a whole.
#include <cstdlib>

#include "Preobrazovaniechisel/NumberSyntax.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Platform();
  const auto text = fuzz::ExactCopy(data, size);
  const auto n = static_cast<std::uint32_t>(size);
  IsNumberText(text.get(), n);
  const char* position = text.get();
  std::uint32_t remaining = n;
  while (remaining > 0) {
    std::uint32_t length = 12345;
    const char* token = FindNumberToken(length, position, remaining);
    if (token == nullptr) {
      if (length != 0) std::abort();
      break;
    }
    if (token < position || length == 0 || token + length > position + remaining) std::abort();
    if (!IsNumberText(token, length)) std::abort();
    remaining -= static_cast<std::uint32_t>(token + length - position);
    position = token + length;
  }
  return 0;
}
