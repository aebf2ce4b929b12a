// The Paste and Copy commands at full size (512 x 513 cells of 14-digit numbers in spreadsheet
// text: tab, CR LF, decimal comma), and pastes of 100 MB texts of digits and blanks.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "Preobrazovaniechisel/NumberChars.h"
#include "Unit1/Copy.h"
#include "Unit1/Paste.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "bench/BenchSupport.h"
#include "platform/memory/MemoryBackends.h"

namespace {

using bench::kCols;
using bench::kRows;
using Worksheet = bench::Worksheet;
constexpr std::size_t kHugeText = 100u << 20;

// Numbers in (-1, 1) with 14 fraction digits and the decimal comma.
std::string FullBlock() {
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> entry(-1.0, 1.0);
  std::string text;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      if (c > 0) text += '\t';
      text += bench::CommaText("%.14f", entry(random));
    }
    text += "\r\n";
  }
  return text;
}

// Pieces of digits and blanks repeated up to about 100 MB.
std::string HugeText(const std::string& head, const std::string& piece) {
  std::string text = head;
  text.reserve(kHugeText + piece.size());
  while (text.size() < kHugeText) text += piece;
  return text;
}

void Paste(benchmark::State& state, const std::string& text, bool succeeds) {
  Worksheet sheet;
  sheet.platform.clipboard.SetBytes(text);
  bool failed = false;
  for (auto _ : state) {
    PasteFromClipboard(sheet.grid);
    failed = failed || !sheet.platform.messageBox.boxes.empty();
    sheet.platform.messageBox.boxes.clear();
  }
  if (failed == succeeds || (WorksheetState.usedRows > 0) != succeeds)
    state.SkipWithError("unexpected outcome of the paste");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_PasteFullBlock(benchmark::State& state) {
  Worksheet probe;
  probe.platform.clipboard.SetBytes(FullBlock());
  PasteFromClipboard(probe.grid);
  if (WorksheetState.usedRows != kRows || WorksheetState.usedCols != kCols) {
    state.SkipWithError("the block did not paste");
    return;
  }
  Paste(state, probe.platform.clipboard.bytes, true);
}

void BM_CopyFullGrid(benchmark::State& state) {
  Worksheet sheet;
  sheet.platform.clipboard.SetBytes(FullBlock());
  PasteFromClipboard(sheet.grid);
  for (auto _ : state) CopyToClipboard(sheet.grid);
  if (WorksheetState.usedRows != kRows) state.SkipWithError("the block did not paste");
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations() * sheet.platform.clipboard.bytes.size()));
}

// One endless first row: every byte is passed by the first-row scan before the message.
void BM_PasteHugeOneRow(benchmark::State& state) {
  Paste(state, HugeText("", "12345678901234 "), false);
}

// A first row of numbers, then a different separator: the column-limit message after the scan.
void BM_PasteHugeFirstRow(benchmark::State& state) {
  Paste(state, HugeText("", "12345678901234 ") + "\n1", false);
}

// Lines of three numbers: the row count stops at the row limit.
void BM_PasteHugeLines(benchmark::State& state) {
  Paste(state, HugeText("", "12345678901234 1 2\n"), false);
}

// Two short lines and one endless last row: the row count searches the whole text, the rules
// reader counts the last row's numbers, and the paste is refused naming it.
void BM_PasteHugeLastRow(benchmark::State& state) {
  Paste(state, HugeText("1 2 3\n4 5 6\n", "12345678901234 "), false);
}

BENCHMARK(BM_PasteFullBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyFullGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteHugeOneRow)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PasteHugeFirstRow)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PasteHugeLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PasteHugeLastRow)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
