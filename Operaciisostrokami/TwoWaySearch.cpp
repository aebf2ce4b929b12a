#include "Operaciisostrokami/TwoWaySearch.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

using Index = std::ptrdiff_t;

// Critical factorization of a pattern: it splits into a left part [0, split) and a right part
// whose period seen from the split is period; the search compares the right part first.
struct Factorization {
  Index split = 0;
  Index period = 1;
};

// The start of the maximal suffix of x (by the byte order, or by the reversed order) and the
// period of that suffix.
Factorization MaximalSuffix(const unsigned char* x, Index m, bool reversed) {
  Index maxSuffix = -1;
  Index j = 0, k = 1, p = 1;
  while (j + k < m) {
    const unsigned char a = x[j + k];
    const unsigned char b = x[maxSuffix + k];
    if (reversed ? b < a : a < b) {
      j += k;
      k = 1;
      p = j - maxSuffix;
    } else if (a == b) {
      if (k != p) {
        ++k;
      } else {
        j += p;
        k = 1;
      }
    } else {
      maxSuffix = j++;
      k = p = 1;
    }
  }
  return {maxSuffix + 1, p};
}

Factorization Factorize(const unsigned char* x, Index m) {
  const Factorization forward = MaximalSuffix(x, m, false);
  const Factorization backward = MaximalSuffix(x, m, true);
  return backward.split < forward.split ? forward : backward;
}

// The pattern repeats its period: a mismatch in the left part shifts by the period only, and
// the memory skips the part of the right half that is known to match.
Index FindPeriodic(const unsigned char* x, Index m, Factorization f, const unsigned char* y,
                   Index n) {
  Index memory = 0;
  for (Index j = 0; j <= n - m;) {
    Index i = std::max(f.split, memory);
    while (i < m && x[i] == y[i + j]) ++i;
    if (i < m) {
      j += i - f.split + 1;
      memory = 0;
      continue;
    }
    i = f.split - 1;
    while (memory < i + 1 && x[i] == y[i + j]) --i;
    if (i + 1 < memory + 1) return j;
    j += f.period;
    memory = m - f.period;
  }
  return -1;
}

// The two parts differ: every mismatch allows the longest shift.
Index FindAperiodic(const unsigned char* x, Index m, Factorization f, const unsigned char* y,
                    Index n) {
  const Index shift = std::max(f.split, m - f.split) + 1;
  for (Index j = 0; j <= n - m;) {
    Index i = f.split;
    while (i < m && x[i] == y[i + j]) ++i;
    if (i < m) {
      j += i - f.split + 1;
      continue;
    }
    i = f.split - 1;
    while (i >= 0 && x[i] == y[i + j]) --i;
    if (i < 0) return j;
    j += shift;
  }
  return -1;
}

}  // namespace

const char* FindTwoWay(const char* text, const char* pattern, std::uint32_t n,
                       std::uint32_t patternSize) {
  const auto* x = reinterpret_cast<const unsigned char*>(pattern);
  const auto* y = reinterpret_cast<const unsigned char*>(text);
  const auto m = static_cast<Index>(patternSize);
  const Factorization f = Factorize(x, m);
  const bool periodic = std::memcmp(x, x + f.period, static_cast<std::size_t>(f.split)) == 0;
  const Index hit = periodic ? FindPeriodic(x, m, f, y, n) : FindAperiodic(x, m, f, y, n);
  return hit < 0 ? nullptr : text + hit;
}
