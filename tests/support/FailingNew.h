// An operator new that counts allocations and fails the one numbered failAt on request, for the
// out-of-memory tests. It replaces the program's operator new: include it in one source file of
// a test program only.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Allocations counted since the start; the one numbered failAt (when not negative) fails.
std::atomic<long> allocations{0};
std::atomic<long> failAt{-1};
std::atomic<bool> failed{false};

void* Allocate(std::size_t size) {
  const long number = allocations.fetch_add(1, std::memory_order_relaxed);
  if (number == failAt.load(std::memory_order_relaxed)) {
    failed.store(true);
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return operator new(size, std::nothrow);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
