/*
 * Flattens a control tree into a list of keyboard stops and answers focus questions from it. Each
 * query walks the tree afresh, so a change to Enabled, TabOrder or the children counts from the
 * next call. Nothing is kept between calls.
 */
#include "platform/TabStops.h"

#include <algorithm>

#include "platform/Controls.h"
#include "platform/StringGrid.h"

namespace platform {

namespace {

// A parent comes before its descendants, and one that is no stop is still searched; root itself is
// never added.
void Collect(const TControl& control, std::vector<TControl*>& stops) {
  for (TControl* child : ChildrenInTabOrder(control)) {
    if (IsTabStop(*child)) stops.push_back(child);
    Collect(*child, stops);
  }
}

}  // namespace

std::vector<TControl*> ChildrenInTabOrder(const TControl& control) {
  std::vector<TControl*> children = control.Children();
  // Sorts a copy, so the tree keeps its own order.
  std::stable_sort(children.begin(), children.end(),
                   [](const TControl* a, const TControl* b) { return a->TabOrder < b->TabOrder; });
  return children;
}

bool IsTabStop(const TControl& control) {
  // A disabled button or check box takes no focus.
  if (const auto* button = dynamic_cast<const TButton*>(&control)) return button->Enabled;
  if (const auto* checkBox = dynamic_cast<const TCheckBox*>(&control)) return checkBox->Enabled;
  return dynamic_cast<const TStringGrid*>(&control) != nullptr;
}

std::vector<TControl*> TabStops(const TControl& root) {
  std::vector<TControl*> stops;
  Collect(root, stops);
  return stops;
}

TControl* NextTabStop(const TControl& root, const TControl* from, bool backward) {
  const std::vector<TControl*> stops = TabStops(root);
  if (stops.empty()) return nullptr;
  const auto at = std::find(stops.begin(), stops.end(), from);
  const auto count = static_cast<std::ptrdiff_t>(stops.size());
  // A from that has been disabled since also lands here.
  if (at == stops.end()) return backward ? stops.back() : stops.front();
  const std::ptrdiff_t index = at - stops.begin();
  // Adding count - 1 steps back without a negative remainder: of 3 stops, index 0 goes to (0 + 2)
  // % 3 = 2.
  return stops[static_cast<std::size_t>((index + (backward ? count - 1 : 1)) % count)];
}

TControl* FocusOnActivation(const TControl& root, const TControl* hadIt) {
  const std::vector<TControl*> stops = TabStops(root);
  // hadIt is only compared by address; null or a control no longer a stop falls through.
  if (std::find(stops.begin(), stops.end(), hadIt) != stops.end()) {
    return const_cast<TControl*>(hadIt);
  }
  for (TControl* stop : stops) {
    if (dynamic_cast<TStringGrid*>(stop) != nullptr) return stop;
  }
  return stops.empty() ? nullptr : stops.front();
}

}  // namespace platform
