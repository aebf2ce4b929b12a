// A system built from the input, pasted in the layout the input chooses and solved through the
// form by every method, each answer checked against exact rationals and the metamorphic
// relations (OracleChecks.h); any miss aborts with what failed.
#include <cstdio>
#include <cstdlib>

#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/OracleChecks.h"

namespace {

// The structured system's largest size: beyond the size where the elimination's steps are
// shared, yet quick enough for many runs under the fuzzer's instrumentation; the suite's replay
// takes the grid's full size.
constexpr int kLargest = 200;

TStringGrid& Grid() {
  static TStringGrid* grid = [] {
    auto* created = new TStringGrid(nullptr);
    created->SetRowCount(1 + static_cast<int>(kRowCapacity));
    created->SetColCount(1 + static_cast<int>(kColCapacity));
    PrepareWorksheet(*created);
    return created;
  }();
  return *grid;
}

}  // namespace

// FLINT keeps a cache of integers for each thread that has used it, freed only when the thread
// ends; the pool's threads live to the end, so the check at exit would count that cache as lost.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libflint.so\nleak:__gmp_default_allocate\nleak:__gmp_default_reallocate\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto& platform = fuzz::Platform();
  const std::string fault = oracle::Check(data, size, platform, Grid(), kLargest);
  if (!fault.empty()) {
    // The text last pasted shows the system, in the layout it was read from.
    std::fprintf(stderr, "oracle: %s\n%s\n", fault.c_str(), platform.clipboard.bytes.c_str());
    std::abort();
  }
  return 0;
}
