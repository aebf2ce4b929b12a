#include "Unit1/StableElimination.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "Unit1/Eliminate.h"
#include "platform/FloatingPoint.h"
#include "platform/WorkerPool.h"

namespace {

constexpr long double kEpsilon = 0x1p-52L;

using Rows = double* const*;

// 0 while every stored value is finite, else 1 for an overflow or 2 for a NaN (the first seen).
class StoredFaults {
 public:
  void Check(const double* row, std::uint32_t from, std::uint32_t to) {
    for (std::uint32_t k = from; k < to; ++k) {
      if (!std::isfinite(row[k])) [[unlikely]] {
        unsigned expected = 0;
        fault_.compare_exchange_strong(expected, std::isnan(row[k]) ? 2u : 1u);
        return;
      }
    }
  }
  void RaiseAny() const {
    const unsigned fault = fault_.load();
    if (fault == 2) RaiseInvalidOp();
    if (fault == 1) RaiseOverflow();
  }

 private:
  std::atomic<unsigned> fault_{0};
};

long double AugmentedNorm(Rows rows, std::uint32_t equations, std::uint32_t cols) {
  long double norm = 0;
  for (std::uint32_t i = 0; i < equations; ++i) {
    long double sum = 0;
    for (std::uint32_t j = 0; j < cols; ++j) sum += std::fabs(rows[i][j]);
    norm = std::max(norm, sum);
  }
  return norm;
}

class StableReduction {
 public:
  StableReduction(Rows rows, std::uint32_t equations, std::uint32_t cols)
      : rows_(rows),
        equations_(equations),
        cols_(cols),
        tolerance_(std::max(equations, cols) * kEpsilon * AugmentedNorm(rows, equations, cols)) {}

  void Run(WorkerPool& pool) {
    // Every step updates every row and ends in a meeting of the threads.
    const unsigned parts =
        std::clamp(PerPivotParts(std::uint64_t{equations_} * cols_, pool), 1u, pool.Parallelism());
    auto process = [this](std::uint32_t, std::uint32_t i) { ReduceRow(i); };
    auto complete = [this](std::uint32_t) { return NextStep(); };
    SharedSteps steps(parts, NextStep(), complete);
    RunSteps(pool, steps, process, complete);
    faults_.RaiseAny();
    for (std::uint32_t i = 0; i < equations_; ++i) {
      for (std::uint32_t j = 0; j < cols_; ++j) {
        if (!(std::fabs(rows_[i][j]) > tolerance_)) rows_[i][j] = 0.0;
      }
    }
  }

  std::vector<StablePivot> TakePivots() { return std::move(pivots_); }

 private:
  // Finds the next pivot column, brings its pivot row into place and scales it; every other
  // row is the next step's.
  StepRows NextStep() {
    const auto rank = static_cast<std::uint32_t>(pivots_.size());
    while (nextCol_ < cols_ && rank < equations_) {
      const std::uint32_t col = nextCol_++;
      std::uint32_t best = rank;
      for (std::uint32_t i = rank + 1; i < equations_; ++i) {
        if (std::fabs(rows_[i][col]) > std::fabs(rows_[best][col])) best = i;
      }
      if (!(std::fabs(rows_[best][col]) > tolerance_)) {
        for (std::uint32_t i = rank; i < equations_; ++i) rows_[i][col] = 0.0;
        continue;
      }
      if (best != rank) std::swap_ranges(rows_[rank], rows_[rank] + cols_, rows_[best]);
      double* row = rows_[rank];
      const long double pivot = row[col];
      pivots_.push_back({col, row[col]});
      for (std::uint32_t k = col + 1; k < cols_; ++k) row[k] = static_cast<double>(row[k] / pivot);
      row[col] = 1.0;
      faults_.Check(row, col + 1, cols_);
      pivotRow_ = rank;
      pivotCol_ = col;
      return {0, equations_};
    }
    return {SharedSteps::kEnd, SharedSteps::kEnd};
  }

  void ReduceRow(std::uint32_t i) {
    if (i == pivotRow_) return;
    double* row = rows_[i];
    const double* pivotRow = rows_[pivotRow_];
    const long double factor = row[pivotCol_];
    if (factor == 0) return;
    row[pivotCol_] = 0.0;
    for (std::uint32_t k = pivotCol_ + 1; k < cols_; ++k) {
      row[k] = static_cast<double>(row[k] - pivotRow[k] * factor);
    }
    faults_.Check(row, pivotCol_ + 1, cols_);
  }

  Rows rows_;
  const std::uint32_t equations_;
  const std::uint32_t cols_;
  const long double tolerance_;
  std::vector<StablePivot> pivots_;
  std::uint32_t nextCol_ = 0;
  std::uint32_t pivotRow_ = 0;
  std::uint32_t pivotCol_ = 0;
  StoredFaults faults_;
};

}  // namespace

std::vector<StablePivot> EliminateStable(CoefficientMatrix& matrix, std::uint32_t equations,
                                         std::uint32_t cols, WorkerPool& pool) {
  StableReduction reduction(matrix.rowArrays.data(), equations, cols);
  reduction.Run(pool);
  return reduction.TakePivots();
}
