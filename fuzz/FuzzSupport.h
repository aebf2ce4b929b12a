// Shared set-up of the fuzz targets: extended precision, in-memory backends, the number table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "Unit1/Startup.h"
#include "platform/FloatingPoint.h"
#include "platform/memory/MemoryBackends.h"

namespace fuzz {

inline platform::MemoryPlatform& Platform() {
  static platform::MemoryPlatform* platform = [] {
    SetExtendedPrecision();
    auto* installed = new platform::MemoryPlatform;
    StartUnits();
    return installed;
  }();
  return *platform;
}

// The input in a heap block of exactly its size, so that a read past the end is caught.
inline std::unique_ptr<char[]> ExactCopy(const std::uint8_t* data, std::size_t size) {
  auto copy = std::make_unique<char[]>(size == 0 ? 1 : size);
  if (size > 0) std::memcpy(copy.get(), data, size);
  return copy;
}

inline std::uint64_t Bits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace fuzz
