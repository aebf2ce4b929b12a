// Either method, judged, and PresentResults on small matrices of any shape: no access outside the
// rows, and the header row stays a permutation of X1 to Xm.
#include <cstdlib>
#include <set>
#include <string>

#include "Unit1/CoefficientMatrix.h"
#include "Unit1/Solve.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "fuzz/FuzzSupport.h"

namespace {

TStringGrid& Grid() {
  static TStringGrid* grid = [] {
    auto* created = new TStringGrid(nullptr);
    created->SetRowCount(13);
    created->SetColCount(14);
    PrepareWorksheet(*created);
    return created;
  }();
  return *grid;
}

// Entries that make pivots vanish, cancel, and overflow.
constexpr const char* kEntries[] = {"0",     "1",   "-1",  "2",    "0,5", "3", "-7", "1e-300",
                                    "1e300", "0,1", "0,3", "1e-5", "4",   "0", "0",  "1"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Platform();
  if (size < 2) return 0;
  TStringGrid& grid = Grid();
  ClearWorksheet(grid);
  const int rows = 1 + data[0] % 12;
  const int cols = 1 + (data[0] / 12) % 13;
  const bool sort = (data[1] & 1) != 0;
  const SolveMethod method = (data[1] & 2) != 0 ? SolveMethod::kStable : SolveMethod::kPositional;
  std::size_t next = 2;
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      const std::uint8_t byte = next < size ? data[next++] : 0;
      grid.At(r, c) = kEntries[byte % 16];
    }
  }
  try {
    RunSolve(grid, {method, sort, true});
  } catch (const EOverflow&) {
  }
  if (WorksheetState.matrix != nullptr) std::abort();
  std::set<std::string> labels;
  for (int c = 1; c <= cols; ++c) labels.insert(grid.At(0, c));
  for (int c = 1; c <= cols; ++c) {
    if (labels.count("X" + std::to_string(c)) == 0) std::abort();
  }
  return 0;
}
