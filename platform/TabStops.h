// The order in which Tab visits a form's controls, once for every window backend: each parent's
// children by their TabOrder (a stable sort, so equal orders keep the tree's), depth first. The
// stops are the controls that take the keyboard: buttons, check boxes and grids.
#pragma once

#include <vector>

class TControl;

namespace platform {

std::vector<TControl*> ChildrenInTabOrder(const TControl& control);
bool IsTabStop(const TControl& control);
// Every stop under root, in the order Tab visits them.
std::vector<TControl*> TabStops(const TControl& root);
// The stop after from (before it with backward), round the end; the first stop (the last) when
// from is none; null when root has no stops.
TControl* NextTabStop(const TControl& root, const TControl* from, bool backward);

}  // namespace platform
