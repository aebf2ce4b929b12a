/*
 * Compares two counted ranges byte by byte; a NUL ends nothing.
 */
#include "Operaciispamyatyu/Operaciispamyatyu.h"

bool EqualBytes(const char* a, const char* b, std::uint32_t n) {
  for (std::uint32_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}
