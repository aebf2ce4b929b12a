#include "Unit1/Verdict.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Unit1/ConditionEstimate.h"
#include "Unit1/Eliminate.h"
#include "platform/WorkerPool.h"

namespace {

constexpr long double kEpsilon = 0x1p-52L;
// Rows below which the threads would take longer to start than to copy or sum.
constexpr std::uint64_t kMinEntriesPerPart = 4096;

// Rows of the input a part takes at least, in entries.
std::uint64_t RowEntries(std::uint32_t rows, std::uint32_t cols) {
  return std::uint64_t{rows} * cols;
}

struct Norms {
  long double coefficients = 0;  // |A| in the infinity norm, A the coefficients
  long double augmented = 0;     // |[A b]|, with the right-hand side b as the last column
  long double rightSide = 0;     // |b|
};

Norms NormsOf(const SystemValues& input) {
  Norms norms;
  const std::uint32_t unknowns = input.cols - 1;
  for (std::uint32_t i = 0; i < input.equations; ++i) {
    const double* row = input.Row(i);
    long double sum = 0;
    for (std::uint32_t j = 0; j < unknowns; ++j) sum += std::fabs(row[j]);
    const long double b = std::fabs(row[unknowns]);
    norms.coefficients = std::max(norms.coefficients, sum);
    norms.augmented = std::max(norms.augmented, sum + b);
    norms.rightSide = std::max(norms.rightSide, b);
  }
  return norms;
}

// Gauss elimination with partial pivoting over the coefficient columns of a copy of the
// system. The rows are exchanged by their pointers; each row below a pivot keeps its
// multiplier in the pivot column, so that the pivot rows and columns end as the LU factors of
// the block they span.
//
// The columns are taken in panels: a panel's pivots are found, and its own columns reduced, on
// one thread; then the pivot rows' later columns, in order; then every row below them takes
// all of the panel's multiples at once, the rows shared among the pool's threads. Each entry
// still takes the multiples one after another in pivot order, so the values are those of the
// column-by-column loop, for any number of threads, while the threads meet once a panel
// instead of once a pivot, and each row is read once a panel instead of once a pivot.
class PivotingElimination {
 public:
  PivotingElimination(const SystemValues& input, long double tolerance)
      : cols_(input.cols), equations_(input.equations), tolerance_(tolerance), work_(input) {
    rows_.resize(equations_);
    origin_.resize(equations_);
    for (std::uint32_t i = 0; i < equations_; ++i) {
      rows_[i] = work_.values.data() + std::size_t{i} * cols_;
      origin_[i] = i;
    }
  }

  void Run(WorkerPool& pool) {
    const unsigned parts =
        std::clamp(EliminationParts(equations_, cols_, pool), 1u, pool.Parallelism());
    const std::uint32_t unknowns = cols_ - 1;
    std::uint32_t from = 0;
    while (from < unknowns && Rank() < equations_) {
      const std::uint32_t to = std::min(unknowns, from + kPanel);
      const std::uint32_t first = Rank();
      FactorPanel(from, to);
      const std::uint32_t found = Rank() - first;
      if (found != 0) {
        UpdatePivotRows(first, to);
        ForEachRow(pool, parts, equations_ - Rank(),
                   [&](std::uint32_t k) { UpdateRow(rows_[Rank() + k], first, to); });
      }
      from = to;
    }
  }

  std::uint32_t Rank() const { return static_cast<std::uint32_t>(pivotCols_.size()); }
  const std::vector<std::uint32_t>& PivotCols() const { return pivotCols_; }
  // Row i after the elimination, and the equation of the input it came from.
  const double* Row(std::uint32_t i) const { return rows_[i]; }
  std::uint32_t Origin(std::uint32_t i) const { return origin_[i]; }

 private:
  static constexpr std::uint32_t kPanel = 32;

  // Pivots of columns [from, to) and their multiples subtracted within those columns.
  void FactorPanel(std::uint32_t from, std::uint32_t to) {
    for (std::uint32_t col = from; col < to && Rank() < equations_; ++col) {
      const std::uint32_t rank = Rank();
      std::uint32_t best = rank;
      for (std::uint32_t i = rank + 1; i < equations_; ++i) {
        if (std::fabs(rows_[i][col]) > std::fabs(rows_[best][col])) best = i;
      }
      // Not (magnitude > tolerance) fails for a NaN as well.
      if (!(std::fabs(rows_[best][col]) > tolerance_)) continue;
      std::swap(rows_[rank], rows_[best]);
      std::swap(origin_[rank], origin_[best]);
      pivotCols_.push_back(col);
      const double* pivotRow = rows_[rank];
      for (std::uint32_t i = rank + 1; i < equations_; ++i) {
        double* row = rows_[i];
        const double factor = row[col] / pivotRow[col];
        row[col] = factor;
        if (factor != 0.0) SubtractScaled(row + col + 1, pivotRow + col + 1, factor, to - col - 1);
      }
    }
  }

  // The panel's pivot rows from column to on, each after the pivots above it.
  void UpdatePivotRows(std::uint32_t first, std::uint32_t to) {
    for (std::uint32_t p = first + 1; p < Rank(); ++p) UpdateRow(rows_[p], first, p, to);
  }

  // Row from column to on, less the multiples of the panel's pivot rows first to end.
  void UpdateRow(double* row, std::uint32_t first, std::uint32_t end, std::uint32_t to) const {
    for (std::uint32_t q = first; q < end; ++q) {
      const double factor = row[pivotCols_[q]];
      if (factor != 0.0) SubtractScaled(row + to, rows_[q] + to, factor, cols_ - to);
    }
  }
  void UpdateRow(double* row, std::uint32_t first, std::uint32_t to) const {
    UpdateRow(row, first, Rank(), to);
  }

  // out[k] -= in[k] * factor: the inner loop, in doubles, two or more at a time.
  static void SubtractScaled(double* __restrict out, const double* __restrict in, double factor,
                             std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) out[k] -= in[k] * factor;
  }

  const std::uint32_t cols_;
  const std::uint32_t equations_;
  const long double tolerance_;
  SystemValues work_;
  std::vector<double*> rows_;
  std::vector<std::uint32_t> origin_;
  std::vector<std::uint32_t> pivotCols_;
};

// The condition number of the block of the pivot rows and pivot columns.
double ConditionOfPivots(const SystemValues& input, const PivotingElimination& elimination) {
  const std::uint32_t rank = elimination.Rank();
  if (rank == 0) return std::numeric_limits<double>::quiet_NaN();
  const std::vector<std::uint32_t>& cols = elimination.PivotCols();
  LuFactors factors;
  factors.n = rank;
  factors.lu.resize(std::size_t{rank} * rank);
  std::vector<long double> columnSums(rank, 0.0L);
  for (std::uint32_t k = 0; k < rank; ++k) {
    const double* row = elimination.Row(k);
    const double* entered = input.Row(elimination.Origin(k));
    double* out = factors.lu.data() + std::size_t{k} * rank;
    for (std::uint32_t l = 0; l < rank; ++l) {
      out[l] = row[cols[l]];
      columnSums[l] += std::fabs(entered[cols[l]]);
    }
  }
  const long double norm = *std::max_element(columnSums.begin(), columnSums.end());
  return static_cast<double>(norm * EstimateInverseNorm1(factors));
}

// The solution the grid shows: each pivot row's right-hand side for its unknown, 0 for the
// rest. The right-hand side is the column whose index entry is the last variable.
std::vector<long double> ShownSolution(const ShownSystem& shown) {
  const std::uint32_t unknowns = shown.cols - 1;
  std::vector<long double> x(unknowns, 0.0L);
  const double* index = shown.rows[shown.equations];
  std::uint32_t rhs = unknowns;
  for (std::uint32_t j = 0; j < shown.cols; ++j) {
    if (index[j] == static_cast<double>(unknowns)) rhs = j;
  }
  for (const ShownPivot& pivot : shown.pivots) {
    if (pivot.variable < unknowns) x[pivot.variable] = shown.rows[pivot.row][rhs];
  }
  return x;
}

double Residual(const SystemValues& input, const std::vector<long double>& x, const Norms& norms,
                WorkerPool& pool) {
  const std::uint32_t unknowns = input.cols - 1;
  std::vector<long double> misses(input.equations, 0.0L);
  const unsigned parts =
      PartsFor(pool, RowEntries(input.equations, input.cols), kMinEntriesPerPart);
  ForEachRow(pool, parts, input.equations, [&](std::uint32_t i) {
    const double* row = input.Row(i);
    long double sum = 0;
    for (std::uint32_t j = 0; j < unknowns; ++j) sum += row[j] * x[j];
    misses[i] = std::fabs(sum - row[unknowns]);
  });
  long double largest = 0;
  for (const long double miss : misses) largest = std::max(largest, miss);
  long double xNorm = 0;
  for (const long double v : x) xNorm = std::max(xNorm, std::fabs(v));
  const long double scale = norms.coefficients * xNorm + norms.rightSide;
  if (largest == 0) return 0.0;
  return static_cast<double>(largest / scale);
}

// The shown rows that read 0 = b: every coefficient 0, the right-hand side b not 0.
std::vector<std::uint32_t> RowsReadingZeroIsB(const ShownSystem& shown) {
  const double* index = shown.rows[shown.equations];
  const double last = static_cast<double>(shown.cols - 1);
  std::vector<std::uint32_t> found;
  for (std::uint32_t i = 0; i < shown.equations; ++i) {
    if (shown.layout.shownRow[i] == ShownSystem::kDropped) continue;
    bool zero = true;
    bool rhs = false;
    for (std::uint32_t j = 0; j < shown.cols; ++j) {
      if (index[j] == last) {
        rhs = shown.rows[i][j] != 0.0;
      } else if (shown.rows[i][j] != 0.0) {
        zero = false;
      }
    }
    if (zero && rhs) found.push_back(shown.layout.shownRow[i]);
  }
  return found;
}

std::vector<std::uint32_t> ShownColumnsOf(const ShownSystem& shown,
                                          const std::vector<std::uint32_t>& variables) {
  const double* index = shown.rows[shown.equations];
  std::vector<std::uint32_t> columns;
  for (const std::uint32_t variable : variables) {
    for (std::uint32_t j = 0; j < shown.cols; ++j) {
      if (index[j] == static_cast<double>(variable)) columns.push_back(shown.layout.shownCol[j]);
    }
  }
  return columns;
}

// Where each column of a matrix goes so that column v holds variable v, by the index row;
// empty when the columns are in order already (or the row is no permutation of 0 to cols - 1).
std::vector<std::uint32_t> VariablePlaces(const double* indexRow, std::uint32_t cols) {
  std::vector<std::uint32_t> place(cols);
  std::vector<bool> seen(cols, false);
  bool inOrder = true;
  for (std::uint32_t j = 0; j < cols; ++j) {
    const double v = indexRow[j];
    if (!(v >= 0 && v < cols) || seen[static_cast<std::uint32_t>(v)]) return {};
    place[j] = static_cast<std::uint32_t>(v);
    seen[place[j]] = true;
    inOrder = inOrder && place[j] == j;
  }
  if (inOrder) return {};
  return place;
}

}  // namespace

SystemValues CopySystem(const double* const* rows, std::uint32_t equations, std::uint32_t cols,
                        WorkerPool& pool) {
  SystemValues copy;
  copy.equations = equations;
  copy.cols = cols;
  copy.values.resize(std::size_t{equations} * cols);
  const std::vector<std::uint32_t> place = VariablePlaces(rows[equations], cols);
  const unsigned parts = PartsFor(pool, RowEntries(equations, cols), kMinEntriesPerPart);
  ForEachRow(pool, parts, equations, [&](std::uint32_t i) {
    double* out = copy.values.data() + std::size_t{i} * cols;
    if (place.empty()) {
      std::memcpy(out, rows[i], sizeof(double) * cols);
      return;
    }
    for (std::uint32_t j = 0; j < cols; ++j) out[place[j]] = rows[i][j];
  });
  return copy;
}

Verdict EmptyVerdict() {
  Verdict verdict;
  verdict.warnings.push_back(VerdictWarning::kEmptyExtent);
  return verdict;
}

Verdict JudgeSystem(const SystemValues& input, const ShownSystem& shown, WorkerPool& pool) {
  if (input.equations == 0 || input.cols == 0) return EmptyVerdict();
  Verdict verdict;
  verdict.equations = input.equations;
  verdict.unknowns = input.cols - 1;
  verdict.shownRows = shown.layout.shownRows;
  const Norms norms = NormsOf(input);
  const long double size = std::max(input.equations, input.cols);
  const long double tolerance = size * kEpsilon * norms.coefficients;
  const long double augmentedTolerance = size * kEpsilon * norms.augmented;

  PivotingElimination elimination(input, tolerance);
  elimination.Run(pool);
  verdict.rank = elimination.Rank();
  for (std::uint32_t i = verdict.rank; i < input.equations; ++i) {
    if (std::fabs(elimination.Row(i)[input.cols - 1]) > augmentedTolerance) {
      verdict.contradictions.push_back(elimination.Origin(i));
    }
  }
  std::sort(verdict.contradictions.begin(), verdict.contradictions.end());
  if (!verdict.contradictions.empty()) {
    verdict.kind = SolutionKind::kNone;
    verdict.contradictionRows = RowsReadingZeroIsB(shown);
  } else if (verdict.rank < verdict.unknowns) {
    verdict.kind = SolutionKind::kInfinite;
    const std::vector<std::uint32_t>& pivots = elimination.PivotCols();
    for (std::uint32_t j = 0; j < verdict.unknowns; ++j) {
      if (!std::binary_search(pivots.begin(), pivots.end(), j)) verdict.freeUnknowns.push_back(j);
    }
    verdict.freeColumns = ShownColumnsOf(shown, verdict.freeUnknowns);
  } else {
    verdict.kind = SolutionKind::kUnique;
  }
  verdict.condition = ConditionOfPivots(input, elimination);
  verdict.residual = Residual(input, ShownSolution(shown), norms, pool);

  for (const ShownPivot& pivot : shown.pivots) {
    const long double bound = pivot.variable < verdict.unknowns ? tolerance : augmentedTolerance;
    if (std::fabs(pivot.value) <= bound) {
      ShownPivot where = pivot;
      where.row = shown.layout.shownRow[pivot.row];
      where.col = shown.layout.shownCol[pivot.col];
      verdict.residuePivots.push_back(where);
    }
  }
  if (!verdict.residuePivots.empty()) verdict.warnings.push_back(VerdictWarning::kResiduePivot);
  if (verdict.kind != SolutionKind::kNone && !(verdict.residual <= Verdict::kLargeResidual)) {
    verdict.warnings.push_back(VerdictWarning::kLargeResidual);
  }
  if (!(verdict.condition <= Verdict::kIllConditioned) && !std::isnan(verdict.condition)) {
    verdict.warnings.push_back(VerdictWarning::kIllConditioned);
  }
  return verdict;
}

int TrustedDigits(double condition) {
  if (std::isnan(condition)) return 14;
  if (!(condition < 1e300)) return 0;
  const double digits = std::floor(16.0 - std::log10(std::max(condition, 1.0)));
  return static_cast<int>(std::clamp(digits, 0.0, 14.0));
}
