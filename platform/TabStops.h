// The order in which Tab visits a form's controls, once for every window backend: each parent's
// children by their TabOrder (a stable sort, so equal orders keep the tree's), depth first. The
// stops are the controls that take the keyboard: enabled buttons, check boxes and grids. And where
// the keyboard goes when the window is active again, after a box or another window.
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
// The control that gets the keyboard when the window becomes active: the stop that had it when
// the window was left, else the first grid, else the first stop; null when root has none.
TControl* FocusOnActivation(const TControl& root, const TControl* hadIt);

}  // namespace platform
