// The worksheet's matrix: loaded from the grid's extent when a solve starts, released when it
// ends.
#pragma once

#include "platform/StringGrid.h"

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
