/*
 * Keeps the designed position if one work area holds the whole window, else centres it on the
 * first.
 */
#include "platform/WindowPlacement.h"

#include <algorithm>

namespace platform {

namespace {

bool Contains(const TRect& area, const TRect& rect) {
  // Touching edges count as inside: left 624 with width 400 fits a 1024-wide area.
  return rect.left >= area.left && rect.top >= area.top &&
         rect.left + rect.width <= area.left + area.width &&
         rect.top + rect.height <= area.top + area.height;
}

}  // namespace

WindowPosition PlaceWindow(const TRect& designed, const std::vector<TRect>& workAreas) {
  const bool fits = std::any_of(workAreas.begin(), workAreas.end(),
                                [&](const TRect& area) { return Contains(area, designed); });
  // Without work areas the designed position stands, and front() below needs one.
  if (fits || workAreas.empty()) return {designed.left, designed.top};
  const TRect& area = workAreas.front();
  // Width 2000 on 1024 gives -488, which max raises to area.left.
  return {std::max(area.left, area.left + (area.width - designed.width) / 2),
          std::max(area.top, area.top + (area.height - designed.height) / 2)};
}

}  // namespace platform
