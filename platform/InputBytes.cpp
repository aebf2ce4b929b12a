#include "platform/InputBytes.h"

#include <algorithm>
#include <cstring>
#include <utility>

void InputBytes::Reserve(std::size_t capacity) {
  if (capacity <= Capacity()) return;
  platform::ZeroedBlock grown(capacity);
  if (size_ != 0) std::memcpy(grown.data(), block_.data(), size_);
  block_ = std::move(grown);
}

void InputBytes::Append(std::string_view bytes) {
  if (bytes.size() > Capacity() - size_) Reserve(std::max(2 * Capacity(), size_ + bytes.size()));
  if (!bytes.empty()) std::memcpy(End(), bytes.data(), bytes.size());
  size_ += bytes.size();
}
