// Colours derived from the system's palette, once for every window backend, with contrasts
// as WCAG 2 measures them: (L1 + 0.05) / (L2 + 0.05) of the relative luminances.
//
//   ContrastRatio({0, 0, 0}, {255, 255, 255})            -> 21
//   ContrastRatio({160, 160, 160}, {255, 255, 255})      -> about 2.6
//   GridLineColour({128, 128, 128}, white, black)        -> {128, 128, 128}: 3.9 : 1 already
//   GridLineColour({160, 160, 160}, white, black)        -> a darker grey, 3 : 1 at least
//   GridLineColour({128, 128, 128}, black, white)        -> {128, 128, 128} on a dark scheme
//   MarkTint(CellMarkKind::Free, white, black)            -> a pale blue
//   MarkTint(CellMarkKind::Free, {32, 32, 32}, white)     -> a deep blue-grey
#pragma once

#include <cstdint>

enum class CellMarkKind : std::uint8_t;

namespace platform {

struct Rgb {
  unsigned char r = 0;
  unsigned char g = 0;
  unsigned char b = 0;
  bool operator==(const Rgb&) const = default;
};

double RelativeLuminance(Rgb colour);
double ContrastRatio(Rgb a, Rgb b);

// The lines between cells stand out from the cells by this much, as non-text parts must.
inline constexpr double kLineContrast = 3.0;

// The system's shadow colour for the lines between cells, where it stands out from the cells'
// background by kLineContrast; else the nearest mix of it with the text colour that does, or
// the text colour itself.
Rgb GridLineColour(Rgb shadow, Rgb background, Rgb text);

// Text on a tinted cell stays as readable as text must be; a tint stands out from a plain cell
// by at least this much.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kTintContrast = 1.1;

// The tint of a marked cell on the cells' background under their text colour: the mark's hue
// (blue for a free unknown, rose for a contradiction, amber for a rounding residue, grey for a
// cell the solve leaves out) mixed into
// the background, as much of it as keeps the text at kTextContrast, and at least kTintContrast
// from the background. Where no mix does both the text wins, and the tint is as near the
// background as it must be.
Rgb MarkTint(CellMarkKind kind, Rgb background, Rgb text);

}  // namespace platform
