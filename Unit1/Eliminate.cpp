#include "Unit1/Eliminate.h"

// TODO(solver): replace this placeholder.
bool Eliminate(CoefficientMatrix&, std::uint32_t&, std::uint32_t) { return true; }
