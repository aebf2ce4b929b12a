#include "Unit1/Solve.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "Unit1/CoefficientMatrix.h"
#include "Unit1/Eliminate.h"
#include "Unit1/ExactSolve.h"
#include "Unit1/ExtentOutside.h"
#include "Unit1/MatrixLoad.h"
#include "Unit1/ResultLayout.h"
#include "Unit1/StableElimination.h"
#include "Unit1/Verdict.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "Vvodchisel/Vvodchisel.h"
#include "platform/Cp1251.h"
#include "platform/FloatingPoint.h"
#include "platform/ShowError.h"
#include "platform/WorkerPool.h"

namespace {

constexpr auto kNoMatrix = cp1251::FromUtf8("Матрица не загружена в память");
constexpr auto kBadNumbering = cp1251::FromUtf8("Ошибка в нумерации переменных X");
constexpr std::int32_t kSignificantDigits = 14;

using Rows = double* const*;

// Values below which the threads would take longer to start than to write.
constexpr std::uint64_t kMinValuesPerPart = 16384;

// The longest texts of a value with kSignificantDigits digits: 22 bytes in the fixed form of a
// small magnitude (a sign, "0,", five zeros and the digits; the other forms are shorter), with
// room to spare; and a whole value below 1e9 in magnitude, ten digits at most and a sign.
constexpr std::size_t kLongestValueText = kSignificantDigits + 10;
constexpr std::size_t kLongestWholeText = 11;
// The longest header text: "X" and the number of a column.
constexpr std::size_t kLongestLabel = 8;

std::size_t RoomFor(double value) {
  return std::fabs(value) < 1e9 && std::trunc(value) == value ? kLongestWholeText
                                                              : kLongestValueText;
}

// The bytes a row needs beyond the places of its cells for texts of up to room(j) bytes in
// column j + 1: a text that fits where the cell's text lies is written over it, any other is
// appended with the byte that ends it.
template <class Room>
std::size_t RoomBeyondPlaces(const TStringGrid& grid, int r, std::uint32_t cols, Room&& room) {
  std::size_t bytes = 0;
  for (std::uint32_t j = 0; j < cols; ++j) {
    const std::size_t needed = room(j);
    if (needed > grid.RoomAt(r, static_cast<int>(j) + 1)) bytes += needed + 1;
  }
  return bytes;
}

// Gives the header and the cells of the equations room for their results, the rows shared
// among the pool's threads. It changes no text, so the worksheet is as it was when memory runs
// out here, and writing the results then allocates nothing. Results mostly fit where the
// pasted texts lie, so a row is rarely grown at all.
void ReserveResultCells(TStringGrid& grid, Rows rows, std::uint32_t equations, std::uint32_t cols,
                        WorkerPool& pool) {
  const std::size_t header =
      RoomBeyondPlaces(grid, 0, cols, [](std::uint32_t) { return kLongestLabel; });
  if (header != 0) grid.ReserveRowText(0, header);
  const unsigned parts = PartsFor(pool, std::uint64_t{equations} * cols, kMinValuesPerPart);
  ForEachRow(pool, parts, equations, [&](std::uint32_t i) {
    const double* row = rows[i];
    const int r = static_cast<int>(i) + 1;
    const std::size_t bytes =
        RoomBeyondPlaces(grid, r, cols, [row](std::uint32_t j) { return RoomFor(row[j]); });
    if (bytes != 0) grid.ReserveRowText(r, bytes);
  });
}

// Equation i into grid row i + 1, each value formatted into a buffer and copied into the cell's
// own text, which keeps its storage. A value with the bits of the one before it has its text
// already: a reduced row is mostly zeros.
void WriteRow(TStringGrid& grid, const double* row, std::uint32_t i, std::uint32_t cols) {
  char buffer[kNumberTextSize];
  std::uint32_t n = 0;
  std::uint64_t formatted = 0;
  for (std::uint32_t j = 0; j < cols; ++j) {
    const auto bits = std::bit_cast<std::uint64_t>(row[j]);
    if (j == 0 || bits != formatted) {
      n = FormatNumberText(buffer, row[j], kSignificantDigits);
      formatted = bits;
    }
    grid.At(static_cast<int>(i) + 1, static_cast<int>(j) + 1).assign(buffer, n);
  }
}

// The header from the index row, then the values, the rows shared among the pool's threads.
void WriteResults(TStringGrid& grid, Rows rows, std::uint32_t equations, std::uint32_t cols,
                  WorkerPool& pool) {
  const double* indexRow = rows[equations];
  for (std::uint32_t j = 0; j < cols; ++j) {
    // The index entries are whole numbers; the conversion drops any fraction.
    const auto label = static_cast<std::int32_t>(indexRow[j] + 1.0);
    grid.At(0, static_cast<int>(j) + 1) = "X" + IntToText(label);
  }
  const unsigned parts = PartsFor(pool, std::uint64_t{equations} * cols, kMinValuesPerPart);
  ForEachRow(pool, parts, equations, [&](std::uint32_t i) { WriteRow(grid, rows[i], i, cols); });
}

void ClearRows(TStringGrid& grid, std::uint32_t from, std::uint32_t to, std::uint32_t cols) {
  for (std::uint32_t r = from; r <= to; ++r) {
    for (std::uint32_t c = 1; c <= cols; ++c) {
      grid.At(static_cast<int>(r), static_cast<int>(c)).clear();
    }
  }
}

// PresentResults with the layout decided: false, with the message, when it is not numbered.
bool PresentLayout(TStringGrid& grid, const ResultLayout& layout, WorkerPool& pool) {
  auto& state = WorksheetState;
  const std::uint32_t cols = state.usedCols;
  if (!layout.numbered) {
    state.variablesPermuted = false;
    ShowError(kBadNumbering.c_str(), nullptr);
    return false;
  }
  Rows rows = state.matrix->rowArrays.data();
  ApplyLayout(rows, state.usedRows, cols, layout);
  const std::uint32_t equations = layout.shownRows;
  // The worksheet changes only once nothing can fail.
  ReserveResultCells(grid, rows, equations, cols, pool);
  state.variablesPermuted = layout.permuted;
  WriteResults(grid, rows, equations, cols, pool);
  ClearRows(grid, equations + 1, state.usedRows, cols);
  state.usedRows = equations;
  return true;
}

}  // namespace

bool PresentResults(TStringGrid& grid, bool sort) {
  return PresentResults(grid, sort, WorkerPool::Shared());
}

bool PresentResults(TStringGrid& grid, bool sort, WorkerPool& pool) {
  const auto& state = WorksheetState;
  if (!state.matrix) {
    ShowError(kNoMatrix.c_str(), nullptr);
    return false;
  }
  Rows rows = state.matrix->rowArrays.data();
  return PresentLayout(grid, PlanLayout(rows, state.usedRows, state.usedCols, sort), pool);
}

namespace {

// The positional reduction's pivots: position i's row and column, and its variable.
std::vector<ShownPivot> PositionalPivots(const std::vector<double>& pivots,
                                         const std::vector<std::uint32_t>& origins,
                                         const double* indexRow) {
  std::vector<ShownPivot> shown;
  for (std::uint32_t i = 0; i < pivots.size() && pivots[i] != 0.0; ++i) {
    shown.push_back({i, i, static_cast<std::uint32_t>(indexRow[i]), pivots[i], origins[i]});
  }
  return shown;
}

// The stable reduction's pivots; its columns keep their places, so the index row still names
// each column's variable.
std::vector<ShownPivot> StablePivots(const std::vector<StablePivot>& pivots,
                                     const double* indexRow) {
  std::vector<ShownPivot> shown;
  for (std::uint32_t k = 0; k < pivots.size(); ++k) {
    const std::uint32_t col = pivots[k].col;
    shown.push_back({k, col, static_cast<std::uint32_t>(indexRow[col]), pivots[k].value, 0});
  }
  return shown;
}

// The verdict on the reduced matrix before its results are written, so that nothing can fail
// once the worksheet has changed.
std::shared_ptr<const Verdict> Judge(SystemValues input, const EliminationPlan& plan, Rows rows,
                                     std::vector<ShownPivot> pivots, const ResultLayout& layout,
                                     bool stable, WorkerPool& pool) {
  const ShownSystem shown{rows,       input.equations,
                          input.cols, std::move(pivots),
                          layout,     stable ? ShownMethod::kStable : ShownMethod::kPositional};
  Verdict verdict = JudgeSystem(input, plan, &shown, pool);
  verdict.system = std::make_shared<const SystemValues>(std::move(input));
  return std::make_shared<const Verdict>(std::move(verdict));
}

// The reduction by the method asked for, with the pivots the verdict needs when judging.
std::vector<ShownPivot> Reduce(const EliminationPlan& plan, bool stable, bool judge,
                               WorkerPool& pool) {
  auto& state = WorksheetState;
  std::uint32_t equations = state.usedRows;
  const std::uint32_t cols = state.usedCols;
  Rows rows = state.matrix->rowArrays.data();
  if (stable) {
    return StablePivots(EliminateStable(*state.matrix, equations, cols, plan, pool),
                        rows[equations]);
  }
  std::vector<double> values(judge ? std::min(equations, cols) : 0, 0.0);
  std::vector<std::uint32_t> origins(judge ? equations : 0, 0);
  Eliminate(*state.matrix, equations, cols, pool, EliminationParts(equations, cols, pool),
            judge ? values.data() : nullptr, judge ? origins.data() : nullptr);
  if (!judge) return {};
  return PositionalPivots(values, origins, rows[equations]);
}

}  // namespace

std::shared_ptr<const Verdict> WithOutside(std::shared_ptr<const Verdict> judged,
                                           const ExtentOutside& outside) {
  if (judged == nullptr || outside.count == 0) return judged;
  Verdict verdict = *judged;
  verdict.outside = outside;
  verdict.warnings.push_back(VerdictWarning::kCellsOutside);
  return std::make_shared<const Verdict>(std::move(verdict));
}

SolveOutcome RunSolve(TStringGrid& grid, const SolveOptions& options) {
  if (options.method == SolveMethod::kExact) return SolveExactly(grid, options);
  auto& state = WorksheetState;
  WorkerPool& pool = options.pool != nullptr ? *options.pool : WorkerPool::Shared();
  ScanExtent(grid);
  const MatrixRelease release;  // on every way out from here, exceptions included
  // One parse per cell, straight into the matrix; a bad cell leaves none behind.
  if (!LoadCheckedMatrix(grid, pool)) return {};
  const std::uint32_t equations = state.usedRows;
  const std::uint32_t cols = state.usedCols;
  const bool judge = options.judge && equations != 0;
  // Found before the results overwrite the extent; the cells beyond it stay as they are.
  const ExtentOutside outside =
      options.judge ? FindCellsOutside(grid, equations, cols, state.rowCapacity, state.colCapacity)
                    : ExtentOutside{};
  Rows rows = state.matrix->rowArrays.data();
  SystemValues input;
  EliminationPlan plan;
  const bool stable = options.method == SolveMethod::kStable;
  if (judge || (stable && equations != 0)) {
    input = CopySystem(rows, equations, cols, pool);
    plan = PlanElimination(input, pool);
  }
  std::vector<ShownPivot> pivots;
  try {
    pivots = Reduce(plan, stable, judge, pool);
  } catch (const EMathError&) {
    // The solve stops with its message; the verdict on the system still stands, to be shown
    // after it.
    if (judge) {
      state.verdict = std::make_shared<const Verdict>(JudgeStoppedSolve(
          input, plan, stable ? ShownMethod::kStable : ShownMethod::kPositional, pool));
    }
    throw;
  }
  // One layout for the results and for the verdict's marks.
  const ResultLayout layout = PlanLayout(rows, equations, cols, options.sort);
  SolveOutcome outcome;
  if (judge && layout.numbered) {
    outcome.verdict = Judge(std::move(input), plan, rows, std::move(pivots), layout, stable, pool);
  } else if (options.judge && equations == 0) {
    outcome.verdict = std::make_shared<const Verdict>(EmptyVerdict());
  }
  outcome.verdict = WithOutside(std::move(outcome.verdict), outside);
  if (!PresentLayout(grid, layout, pool)) return {};
  // The exact method's fractions belong to its result only.
  grid.ClearAlternateTexts();
  grid.RequestShowAt(1, 1);
  outcome.presented = true;
  return outcome;
}

void SolveSystem(TStringGrid& grid, bool sort) {
  SolveOptions options;
  options.sort = sort;
  RunSolve(grid, options);
}
