#include "platform/Colours.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

double Linear(unsigned char channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

unsigned char Mix(unsigned char from, unsigned char to, int step, int steps) {
  return static_cast<unsigned char>(std::lround(from + (to - from) * step / double(steps)));
}

}  // namespace

double RelativeLuminance(Rgb colour) {
  return 0.2126 * Linear(colour.r) + 0.7152 * Linear(colour.g) + 0.0722 * Linear(colour.b);
}

double ContrastRatio(Rgb a, Rgb b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb GridLineColour(Rgb shadow, Rgb background, Rgb text) {
  constexpr int kSteps = 64;
  for (int step = 0; step < kSteps; ++step) {
    const Rgb mixed{Mix(shadow.r, text.r, step, kSteps), Mix(shadow.g, text.g, step, kSteps),
                    Mix(shadow.b, text.b, step, kSteps)};
    if (ContrastRatio(mixed, background) >= kLineContrast) return mixed;
  }
  return text;
}

}  // namespace platform
