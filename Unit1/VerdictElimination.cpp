#include "Unit1/VerdictElimination.h"

#include <algorithm>
#include <cmath>

#include "Unit1/Eliminate.h"
#include "Unit1/Verdict.h"
#include "platform/WorkerPool.h"

namespace {

using Real = long double;

// Rows below which the threads would take longer to start than to copy.
constexpr std::uint64_t kMinEntriesPerPart = 4096;

// The equilibrated system in extended precision, row by row, the right-hand side last.
std::vector<Real> ScaledCopy(const SystemValues& input, const SystemScaling& scaling,
                             WorkerPool& pool) {
  const std::uint32_t cols = input.cols;
  const std::uint32_t unknowns = cols - 1;
  std::vector<Real> scaled(std::size_t{input.equations} * cols);
  const unsigned parts = PartsFor(pool, std::uint64_t{input.equations} * cols, kMinEntriesPerPart);
  ForEachRow(pool, parts, input.equations, [&](std::uint32_t i) {
    const double* row = input.Row(i);
    Real* out = scaled.data() + std::size_t{i} * cols;
    const int rowExponent = scaling.rowExponents[i];
    for (std::uint32_t j = 0; j < unknowns; ++j) {
      out[j] = std::ldexp(static_cast<Real>(row[j]), rowExponent + scaling.columnExponents[j]);
    }
    out[unknowns] = std::ldexp(static_cast<Real>(row[unknowns]), rowExponent);
  });
  return scaled;
}

// Gauss elimination with partial pivoting over the coefficient columns, the rows exchanged by
// their pointers; each row below a pivot keeps its multiplier in the pivot column, so that the
// pivot rows and columns end as the LU factors of the block they span.
//
// The columns are taken in panels: a panel's pivots are found, and its own columns reduced, on
// one thread; then the pivot rows' later columns, in order; then every row below them takes
// all of the panel's multiples at once, the rows shared among the pool's threads. Each entry
// takes the multiples one after another in pivot order, so the values are those of the
// column-by-column loop for any number of threads.
class PivotingElimination {
 public:
  PivotingElimination(std::vector<Real> scaled, std::uint32_t equations, std::uint32_t cols,
                      Real tolerance)
      : cols_(cols), equations_(equations), tolerance_(tolerance), work_(std::move(scaled)) {
    rows_.resize(equations_);
    origin_.resize(equations_);
    for (std::uint32_t i = 0; i < equations_; ++i) {
      rows_[i] = work_.data() + std::size_t{i} * cols_;
      origin_[i] = i;
    }
  }

  void Run(WorkerPool& pool) {
    const unsigned parts =
        std::clamp(EliminationParts(equations_, cols_, pool), 1u, pool.Parallelism());
    const std::uint32_t unknowns = cols_ - 1;
    std::uint32_t from = 0;
    while (from < unknowns) {
      const std::uint32_t to = std::min(unknowns, from + kPanel);
      const std::uint32_t first = Rank();
      FactorPanel(from, to);
      if (Rank() != first) {
        UpdatePivotRows(first, to);
        ForEachRow(pool, parts, equations_ - Rank(),
                   [&](std::uint32_t k) { UpdateRow(rows_[Rank() + k], first, Rank(), to); });
      }
      from = to;
    }
  }

  std::uint32_t Rank() const { return static_cast<std::uint32_t>(pivotCols_.size()); }
  const std::vector<std::uint32_t>& PivotCols() const { return pivotCols_; }
  const Real* Row(std::uint32_t i) const { return rows_[i]; }
  std::uint32_t Origin(std::uint32_t i) const { return origin_[i]; }
  const NearestDecision& SmallestPivot() const { return smallest_; }
  const NearestDecision& LargestRefused() const { return refused_; }

 private:
  static constexpr std::uint32_t kPanel = 32;

  // Pivots of columns [from, to) and their multiples subtracted within those columns. A column
  // without a pivot has its candidates cleared: they are rounding residues, not data.
  void FactorPanel(std::uint32_t from, std::uint32_t to) {
    for (std::uint32_t col = from; col < to; ++col) {
      const std::uint32_t rank = Rank();
      if (rank == equations_) {
        continue;
      }
      std::uint32_t best = rank;
      for (std::uint32_t i = rank + 1; i < equations_; ++i) {
        if (std::fabs(rows_[i][col]) > std::fabs(rows_[best][col])) best = i;
      }
      const Real magnitude = std::fabs(rows_[best][col]);
      if (!(magnitude > tolerance_)) {
        if (magnitude > refused_.magnitude) refused_ = {magnitude, origin_[best], col};
        for (std::uint32_t i = rank; i < equations_; ++i) rows_[i][col] = 0;
        continue;
      }
      if (rank == 0 || magnitude < smallest_.magnitude) smallest_ = {magnitude, origin_[best], col};
      std::swap(rows_[rank], rows_[best]);
      std::swap(origin_[rank], origin_[best]);
      pivotCols_.push_back(col);
      const Real* pivotRow = rows_[rank];
      for (std::uint32_t i = rank + 1; i < equations_; ++i) {
        Real* row = rows_[i];
        const Real factor = row[col] / pivotRow[col];
        row[col] = factor;
        if (factor != 0) SubtractScaled(row + col + 1, pivotRow + col + 1, factor, to - col - 1);
      }
    }
  }

  // The panel's pivot rows from column to on, each after the pivots above it.
  void UpdatePivotRows(std::uint32_t first, std::uint32_t to) {
    for (std::uint32_t p = first + 1; p < Rank(); ++p) UpdateRow(rows_[p], first, p, to);
  }

  // Row from column to on, less the multiples of the panel's pivot rows first to end.
  void UpdateRow(Real* row, std::uint32_t first, std::uint32_t end, std::uint32_t to) const {
    for (std::uint32_t q = first; q < end; ++q) {
      const Real factor = row[pivotCols_[q]];
      if (factor != 0) SubtractScaled(row + to, rows_[q] + to, factor, cols_ - to);
    }
  }

  static void SubtractScaled(Real* __restrict out, const Real* __restrict in, Real factor,
                             std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) out[k] -= in[k] * factor;
  }

  const std::uint32_t cols_;
  const std::uint32_t equations_;
  const Real tolerance_;
  std::vector<Real> work_;
  std::vector<Real*> rows_;
  std::vector<std::uint32_t> origin_;
  std::vector<std::uint32_t> pivotCols_;
  NearestDecision smallest_;
  NearestDecision refused_;
};

// The factors of the pivot block, copied out of the eliminated rows.
std::vector<Real> BlockFactors(const PivotingElimination& elimination) {
  const std::uint32_t rank = elimination.Rank();
  const std::vector<std::uint32_t>& cols = elimination.PivotCols();
  std::vector<Real> factors(std::size_t{rank} * rank);
  for (std::uint32_t k = 0; k < rank; ++k) {
    for (std::uint32_t l = 0; l < rank; ++l) {
      factors[std::size_t{k} * rank + l] = elimination.Row(k)[cols[l]];
    }
  }
  return factors;
}

// The scaled solution from the pivot rows, the free unknowns 0: U x0 = the reduced right-hand
// sides, in the pivot columns only.
std::vector<Real> ParticularSolution(const PivotingElimination& elimination, std::uint32_t cols) {
  const std::uint32_t rank = elimination.Rank();
  const std::vector<std::uint32_t>& pivotCols = elimination.PivotCols();
  std::vector<Real> x(cols - 1, 0.0L);
  for (std::uint32_t k = rank; k-- > 0;) {
    const Real* row = elimination.Row(k);
    Real sum = row[cols - 1];
    for (std::uint32_t l = k + 1; l < rank; ++l) sum -= row[pivotCols[l]] * x[pivotCols[l]];
    x[pivotCols[k]] = sum / row[pivotCols[k]];
  }
  return x;
}

// Whether equation i, left without a pivot, still holds for x0 within the tolerance.
bool Consistent(Real reduced, const Real* scaledRow, const std::vector<Real>& x0,
                std::uint32_t cols, Real tolerance) {
  Real sum = std::fabs(scaledRow[cols - 1]);
  for (std::uint32_t j = 0; j + 1 < cols; ++j) sum += std::fabs(scaledRow[j]) * std::fabs(x0[j]);
  return std::fabs(reduced) <= tolerance * sum;
}

}  // namespace

bool EliminationPlan::SmallPivotUncertain() const {
  return anyPivot && smallestPivot.magnitude < 0x1p20L * scaling.tolerance;
}

bool EliminationPlan::RefusalUncertain() const {
  return largestRefused.magnitude > scaling.tolerance / 16;
}

EliminationPlan PlanElimination(const SystemValues& input, WorkerPool& pool) {
  EliminationPlan plan;
  plan.scaling = EquilibrationOf(input);
  const std::uint32_t cols = input.cols;
  std::vector<Real> scaled = ScaledCopy(input, plan.scaling, pool);
  PivotingElimination elimination(scaled, input.equations, cols, plan.scaling.tolerance);
  elimination.Run(pool);
  const std::uint32_t rank = elimination.Rank();
  for (std::uint32_t k = 0; k < rank; ++k) {
    plan.pivotRows.push_back(elimination.Origin(k));
    plan.pivotUnknowns.push_back(elimination.PivotCols()[k]);
  }
  plan.anyPivot = rank != 0;
  plan.smallestPivot = elimination.SmallestPivot();
  plan.largestRefused = elimination.LargestRefused();
  plan.factors = BlockFactors(elimination);
  const std::vector<Real> x0 = ParticularSolution(elimination, cols);
  for (std::uint32_t i = rank; i < input.equations; ++i) {
    const std::uint32_t origin = elimination.Origin(i);
    const Real* row = scaled.data() + std::size_t{origin} * cols;
    const bool holds =
        Consistent(elimination.Row(i)[cols - 1], row, x0, cols, plan.scaling.tolerance);
    (holds ? plan.consistentRows : plan.contradictions).push_back(origin);
  }
  std::sort(plan.consistentRows.begin(), plan.consistentRows.end());
  std::sort(plan.contradictions.begin(), plan.contradictions.end());
  return plan;
}
