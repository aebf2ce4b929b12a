#include "Unit1/VerdictElimination.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Unit1/Eliminate.h"
#include "Unit1/Verdict.h"
#include "platform/WorkerPool.h"

namespace {

// Rows below which the threads would take longer to start than to copy.
constexpr std::uint64_t kMinEntriesPerPart = 4096;

// The powers of two of the unknowns' columns, the right-hand side's 1 last: exact factors.
std::vector<long double> ColumnFactors(const SystemScaling& scaling) {
  std::vector<long double> factors;
  for (const int exponent : scaling.columnExponents) factors.push_back(std::ldexp(1.0L, exponent));
  factors.push_back(1.0L);
  return factors;
}

// The equilibrated system, row by row, the right-hand side last; underflow is set when an
// entry lost digits there.
template <class Real>
std::vector<Real> ScaledCopy(const SystemValues& input, const SystemScaling& scaling,
                             WorkerPool& pool, bool& underflow) {
  const std::uint32_t cols = input.cols;
  std::vector<Real> scaled(std::size_t{input.equations} * cols);
  const std::vector<long double> columns = ColumnFactors(scaling);
  std::vector<char> lost(input.equations, 0);
  const unsigned parts = PartsFor(pool, std::uint64_t{input.equations} * cols, kMinEntriesPerPart);
  ForEachRow(pool, parts, input.equations, [&](std::uint32_t i) {
    const double* row = input.Row(i);
    Real* out = scaled.data() + std::size_t{i} * cols;
    const long double factor = std::ldexp(1.0L, scaling.rowExponents[i]);
    bool any = false;
    for (std::uint32_t j = 0; j < cols; ++j) {
      // Powers of two multiply exactly while the result stays normal.
      out[j] = static_cast<Real>(row[j] * factor * columns[j]);
      any = any || (row[j] != 0 && !(std::fabs(out[j]) >= std::numeric_limits<Real>::min()));
    }
    lost[i] = any;
  });
  underflow = std::find(lost.begin(), lost.end(), 1) != lost.end();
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
template <class Real>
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
template <class Real>
std::vector<long double> BlockFactors(const PivotingElimination<Real>& elimination) {
  const std::uint32_t rank = elimination.Rank();
  const std::vector<std::uint32_t>& cols = elimination.PivotCols();
  std::vector<long double> factors(std::size_t{rank} * rank);
  for (std::uint32_t k = 0; k < rank; ++k) {
    for (std::uint32_t l = 0; l < rank; ++l) {
      factors[std::size_t{k} * rank + l] = elimination.Row(k)[cols[l]];
    }
  }
  return factors;
}

// The scaled solution from the pivot rows, the free unknowns 0: U x0 = the reduced right-hand
// sides, in the pivot columns only.
template <class Real>
std::vector<long double> ParticularSolution(const PivotingElimination<Real>& elimination,
                                            std::uint32_t cols) {
  const std::uint32_t rank = elimination.Rank();
  const std::vector<std::uint32_t>& pivotCols = elimination.PivotCols();
  std::vector<long double> x(cols - 1, 0.0L);
  for (std::uint32_t k = rank; k-- > 0;) {
    const Real* row = elimination.Row(k);
    long double sum = row[cols - 1];
    for (std::uint32_t l = k + 1; l < rank; ++l) sum -= row[pivotCols[l]] * x[pivotCols[l]];
    x[pivotCols[k]] = sum / row[pivotCols[k]];
  }
  return x;
}

// The bound that the reduced right-hand side of an equation left without a pivot must keep
// to for x0: tolerance * (sum_j |a_ij| |x0_j| + |b_i|).
template <class Real>
long double ConsistencyBound(const Real* scaledRow, const std::vector<long double>& x0,
                             std::uint32_t cols, long double tolerance) {
  long double sum = std::fabs(static_cast<long double>(scaledRow[cols - 1]));
  for (std::uint32_t j = 0; j + 1 < cols; ++j) sum += std::fabs(scaledRow[j]) * std::fabs(x0[j]);
  return tolerance * sum;
}

// The plan from an elimination in Real; near is set when a decision lies close enough to the
// tolerance that the rounding of doubles could have taken it.
template <class Real>
EliminationPlan PlanIn(const SystemValues& input, const SystemScaling& scaling, WorkerPool& pool,
                       bool& near) {
  EliminationPlan plan;
  plan.scaling = scaling;
  const std::uint32_t cols = input.cols;
  const long double tolerance = scaling.tolerance;
  bool underflow = false;
  const std::vector<Real> scaled = ScaledCopy<Real>(input, plan.scaling, pool, underflow);
  PivotingElimination<Real> elimination(scaled, input.equations, cols,
                                        static_cast<Real>(tolerance));
  elimination.Run(pool);
  const std::uint32_t rank = elimination.Rank();
  for (std::uint32_t k = 0; k < rank; ++k) {
    plan.pivotRows.push_back(elimination.Origin(k));
    plan.pivotUnknowns.push_back(elimination.PivotCols()[k]);
  }
  plan.anyPivot = rank != 0;
  plan.smallestPivot = elimination.SmallestPivot();
  plan.largestRefused = elimination.LargestRefused();
  near = underflow || (plan.anyPivot && plan.smallestPivot.magnitude < 0x1p30L * tolerance) ||
         plan.largestRefused.magnitude > 0x1p-20L * tolerance;
  plan.factors = BlockFactors(elimination);
  const std::vector<long double> x0 = ParticularSolution(elimination, cols);
  for (std::uint32_t i = rank; i < input.equations; ++i) {
    const std::uint32_t origin = elimination.Origin(i);
    const long double bound =
        ConsistencyBound(scaled.data() + std::size_t{origin} * cols, x0, cols, tolerance);
    const long double reduced = std::fabs(static_cast<long double>(elimination.Row(i)[cols - 1]));
    near = near || (reduced > 0x1p-20L * bound && reduced < 0x1p20L * bound);
    (reduced <= bound ? plan.consistentRows : plan.contradictions).push_back(origin);
  }
  std::sort(plan.consistentRows.begin(), plan.consistentRows.end());
  std::sort(plan.contradictions.begin(), plan.contradictions.end());
  return plan;
}

}  // namespace

bool EliminationPlan::SmallPivotUncertain() const {
  return anyPivot && smallestPivot.magnitude < 0x1p20L * scaling.tolerance;
}

bool EliminationPlan::RefusalUncertain() const {
  return largestRefused.magnitude > scaling.tolerance / 16;
}

EliminationPlan PlanElimination(const SystemValues& input, WorkerPool& pool) {
  const SystemScaling scaling = EquilibrationOf(input);
  // Doubles decide as extended precision would unless a decision lies near the tolerance, where
  // the extended precision's smaller rounding residues tell data from rounding.
  bool near = false;
  EliminationPlan plan = PlanIn<double>(input, scaling, pool, near);
  if (!near) return plan;
  return PlanIn<long double>(input, scaling, pool, near);
}
