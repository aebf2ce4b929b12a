#include "Operaciispamyatyu/Operaciispamyatyu.h"

#include <cstring>

bool EqualBytes(const char* a, const char* b, std::uint32_t n) {
  return n == 0 || std::memcmp(a, b, n) == 0;
}
