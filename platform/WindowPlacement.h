// Where a window opens, once for every window backend: at its designed position when the whole
// window, frame included, fits on the work area of one screen there, else centred on the
// primary screen's work area, its top left corner kept on it when it is larger.
//
//   designed {100, 50, 400, 300}, screens {{0, 0, 1024, 768}}         -> (100, 50)
//   designed {900, 50, 400, 300}, screens {{0, 0, 1024, 768}}         -> (312, 234)
//   designed {1100, 0, 400, 300}, screens {{0, 0, 1024, 768}, {1024, 0, 1280, 1024}} -> (1100, 0)
//   designed {0, 0, 2000, 900}, screens {{0, 40, 1024, 728}}          -> (0, 40)
#pragma once

#include <vector>

#include "platform/Controls.h"

namespace platform {

struct WindowPosition {
  int left = 0;
  int top = 0;
  bool operator==(const WindowPosition&) const = default;
};

// The work areas with the primary screen's first; designed is the whole window's rectangle.
WindowPosition PlaceWindow(const TRect& designed, const std::vector<TRect>& workAreas);

}  // namespace platform
