// The used extent of the worksheet as rows of doubles, with the index row after the equations.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/LargeMemory.h"
#include "platform/StringGrid.h"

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

class WorkerPool;

// Allocates WorksheetState.matrix (which must be null) and parses every cell of the extent
// straight into it, the rows shared among the pool's threads: one parse per cell, which both
// checks and loads it; the index row holds the variables the header shows (HeaderOrder). When a
// cell fails, the matrix is released again, and the first bad cell in row order shows its one
// message, its place on a second line (or raises its overflow so), and is shown; false.
bool LoadCheckedMatrix(const TStringGrid& grid, WorkerPool& pool);
// Frees WorksheetState.matrix, if any.
void ReleaseMatrix();

// Releases the matrix when a solve ends, on every way out.
class MatrixRelease {
 public:
  MatrixRelease() = default;
  ~MatrixRelease() { ReleaseMatrix(); }
  MatrixRelease(const MatrixRelease&) = delete;
  MatrixRelease& operator=(const MatrixRelease&) = delete;
};
