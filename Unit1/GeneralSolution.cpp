#include "Unit1/GeneralSolution.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>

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
  const Matrix solution =
      Eigen::HouseholderQR<Matrix>(block).solve(RightSides(system, freeUnknowns, rowScales));
  ScatterSolution(solution, 0, pivots, colScales, answer.particular.data());
  for (std::size_t j = 0; j < freeUnknowns.size(); ++j) {
    ScatterSolution(solution, static_cast<Eigen::Index>(j + 1), pivots, colScales,
                    answer.directions.data() + j * answer.unknowns);
  }
  return answer;
}
