#include "platform/LargeMemory.h"

#ifndef _WIN32
#include <sys/mman.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

namespace platform {

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;
// Below this a block is not worth a mapping of its own.
constexpr std::size_t kMapFrom = kLargePage;

}  // namespace

ZeroedBlock::ZeroedBlock(std::size_t bytes) : size_(bytes) {
  if (bytes == 0) return;
#ifndef _WIN32
  // (On Windows the heap maps a block this large on its own, zeroed, and large pages need a
  // privilege that a user's program does not have.)
  if (bytes >= kMapFrom) {
    // One large page more than asked, so that the block can start on a large-page boundary.
    const std::size_t length = (bytes + 2 * kLargePage - 1) / kLargePage * kLargePage;
    void* mapping =
        mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping != MAP_FAILED) {
      const auto start = reinterpret_cast<std::uintptr_t>(mapping);
      const std::uintptr_t aligned = (start + kLargePage - 1) / kLargePage * kLargePage;
      data_ = reinterpret_cast<void*>(aligned);
      // Only advice: without large pages the block works the same.
      madvise(data_, length - (aligned - start), MADV_HUGEPAGE);
      mapping_ = mapping;
      mappingSize_ = length;
      return;
    }
  }
#endif
  data_ = std::calloc(bytes, 1);
  if (data_ == nullptr) throw std::bad_alloc();
}

ZeroedBlock::~ZeroedBlock() {
  Release();
}

ZeroedBlock::ZeroedBlock(ZeroedBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapping_(std::exchange(other.mapping_, nullptr)),
      mappingSize_(std::exchange(other.mappingSize_, 0)) {}

ZeroedBlock& ZeroedBlock::operator=(ZeroedBlock&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapping_ = std::exchange(other.mapping_, nullptr);
    mappingSize_ = std::exchange(other.mappingSize_, 0);
  }
  return *this;
}

void ZeroedBlock::Release() noexcept {
#ifndef _WIN32
  if (mapping_ != nullptr) {
    munmap(mapping_, mappingSize_);
  } else {
    std::free(data_);
  }
#else
  std::free(data_);
#endif
  data_ = nullptr;
  mapping_ = nullptr;
  size_ = mappingSize_ = 0;
}

}  // namespace platform
