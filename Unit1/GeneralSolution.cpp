#include "Unit1/GeneralSolution.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <limits>

#include "Unit1/AnswerScaling.h"
#include "platform/FloatingPoint.h"

namespace {

using Matrix = Eigen::MatrixXd;

// The coefficient columns that are not free, in order.
std::vector<std::uint32_t> PivotColumns(std::uint32_t unknowns,
                                        const std::vector<std::uint32_t>& freeUnknowns) {
  std::vector<std::uint32_t> pivots;
  for (std::uint32_t j = 0; j < unknowns; ++j) {
    if (!std::binary_search(freeUnknowns.begin(), freeUnknowns.end(), j)) pivots.push_back(j);
  }
  return pivots;
}

// Each equation's scale: its largest magnitude over the coefficients and the right-hand side
// brought into [1, 2).
std::vector<double> RowScales(const SystemValues& system) {
  std::vector<double> scales(system.equations);
  for (std::uint32_t i = 0; i < system.equations; ++i) {
    const double* row = system.Row(i);
    double largest = 0;
    for (std::uint32_t j = 0; j < system.cols; ++j) largest = std::max(largest, std::fabs(row[j]));
    scales[i] = UnitScale(largest);
  }
  return scales;
}

// The pivot columns' block with its rows scaled, then each column brought into [1, 2) by
// colScales.
Matrix PivotBlock(const SystemValues& system, const std::vector<std::uint32_t>& pivots,
                  const std::vector<double>& rowScales, std::vector<double>& colScales) {
  Matrix block(system.equations, static_cast<Eigen::Index>(pivots.size()));
  colScales.assign(pivots.size(), 1.0);
  for (std::size_t l = 0; l < pivots.size(); ++l) {
    double largest = 0;
    for (std::uint32_t i = 0; i < system.equations; ++i) {
      block(i, static_cast<Eigen::Index>(l)) = system.Row(i)[pivots[l]] * rowScales[i];
      largest = std::max(largest, std::fabs(block(i, static_cast<Eigen::Index>(l))));
    }
    colScales[l] = UnitScale(largest);
    block.col(static_cast<Eigen::Index>(l)) *= colScales[l];
  }
  return block;
}

// The right-hand sides the block is solved for: b, then minus each free column, rows scaled.
Matrix RightSides(const SystemValues& system, const std::vector<std::uint32_t>& freeUnknowns,
                  const std::vector<double>& rowScales) {
  const std::uint32_t unknowns = system.cols - 1;
  Matrix sides(system.equations, static_cast<Eigen::Index>(freeUnknowns.size() + 1));
  for (std::uint32_t i = 0; i < system.equations; ++i) {
    const double* row = system.Row(i);
    sides(i, 0) = row[unknowns] * rowScales[i];
    for (std::size_t j = 0; j < freeUnknowns.size(); ++j) {
      sides(i, static_cast<Eigen::Index>(j + 1)) = -row[freeUnknowns[j]] * rowScales[i];
    }
  }
  return sides;
}

// Steps of iterative refinement at most: each takes the error of a well-conditioned block's
// solution down by about the factor of double rounding, and two cost less than the factoring.
constexpr int kRefinements = 2;

// Equations whose sums run side by side, so that the additions need not wait on each other.
constexpr Eigen::Index kRun = 4;

// The right-hand sides less the block times the solution, each entry summed in extended
// precision; true when every entry is 0. transposed is the block's transpose, so that each
// equation's coefficients lie together.
bool Residual(const Matrix& transposed, const Matrix& sides, const Matrix& solution,
              Matrix& residual) {
  const Eigen::Index rows = sides.rows();
  const Eigen::Index unknowns = transposed.rows();
  residual.resize(rows, sides.cols());
  bool zero = true;
  for (Eigen::Index k = 0; k < sides.cols(); ++k) {
    const double* x = solution.col(k).data();
    for (Eigen::Index first = 0; first < rows; first += kRun) {
      const Eigen::Index count = std::min(kRun, rows - first);
      long double sums[kRun] = {};
      const double* a[kRun] = {};
      for (Eigen::Index t = 0; t < count; ++t) {
        sums[t] = sides(first + t, k);
        a[t] = transposed.col(first + t).data();
      }
      for (Eigen::Index j = 0; j < unknowns; ++j) {
        const long double xj = x[j];
        for (Eigen::Index t = 0; t < count; ++t) sums[t] -= a[t][j] * xj;
      }
      for (Eigen::Index t = 0; t < count; ++t) {
        residual(first + t, k) = static_cast<double>(sums[t]);
        zero = zero && sums[t] == 0;
      }
    }
  }
  return zero;
}

// The solution corrected by the same factors from its extended-precision residual, until the
// residual is 0 or a correction changes nothing.
void Refine(const Matrix& block, const Matrix& sides, const Eigen::FullPivLU<Matrix>& lu,
            Matrix& solution) {
  const Matrix transposed = block.transpose();
  Matrix residual;
  for (int step = 0; step < kRefinements; ++step) {
    if (Residual(transposed, sides, solution, residual)) return;
    const Matrix corrected = solution + lu.solve(residual);
    if (corrected == solution || !corrected.allFinite()) return;
    solution = corrected;
  }
}

// Column k of the block's solution written into out at the pivot columns, scaled back.
void ScatterSolution(const Matrix& solution, Eigen::Index k,
                     const std::vector<std::uint32_t>& pivots, const std::vector<double>& colScales,
                     double* out) {
  for (std::size_t l = 0; l < pivots.size(); ++l) {
    out[pivots[l]] = StoreDouble(
        static_cast<long double>(solution(static_cast<Eigen::Index>(l), k)) * colScales[l]);
  }
}

}  // namespace

GeneralSolution SolveGeneral(const SystemValues& system,
                             const std::vector<std::uint32_t>& freeUnknowns) {
  GeneralSolution answer;
  answer.unknowns = system.cols == 0 ? 0 : system.cols - 1;
  answer.freeUnknowns = freeUnknowns;
  answer.particular.assign(answer.unknowns, 0.0);
  answer.directions.assign(std::size_t{answer.unknowns} * freeUnknowns.size(), 0.0);
  for (std::size_t j = 0; j < freeUnknowns.size(); ++j) {
    answer.directions[j * answer.unknowns + freeUnknowns[j]] = 1.0;
  }
  const std::vector<std::uint32_t> pivots = PivotColumns(answer.unknowns, freeUnknowns);
  if (pivots.empty() || system.equations == 0) return answer;

  const std::vector<double> rowScales = RowScales(system);
  std::vector<double> colScales;
  const Matrix block = PivotBlock(system, pivots, rowScales, colScales);
  const Matrix sides = RightSides(system, freeUnknowns, rowScales);
  // The verdict has decided the rank: every pivot the factorisation finds counts.
  Eigen::FullPivLU<Matrix> lu;
  lu.setThreshold(std::numeric_limits<double>::min());
  lu.compute(block);
  Matrix solution = lu.solve(sides);
  Refine(block, sides, lu, solution);
  ScatterSolution(solution, 0, pivots, colScales, answer.particular.data());
  for (std::size_t j = 0; j < freeUnknowns.size(); ++j) {
    ScatterSolution(solution, static_cast<Eigen::Index>(j + 1), pivots, colScales,
                    answer.directions.data() + j * answer.unknowns);
  }
  return answer;
}
