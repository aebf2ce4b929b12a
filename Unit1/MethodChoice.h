// The method is one choice of three: the default (neither box ticked), pivoting or exact. The
// fractions are a view of the exact method's answer and are offered only with it.
#pragma once

class TCheckBox;

struct MethodBoxes {
  TCheckBox& pivoting;
  TCheckBox& exact;
  TCheckBox& fractions;
};

// After the user changed chosen, one of boxes: the other method is unticked when chosen is
// ticked, and the fractions' box is enabled while the exact one is ticked. A disabled fractions'
// box keeps its tick for when the exact method comes back.
void ChooseMethod(const MethodBoxes& boxes, const TCheckBox& chosen);
