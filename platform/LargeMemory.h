// Zeroed memory for the few big buffers of a full-size command (the grid's cell table, the
// matrix, the input). Blocks of a few megabytes are mapped on their own and advised to use
// large pages: in a virtual machine the first touch of every small page costs microseconds,
// and a command touches thousands of them. Smaller blocks come from the heap.
#pragma once

#include <cstddef>

namespace platform {

class ZeroedBlock {
 public:
  ZeroedBlock() = default;
  // bytes zeroed bytes (none when 0); throws std::bad_alloc when there is no memory.
  explicit ZeroedBlock(std::size_t bytes);
  ~ZeroedBlock();
  ZeroedBlock(ZeroedBlock&& other) noexcept;
  ZeroedBlock& operator=(ZeroedBlock&& other) noexcept;
  ZeroedBlock(const ZeroedBlock&) = delete;
  ZeroedBlock& operator=(const ZeroedBlock&) = delete;

  void* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  void Release() noexcept;
  void* data_ = nullptr;
  std::size_t size_ = 0;
  void* mapping_ = nullptr;  // the whole mapping when the block is mapped, else null
  std::size_t mappingSize_ = 0;
};

}  // namespace platform
