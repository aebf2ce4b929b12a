#include "platform/NumberElision.h"

namespace platform {

KeptParts ShortenNumber(const NumberParts& parts, std::size_t size,
                        const std::function<bool(KeptParts)>& fits) {
  const KeptParts none{0, size};
  if (!parts.number || parts.point >= parts.exponent) return none;
  const std::size_t tail = parts.exponent;
  // The decimal character at least; fewer than all of the digits.
  std::size_t low = parts.point + 1;
  std::size_t high = tail;  // the first head that does not fit, or that cuts nothing
  if (low >= high || !fits({low, tail})) return none;
  while (high - low > 1) {
    const std::size_t middle = low + (high - low) / 2;
    (fits({middle, tail}) ? low : high) = middle;
  }
  return {low, tail};
}

}  // namespace platform
