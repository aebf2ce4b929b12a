#include "Preobrazovaniechisel/FormatFixed.h"

// TODO(number-text): replace these placeholders.
std::int32_t DecimalExponent(double) { return 0; }

std::uint32_t FormatFixed(char* buffer, std::uint32_t size, double, std::int32_t, std::int32_t) {
  if (buffer != nullptr && size > 0) buffer[0] = '\0';
  return 0;
}
