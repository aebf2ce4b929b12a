#include "Unit1/ExactSolve.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Unit1/BadCell.h"
#include "Unit1/CoefficientMatrix.h"
#include "Unit1/ExtentOutside.h"
#include "Unit1/MatrixLoad.h"
#include "Unit1/ResultLayout.h"
#include "Unit1/Solve.h"
#include "Unit1/Verdict.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "Vvodchisel/Vvodchisel.h"
#include "platform/Backends.h"
#include "platform/Cp1251.h"
#include "platform/FloatingPoint.h"
#include "platform/ShowError.h"
#include "platform/WorkerPool.h"

namespace {

constexpr auto kUnavailable =
    cp1251::FromUtf8("Точный метод в этой сборке недоступен: в ней нет библиотеки FLINT.");
constexpr auto kTooLarge1 = cp1251::FromUtf8("Точному решению нужно около ");
constexpr auto kTooLarge2 = cp1251::FromUtf8(
    " МБ памяти, больше допустимых 1024 МБ. Решите систему другим методом или уменьшите числа.");
constexpr auto kSolving = cp1251::FromUtf8("Точное решение системы…");
constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;

using Rows = double* const*;

// The cells' decimals, each column at the place of the variable the index row names.
ExactInput ReadSystem(const TStringGrid& grid, const double* indexRow, std::uint32_t equations,
                      std::uint32_t cols) {
  ExactInput input;
  input.equations = equations;
  input.cols = cols;
  input.entries.resize(std::size_t{equations} * cols);
  for (std::uint32_t i = 0; i < equations; ++i) {
    for (std::uint32_t c = 0; c < cols; ++c) {
      const auto variable = static_cast<std::size_t>(indexRow[c]);
      input.entries[std::size_t{i} * cols + variable] =
          ReadExactDecimal(grid.Text(static_cast<int>(i) + 1, static_cast<int>(c) + 1));
    }
  }
  return input;
}

// False, with its message shown or raised, when the outcome is no result to write.
bool Accept(const ExactOutcome& out, const TStringGrid& grid) {
  switch (out.status) {
    case ExactStatus::kDone:
      return true;
    case ExactStatus::kCancelled:
      return false;
    case ExactStatus::kUnavailable:
      ShowError(kUnavailable.c_str(), nullptr);
      return false;
    case ExactStatus::kTooLarge: {
      const auto megabytes = static_cast<std::int32_t>(
          std::min<std::uint64_t>(out.neededBytes / kMegabyte + 1, INT32_MAX));
      const std::string message = kTooLarge1.str() + IntToText(megabytes) + kTooLarge2.str();
      ShowError(message.c_str(), nullptr);
      return false;
    }
    case ExactStatus::kOverflow: {
      const std::uint32_t row = out.overflowRow + 1;
      const std::uint32_t col = out.overflowCol + 1;
      grid.RequestShowAt(static_cast<int>(row), static_cast<int>(col));
      throw EOverflow(EOverflow().Message() + "\n" + CellPlaceText(row, col));
    }
  }
  return false;
}

// The reduced form into the matrix, the columns in the order of the variables.
void StoreReduced(CoefficientMatrix& matrix, const ExactOutcome& out, std::uint32_t equations,
                  std::uint32_t cols) {
  for (std::uint32_t i = 0; i < equations; ++i) {
    std::copy_n(out.values.data() + std::size_t{i} * cols, cols, matrix.rowArrays[i]);
  }
  for (std::uint32_t j = 0; j < cols; ++j) matrix.rowArrays[equations][j] = j;
}

// What the grid will show: the pivots at their places, a contradiction's 1 among them. The
// columns are in the order of the variables, so nothing moves.
ShownSystem ShownExactly(Rows rows, const ExactOutcome& out, std::uint32_t equations,
                         std::uint32_t cols, bool sort) {
  ShownSystem shown{
      rows, equations, cols, {}, PlanLayout(rows, equations, cols, sort), ShownMethod::kExact};
  for (std::uint32_t k = 0; k < out.pivotCols.size(); ++k) {
    shown.pivots.push_back({k, out.pivotCols[k], out.pivotCols[k], 1.0});
  }
  if (!out.contradictions.empty()) {
    const auto k = static_cast<std::uint32_t>(out.pivotCols.size());
    shown.pivots.push_back({k, cols - 1, cols - 1, 1.0});
  }
  return shown;
}

// The verdict of the values as written, with what the exact reduction knows for certain in
// place of what rounding judged: the rank, the pivots, the free unknowns (each 0 in the grid's
// answer) and the contradictions; no pivot was a rounding residue or in doubt. The forward error
// bound is the judgement's only when it judged the same one answer.
Verdict JudgeExactly(const SystemValues& entered, const ShownSystem& shown, const ExactOutcome& out,
                     WorkerPool& pool) {
  Verdict verdict = JudgeSystem(entered, shown, pool);
  const SolutionKind judged = verdict.kind;
  const std::uint32_t judgedRank = verdict.rank;
  verdict.exact = true;
  verdict.rank = static_cast<std::uint32_t>(out.pivotCols.size());
  verdict.pivotUnknowns = out.pivotCols;
  verdict.contradictions = out.contradictions;
  verdict.freeUnknowns.clear();
  verdict.freeColumns.clear();
  verdict.freeValues.clear();
  verdict.residuePivots.clear();
  verdict.smallDataPivots.clear();
  for (const VerdictWarning doubt : {VerdictWarning::kResiduePivot, VerdictWarning::kUncertainRank,
                                     VerdictWarning::kSmallDataPivot}) {
    std::erase(verdict.warnings, doubt);
  }
  if (!out.contradictions.empty()) {
    verdict.kind = SolutionKind::kNone;
  } else {
    verdict.contradictionRows.clear();
    verdict.kind =
        verdict.rank < verdict.unknowns ? SolutionKind::kInfinite : SolutionKind::kUnique;
    for (std::uint32_t j = 0; j < verdict.unknowns; ++j) {
      if (std::find(out.pivotCols.begin(), out.pivotCols.end(), j) != out.pivotCols.end()) {
        continue;
      }
      verdict.freeUnknowns.push_back(j);
      verdict.freeColumns.push_back(j);
      verdict.freeValues.push_back(0.0);
    }
  }
  if (verdict.kind != SolutionKind::kUnique || judged != SolutionKind::kUnique ||
      judgedRank != verdict.rank) {
    verdict.forwardError = std::numeric_limits<double>::quiet_NaN();
    verdict.digits = -1;
  }
  return verdict;
}

void ShowFractions(TStringGrid& grid, const ExactOutcome& out, std::uint32_t equations,
                   std::uint32_t cols) {
  for (std::uint32_t i = 0; i < equations; ++i) {
    for (std::uint32_t j = 0; j < cols; ++j) {
      const std::string& fraction = out.fractions[std::size_t{i} * cols + j];
      if (!fraction.empty()) {
        grid.SetAlternateText(static_cast<int>(i) + 1, static_cast<int>(j) + 1, fraction);
      }
    }
  }
}

}  // namespace

SolveOutcome SolveExactly(TStringGrid& grid, const SolveOptions& options) {
  auto& state = WorksheetState;
  WorkerPool& pool = options.pool != nullptr ? *options.pool : WorkerPool::Shared();
  if (!ExactMethodAvailable()) {
    ShowError(kUnavailable.c_str(), nullptr);
    return {};
  }
  ScanExtent(grid);
  const MatrixRelease release;  // on every way out from here, exceptions included
  if (!LoadCheckedMatrix(grid, pool)) return {};
  const std::uint32_t equations = state.usedRows;
  const std::uint32_t cols = state.usedCols;
  Rows rows = state.matrix->rowArrays.data();
  // The columns the pivots leave are lifted on the pool's threads.
  const ExactParallel parallel = [&pool](std::uint32_t n,
                                         const std::function<void(std::uint32_t)>& run) {
    ForEachRow(pool, PartsFor(pool, n, 1), n, run);
  };
  const ExactInput input = ReadSystem(grid, rows[equations], equations, cols);
  // Off the window's thread where the platform can show it, and stopped by the user there.
  ExactOutcome out;
  platform::RunLongWork(kSolving.view(), [&](const platform::LongWorkProgress& shown) {
    out = ReduceExactly(
        input,
        [&](double done) { return shown(done) && (!options.progress || options.progress(done)); },
        parallel);
  });
  if (!Accept(out, grid)) return {};
  const bool judge = options.judge && equations != 0;
  // Found before the results overwrite the extent.
  const ExtentOutside outside =
      options.judge ? FindCellsOutside(grid, equations, cols, state.rowCapacity, state.colCapacity)
                    : ExtentOutside{};
  SystemValues entered;
  if (judge) entered = CopySystem(rows, equations, cols, pool);
  StoreReduced(*state.matrix, out, equations, cols);
  SolveOutcome outcome;
  if (judge) {
    Verdict verdict =
        JudgeExactly(entered, ShownExactly(rows, out, equations, cols, options.sort), out, pool);
    verdict.system = std::make_shared<const SystemValues>(std::move(entered));
    outcome.verdict = std::make_shared<const Verdict>(std::move(verdict));
  } else if (options.judge) {
    outcome.verdict = std::make_shared<const Verdict>(EmptyVerdict());
  }
  outcome.verdict = WithOutside(std::move(outcome.verdict), outside);
  if (!PresentResults(grid, options.sort, pool)) return {};
  grid.ClearAlternateTexts();
  ShowFractions(grid, out, equations, cols);
  grid.alternateTextsShown = options.fractions;
  grid.RequestShowAt(1, 1);
  outcome.presented = true;
  return outcome;
}
