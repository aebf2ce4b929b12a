#include "Preobrazovaniechisel/NumberSyntax.h"

// TODO(number-syntax): replace these placeholders.
bool IsNumberText(const char*, std::uint32_t) { return false; }

const char* FindNumberToken(std::uint32_t& length, const char*, std::uint32_t) {
  length = 0;
  return nullptr;
}
