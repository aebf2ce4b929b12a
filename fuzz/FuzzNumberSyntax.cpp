// IsNumberText and FindNumberToken on exact-size buffers: every token lies inside the range and
// is a number text as a whole; FindNumberTokens finds the same tokens, a few at a time.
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
  constexpr std::uint32_t kRoom = 3;
  NumberToken batch[kRoom];
  std::uint32_t batchCount = 0;
  std::uint32_t batchUsed = 0;
  std::uint32_t batchFrom = 0;  // where the batch's scan started
  std::uint32_t batchNext = 0;
  while (remaining > 0) {
    std::uint32_t length = 12345;
    const char* token = FindNumberToken(length, position, remaining);
    if (batchUsed == batchCount) {
      batchFrom = static_cast<std::uint32_t>(position - text.get());
      batchCount = FindNumberTokens(batch, kRoom, position, remaining, batchNext);
      batchUsed = 0;
      if (batchCount > kRoom || batchNext == 0 || batchNext > remaining) std::abort();
      if (batchCount < kRoom && batchNext != remaining) std::abort();
    }
    if (token == nullptr) {
      if (length != 0 || batchUsed != batchCount) std::abort();
      break;
    }
    if (token < position || length == 0 || token + length > position + remaining) std::abort();
    if (!IsNumberText(token, length)) std::abort();
    if (batchUsed == batchCount) std::abort();
    const NumberToken& same = batch[batchUsed++];
    if (text.get() + batchFrom + same.start != token || same.length != length) std::abort();
    remaining -= static_cast<std::uint32_t>(token + length - position);
    position = token + length;
  }
  return 0;
}
