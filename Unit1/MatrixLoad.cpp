#include "Unit1/MatrixLoad.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <string_view>

#include "Unit1/BadCell.h"
#include "Unit1/CoefficientMatrix.h"
#include "Unit1/HeaderLabels.h"
#include "Unit1/ParseCellNumber.h"
#include "Unit1/WorksheetState.h"
#include "platform/FloatingPoint.h"
#include "platform/WorkerPool.h"

namespace {

// Cells below which the threads would take longer to start than to parse.
constexpr std::uint64_t kMinCellsPerPart = 2048;

// A matrix of rows equations and cols columns whose index row holds the variables the header
// shows (0, 1, 2, ... unless it shows a permutation); the equations' entries are left for the
// caller to write.
std::unique_ptr<CoefficientMatrix> NewMatrix(const TStringGrid& grid, std::uint32_t rows,
                                             std::uint32_t cols) {
  auto matrix = std::make_unique<CoefficientMatrix>();
  matrix->allocatedRows = rows;
  // One block for all rows; the entries are written below before anything reads them.
  matrix->storage = platform::ZeroedBlock(sizeof(double) * (std::size_t{rows} + 1) * cols);
  matrix->rowArrays.resize(static_cast<std::size_t>(rows) + 1);
  for (std::uint32_t i = 0; i <= rows; ++i) {
    matrix->rowArrays[i] = matrix->Entries() + static_cast<std::size_t>(i) * cols;
  }
  double* indexRow = matrix->rowArrays[rows];
  const auto order = HeaderOrder(grid, cols);
  for (std::uint32_t j = 0; j < cols; ++j) {
    indexRow[j] = static_cast<double>(order ? (*order)[j] : j);
  }
  return matrix;
}

// The first cell in row order whose silent parse fails or raises, as row * cols + col.
class FirstBadCell {
 public:
  static constexpr std::uint64_t kNone = UINT64_MAX;
  void Note(std::uint64_t cell) {
    std::uint64_t seen = first_.load(std::memory_order_relaxed);
    while (cell < seen && !first_.compare_exchange_weak(seen, cell, std::memory_order_relaxed)) {
    }
  }
  std::uint64_t Get() const { return first_.load(std::memory_order_relaxed); }

 private:
  std::atomic<std::uint64_t> first_{kNone};
};

// Parses grid row i + 1 into matrix row i without messages; notes the first cell that fails.
void ParseRow(const TStringGrid& grid, double* row, std::uint32_t i, std::uint32_t cols,
              FirstBadCell& bad) {
  const std::uint64_t rowStart = std::uint64_t{i} * cols;
  if (bad.Get() < rowStart) return;  // a bad cell before this row is reported anyway
  std::uint32_t j = 0;
  try {
    for (; j < cols; ++j) {
      const std::string_view text = grid.Text(static_cast<int>(i + 1), static_cast<int>(j + 1));
      if (ParseCellText(row[j], text) < 0) break;
    }
  } catch (const EMathError&) {
    // An overflow: raised again on the calling thread when this cell is the first bad one.
  }
  if (j < cols) bad.Note(rowStart + j);
}

}  // namespace

bool LoadCheckedMatrix(const TStringGrid& grid, WorkerPool& pool) {
  const std::uint32_t rows = WorksheetState.usedRows;
  const std::uint32_t cols = WorksheetState.usedCols;
  WorksheetState.matrix = NewMatrix(grid, rows, cols);
  CoefficientMatrix& loaded = *WorksheetState.matrix;
  FirstBadCell bad;
  ForEachRow(pool, PartsFor(pool, std::uint64_t{rows} * cols, kMinCellsPerPart), rows,
             [&](std::uint32_t i) { ParseRow(grid, loaded.rowArrays[i], i, cols, bad); });
  if (bad.Get() == FirstBadCell::kNone) return true;
  // Nothing allocated stays behind the message; the cell is parsed again to show it (or to
  // raise its overflow) here, on the thread of the command.
  ReleaseMatrix();
  const auto r = static_cast<std::uint32_t>(bad.Get() / cols);
  const auto c = static_cast<std::uint32_t>(bad.Get() % cols);
  ReportBadCellAt(grid, r + 1, c + 1);
  return false;
}

void ReleaseMatrix() {
  WorksheetState.matrix.reset();
}
