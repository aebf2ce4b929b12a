// Exact-size heap copies of test texts: a read past the range is a heap overflow under
// AddressSanitizer, where a string literal or a std::string would let it pass.
#pragma once

#include <memory>
#include <string_view>

inline std::unique_ptr<char[]> HeapCopy(std::string_view text) {
  auto copy = std::make_unique<char[]>(text.size());
  text.copy(copy.get(), text.size());
  return copy;
}
