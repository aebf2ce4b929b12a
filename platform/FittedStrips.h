// No word-wrapped text is cut, once for every window backend: a label with WordWrap in a strip
// along the top or bottom of the form (the form's child aligned alTop or alBottom that holds
// it) makes that strip as high as its text needs at the label's width, its designed height at
// least, and the form's minimum height grows or shrinks with it. Heights are in designed
// units; a backend measures the text.
#pragma once

#include <functional>
#include <vector>

#include "platform/Controls.h"

namespace platform {

struct FittedStrip {
  TLabel* label;
  TControl* strip;  // the form's child that holds the label
  int extra = 0;    // the strip's height beyond the designed one
};

// The strip of label in form, when it is one that fits its text; null otherwise.
TControl* StripToFit(const TForm& form, TLabel& label);

// Each strip made as high as needed(label) asks; returns how much higher the strips became in
// all (negative when lower), by which form.MinHeight changed too.
int FitStrips(TForm& form, std::vector<FittedStrip>& strips,
              const std::function<int(const FittedStrip&)>& needed);

}  // namespace platform
