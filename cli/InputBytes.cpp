/*
 * Grows a byte buffer while keeping its first size_ bytes; a smaller request changes nothing.
 */
#include "cli/InputBytes.h"

#include <cstring>
#include <utility>

void InputBytes::Reserve(std::size_t capacity) {
  if (capacity <= Capacity()) return;
  platform::ZeroedBlock grown(capacity);
  if (size_ != 0) std::memcpy(grown.data(), block_.data(), size_);
  block_ = std::move(grown);
}
