// What the full-size benchmarks share: the worksheet's size, number texts with the decimal
// comma, the full-size system, and the in-memory platform with the units started and a grid of the
// designed size.
#pragma once

#include <cstdio>
#include <random>
#include <string>
#include <vector>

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

// The full-size system's cell texts, row by row: a diagonally dominant system, off-diagonal
// entries in (-1, 1) and diagonal entries near 600, all with 14 significant digits and the
// decimal comma. The same every run.
inline std::vector<std::string> SystemCellTexts() {
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> entry(-1.0, 1.0);
  std::vector<std::string> texts;
  texts.reserve(static_cast<std::size_t>(kRows) * kCols);
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      const double v = entry(random);
      texts.push_back(c == r ? CommaText("%.11f", 600 + v) : CommaText("%.14f", v));
    }
  }
  return texts;
}

// The same system as a spreadsheet copies it: tab between cells, CR LF after every row.
inline std::string SystemText() {
  const std::vector<std::string> texts = SystemCellTexts();
  std::string text;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      if (c > 0) text += '\t';
      text += texts[static_cast<std::size_t>(r) * kCols + c];
    }
    text += "\r\n";
  }
  return text;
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
