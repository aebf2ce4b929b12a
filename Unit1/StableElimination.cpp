#include "Unit1/StableElimination.h"

#include <algorithm>
#include <cmath>

#include "Unit1/Eliminate.h"
#include "Unit1/VerdictElimination.h"
#include "platform/FloatingPoint.h"
#include "platform/WorkerPool.h"

namespace {

using Real = long double;
using Rows = double* const*;

// The reduction's working copy: each entry scaled, and the sum of the magnitudes it came from.
class StableReduction {
 public:
  StableReduction(Rows rows, std::uint32_t equations, std::uint32_t cols,
                  const EliminationPlan& plan)
      : rows_(rows),
        equations_(equations),
        cols_(cols),
        plan_(plan),
        exponents_(cols, 0),
        columnOf_(cols, 0) {
    // The index row names each column's variable, the right-hand side's being the last; that
    // column takes only its row's power of two.
    const double* index = rows[equations];
    for (std::uint32_t j = 0; j < cols; ++j) {
      const auto variable = static_cast<std::uint32_t>(index[j]);
      columnOf_[variable] = j;
      if (variable + 1 < cols) exponents_[j] = plan.scaling.columnExponents[variable];
    }
    for (std::uint32_t j = 0; j < cols; ++j) inOrder_ = inOrder_ && columnOf_[j] == j;
    values_.resize(std::size_t{equations} * cols);
    sums_.resize(values_.size());
    for (std::uint32_t i = 0; i < equations; ++i) {
      const int rowExponent = plan.scaling.rowExponents[i];
      for (std::uint32_t j = 0; j < cols; ++j) {
        const Real scaled = std::ldexp(static_cast<Real>(rows[i][j]), rowExponent + ExponentOf(j));
        Value(i, j) = scaled;
        Sum(i, j) = std::fabs(scaled);
      }
    }
  }

  void Run(WorkerPool& pool) {
    const unsigned parts =
        std::clamp(PerPivotParts(std::uint64_t{equations_} * cols_, pool), 1u, pool.Parallelism());
    std::vector<char> used(equations_, 0);
    std::uint32_t next = 0;  // the first variable not yet passed
    for (std::uint32_t k = 0; k < plan_.Rank(); ++k) {
      const std::uint32_t p = plan_.pivotRows[k];
      const std::uint32_t v = plan_.pivotUnknowns[k];
      // The unknowns passed without a pivot: their candidates are rounding residues, not data.
      for (; next < v; ++next) ClearCandidates(columnOf_[next], used);
      ++next;
      used[p] = 1;
      Normalise(p, v);
      ForEachRow(pool, parts, equations_, [&](std::uint32_t i) {
        if (i != p) ReduceRow(i, p, v);
      });
    }
  }

  // Writes the result over the matrix; false when a value overflowed.
  // A contradiction makes the right-hand side a pivot column of the reduced form: one row
  // 0 ... 0 1, and 0 above it in every pivot row, as the exact reduction writes it.
  bool Write(std::vector<StablePivot>& pivots) {
    bool finite = true;
    const bool consistent = plan_.contradictions.empty();
    const std::uint32_t rhs = columnOf_[cols_ - 1];
    std::uint32_t out = 0;
    for (std::uint32_t k = 0; k < plan_.Rank(); ++k) {
      const std::uint32_t p = plan_.pivotRows[k];
      const std::uint32_t c = columnOf_[plan_.pivotUnknowns[k]];
      const int pivotExponent = ExponentOf(c);
      for (std::uint32_t j = 0; j < cols_; ++j) {
        const Real v = Residue(p, j) ? 0 : Value(p, j);
        rows_[out][j] = static_cast<double>(std::ldexp(v, pivotExponent - ExponentOf(j)));
        finite = finite && std::isfinite(rows_[out][j]);
      }
      rows_[out][c] = 1.0;
      if (!consistent) rows_[out][rhs] = 0.0;
      pivots.push_back({c, pivotValues_[k]});
      ++out;
    }
    if (!consistent) {
      std::fill(rows_[out], rows_[out] + cols_, 0.0);
      rows_[out][rhs] = 1.0;
      ++out;
    }
    for (; out < equations_; ++out) std::fill(rows_[out], rows_[out] + cols_, 0.0);
    return finite;
  }

 private:
  Real& Value(std::uint32_t i, std::uint32_t j) { return values_[std::size_t{i} * cols_ + j]; }
  Real& Sum(std::uint32_t i, std::uint32_t j) { return sums_[std::size_t{i} * cols_ + j]; }
  int ExponentOf(std::uint32_t j) const { return exponents_[j]; }

  bool Residue(std::uint32_t i, std::uint32_t j) {
    return std::fabs(Value(i, j)) <= kStableResidueUnits * 0x1p-53L * Sum(i, j);
  }

  void ClearCandidates(std::uint32_t c, const std::vector<char>& used) {
    for (std::uint32_t i = 0; i < equations_; ++i) {
      if (!used[i]) Value(i, c) = Sum(i, c) = 0;
    }
  }

  // Pivot row p divided by its pivot, that of variable v: the columns of the variables before v
  // hold 0 in it, so only the rest change.
  void Normalise(std::uint32_t p, std::uint32_t v) {
    const std::uint32_t c = columnOf_[v];
    const Real pivot = Value(p, c);
    const int exponent = plan_.scaling.rowExponents[p] + ExponentOf(c);
    pivotValues_.push_back(static_cast<double>(std::ldexp(pivot, -exponent)));
    const Real magnitude = std::fabs(pivot);
    for (std::uint32_t w = v; w < cols_; ++w) {
      const std::uint32_t j = columnOf_[w];
      Value(p, j) /= pivot;
      Sum(p, j) /= magnitude;
    }
    Value(p, c) = 1;
  }

  void ReduceRow(std::uint32_t i, std::uint32_t p, std::uint32_t v) {
    const std::uint32_t c = columnOf_[v];
    const Real factor = Value(i, c);
    if (factor == 0) return;
    const Real* pivotRow = values_.data() + std::size_t{p} * cols_;
    Real* row = values_.data() + std::size_t{i} * cols_;
    Real* rowSums = sums_.data() + std::size_t{i} * cols_;
    if (inOrder_) {
      for (std::uint32_t j = c + 1; j < cols_; ++j)
        Subtract(row[j], rowSums[j], factor * pivotRow[j]);
    } else {
      for (std::uint32_t w = v + 1; w < cols_; ++w) {
        const std::uint32_t j = columnOf_[w];
        Subtract(row[j], rowSums[j], factor * pivotRow[j]);
      }
    }
    row[c] = 0;
  }

  static void Subtract(Real& value, Real& sum, Real product) {
    value -= product;
    sum += std::fabs(product);
  }

  Rows rows_;
  const std::uint32_t equations_;
  const std::uint32_t cols_;
  const EliminationPlan& plan_;
  std::vector<int> exponents_;
  std::vector<std::uint32_t> columnOf_;  // the matrix column of each variable
  bool inOrder_ = true;                  // each variable in its own column
  std::vector<Real> values_;
  std::vector<Real> sums_;
  std::vector<double> pivotValues_;
};

}  // namespace

std::vector<StablePivot> EliminateStable(CoefficientMatrix& matrix, std::uint32_t equations,
                                         std::uint32_t cols, const EliminationPlan& plan,
                                         WorkerPool& pool) {
  StableReduction reduction(matrix.rowArrays.data(), equations, cols, plan);
  reduction.Run(pool);
  std::vector<StablePivot> pivots;
  if (!reduction.Write(pivots)) RaiseOverflow();
  return pivots;
}
