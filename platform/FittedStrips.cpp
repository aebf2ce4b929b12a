#include "platform/FittedStrips.h"

#include <algorithm>

namespace platform {

TControl* StripToFit(const TForm& form, TLabel& label) {
  TControl* strip = &label;
  while (strip->Parent() != nullptr && strip->Parent() != &form) strip = strip->Parent();
  if (!label.WordWrap || strip->Parent() != &form ||
      (strip->Align != TAlign::alTop && strip->Align != TAlign::alBottom)) {
    return nullptr;
  }
  return strip;
}

int FitStrips(TForm& form, std::vector<FittedStrip>& strips,
              const std::function<int(const FittedStrip&)>& needed) {
  int grown = 0;
  for (FittedStrip& fitted : strips) {
    const int designed = fitted.label->Height - fitted.extra;
    const int extra = std::max(0, needed(fitted) - designed);
    if (extra == fitted.extra) continue;
    fitted.strip->Height += extra - fitted.extra;
    grown += extra - fitted.extra;
    fitted.extra = extra;
  }
  form.MinHeight += grown;
  return grown;
}

}  // namespace platform
