/*
 * Keeps two tick boxes exclusive and a third dependent, comparing addresses.
 */
#include "Unit1/MethodChoice.h"

#include "platform/Controls.h"

void ChooseMethod(const MethodBoxes& boxes, const TCheckBox& chosen) {
  if (chosen.Checked && &chosen == &boxes.pivoting) boxes.exact.Checked = false;
  if (chosen.Checked && &chosen == &boxes.exact) boxes.pivoting.Checked = false;
  // Must come last: ticking pivoting may just have cleared exact.
  boxes.fractions.Enabled = boxes.exact.Checked;
}
