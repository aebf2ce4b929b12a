// What the full-size benchmarks share: the worksheet's size, number texts with the decimal
// comma, and the in-memory platform with the units started and a grid of the designed size.
#pragma once

#include <cstdio>
#include <string>

#include "Preobrazovaniechisel/NumberChars.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "platform/Allocator.h"
#include "platform/FloatingPoint.h"
#include "platform/StringGrid.h"
#include "platform/memory/MemoryBackends.h"

namespace bench {

// The full worksheet.
constexpr int kRows = static_cast<int>(kRowCapacity);
constexpr int kCols = static_cast<int>(kColCapacity);

// v written with printf's format, '.' turned into ','.
inline std::string CommaText(const char* format, double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, format, v);
  for (char* p = buffer; *p != '\0'; ++p) {
    if (*p == '.') *p = ',';
  }
  return buffer;
}

class Worksheet {
 public:
  Worksheet() : grid(nullptr) {
    platform::TuneAllocator();  // as the programs do at start
    SetExtendedPrecision();
    InitNumberChars();
    Unit1Initialization();
    grid.SetRowCount(kRows + 1);
    grid.SetColCount(kCols + 1);
    PrepareWorksheet(grid);
  }
  ~Worksheet() { Unit1Finalization(); }

  platform::MemoryPlatform platform;
  TStringGrid grid;
};

}  // namespace bench
