// The tool's input as read: one block of memory that grows by doubling, so that a big file is
// read straight into it and then handed to the clipboard as it is. A block of megabytes uses
// large pages (platform/LargeMemory.h): touching a few thousand small pages first would cost
// more than reading them.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

#include "platform/LargeMemory.h"

class InputBytes {
 public:
  InputBytes() = default;
  InputBytes(InputBytes&& other) noexcept
      : block_(std::move(other.block_)), size_(std::exchange(other.size_, 0)) {}
  InputBytes& operator=(InputBytes&& other) noexcept {
    block_ = std::move(other.block_);
    size_ = std::exchange(other.size_, 0);
    return *this;
  }

  std::string_view View() const { return {static_cast<const char*>(block_.data()), size_}; }
  std::size_t Size() const { return size_; }
  std::size_t Capacity() const { return block_.size(); }
  // Room for capacity bytes, keeping those held; throws std::bad_alloc when there is no memory.
  void Reserve(std::size_t capacity);
  // Where the next bytes go, Capacity() - Size() of them, and how many went there.
  char* End() { return static_cast<char*>(block_.data()) + size_; }
  void Added(std::size_t count) { size_ += count; }
  // The bytes after those held, the block doubling when it has no room for them.
  void Append(std::string_view bytes);
  // Keeps the first size bytes (at most Size()).
  void Truncate(std::size_t size) { size_ = size < size_ ? size : size_; }
  void Clear() { size_ = 0; }

 private:
  platform::ZeroedBlock block_;
  std::size_t size_ = 0;
};
