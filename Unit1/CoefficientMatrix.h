// The used extent of the worksheet as rows of doubles, with the index row after the equations.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/LargeMemory.h"

struct CoefficientMatrix {
  std::uint32_t allocatedRows = 0;  // the equations at load time (usedRows then)
  // allocatedRows + 1 row arrays of usedCols doubles each; the last, after the equations, is
  // the index row, whose entry j is the 0-based variable index of column j.
  std::vector<double*> rowArrays;
  // The row arrays, one block: a full system's is megabytes, which large pages make cheaper
  // to touch for the first time.
  platform::ZeroedBlock storage;
  double* Entries() const { return static_cast<double*>(storage.data()); }
};
