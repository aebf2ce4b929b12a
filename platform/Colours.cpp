#include "platform/Colours.h"

#include <algorithm>
#include <cmath>

#include "platform/StringGrid.h"

namespace platform {

namespace {

double Linear(unsigned char channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

unsigned char Mix(unsigned char from, unsigned char to, int step, int steps) {
  return static_cast<unsigned char>(std::lround(from + (to - from) * step / double(steps)));
}

Rgb Mixed(Rgb from, Rgb to, int step, int steps) {
  return {Mix(from.r, to.r, step, steps), Mix(from.g, to.g, step, steps),
          Mix(from.b, to.b, step, steps)};
}

Rgb HueOf(CellMarkKind kind) {
  switch (kind) {
    case CellMarkKind::Free:
      return {0x40, 0x78, 0xD8};
    case CellMarkKind::Contradiction:
      return {0xD8, 0x40, 0x48};
    case CellMarkKind::Outside:
      return {0x80, 0x80, 0x80};
    case CellMarkKind::Residue:
      break;
  }
  return {0xE8, 0xB0, 0x10};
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
    const Rgb mixed = Mixed(shadow, text, step, kSteps);
    if (ContrastRatio(mixed, background) >= kLineContrast) return mixed;
  }
  return text;
}

Rgb MarkTint(CellMarkKind kind, Rgb background, Rgb text) {
  // At most a quarter of the hue: a tint, not a colour of its own, so the text colour that
  // suits the plain cells suits the tinted ones.
  constexpr int kSteps = 100;
  constexpr int kMost = 25;
  const Rgb hue = HueOf(kind);
  Rgb readable = background;
  for (int step = kMost; step > 0; --step) {
    const Rgb tint = Mixed(background, hue, step, kSteps);
    if (ContrastRatio(text, tint) < kTextContrast) continue;
    if (ContrastRatio(tint, background) >= kTintContrast) return tint;
    readable = tint;
    break;
  }
  // The hue darkens or lightens the background the wrong way for this text: move away from the
  // text instead, as far as needed to stand out.
  const Rgb away =
      RelativeLuminance(text) > RelativeLuminance(background) ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
  for (int step = 1; step <= kSteps; ++step) {
    const Rgb tint = Mixed(readable, away, step, kSteps);
    if (ContrastRatio(tint, background) >= kTintContrast) return tint;
  }
  return readable;
}

}  // namespace platform
