// The exact method in a build without its libraries: it says so and does nothing.
#include "Tochno/ExactReduction.h"

bool ExactMethodAvailable() {
  return false;
}

ExactOutcome ReduceExactly(const ExactInput&, const ExactProgress&, const ExactParallel&) {
  ExactOutcome out;
  out.status = ExactStatus::kUnavailable;
  return out;
}
