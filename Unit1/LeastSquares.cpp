#include "Unit1/LeastSquares.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <limits>

#include "Unit1/AnswerScaling.h"
#include "platform/FloatingPoint.h"

namespace {

using Matrix = Eigen::MatrixXd;
using Vector = Eigen::VectorXd;

// The coefficients and the right-hand side, both multiplied by one power of two that brings
// their largest magnitude into [1, 2), so that no norm the decomposition takes can overflow.
void LoadScaled(const SystemValues& system, Matrix& a, Vector& b) {
  const std::uint32_t unknowns = system.cols - 1;
  double largest = 0;
  for (const double v : system.values) largest = std::max(largest, std::fabs(v));
  const double scale = UnitScale(largest);
  a.resize(system.equations, unknowns);
  b.resize(system.equations);
  for (std::uint32_t i = 0; i < system.equations; ++i) {
    const double* row = system.Row(i);
    for (std::uint32_t j = 0; j < unknowns; ++j) a(i, j) = row[j] * scale;
    b(i) = row[unknowns] * scale;
  }
}

// The threshold, relative to the largest pivot, under which the decomposition takes exactly
// the first rank pivots: halfway, on a log scale, between the rank-th pivot and the next.
double ThresholdForRank(const Eigen::ColPivHouseholderQR<Matrix>& qr, std::uint32_t rank) {
  const double largest = std::fabs(qr.maxPivot());
  const auto size = static_cast<std::uint32_t>(std::min(qr.rows(), qr.cols()));
  if (rank == 0 || !(largest > 0)) return 1.0;
  const double last = std::fabs(qr.matrixQR()(rank - 1, rank - 1));
  const double next = rank < size ? std::fabs(qr.matrixQR()(rank, rank)) : 0.0;
  const double between = next > 0 ? std::sqrt(last) * std::sqrt(next) : last / 2;
  return std::max(between / largest, std::numeric_limits<double>::min());
}

// x for the given rank: the column-pivoted QR's own solution when it finds a pivot in every
// column (then x is the only least-squares solution), else the complete orthogonal
// decomposition's, at the QR's own threshold when it finds the same rank, else at one between
// the pivots that takes the given rank (pivots out of order can keep it from taking exactly
// that, and the rank is in doubt then anyway).
Vector SolveForRank(const Matrix& a, const Vector& b, const Eigen::ColPivHouseholderQR<Matrix>& qr,
                    std::uint32_t rank) {
  if (rank == 0) return Vector::Zero(a.cols());
  const bool agreed = qr.rank() == rank;
  if (agreed && rank == a.cols()) return qr.solve(b);
  Eigen::CompleteOrthogonalDecomposition<Matrix> cod;
  if (!agreed) cod.setThreshold(ThresholdForRank(qr, rank));
  cod.compute(a);
  return cod.solve(b);
}

// (Ax - b)_i for every equation, and |Ax - b|_2 / |b|_2, in extended precision.
void Residuals(const SystemValues& system, LeastSquaresSolution& answer) {
  const std::uint32_t unknowns = system.cols - 1;
  answer.residuals.resize(system.equations);
  long double missSquares = 0;
  long double rightSquares = 0;
  for (std::uint32_t i = 0; i < system.equations; ++i) {
    const double* row = system.Row(i);
    long double sum = 0;
    for (std::uint32_t j = 0; j < unknowns; ++j) {
      sum += static_cast<long double>(row[j]) * answer.x[j];
    }
    const long double miss = sum - row[unknowns];
    answer.residuals[i] = StoreDouble(miss);
    missSquares += miss * miss;
    rightSquares += static_cast<long double>(row[unknowns]) * row[unknowns];
  }
  answer.relativeResidual =
      rightSquares > 0 ? static_cast<double>(std::sqrt(missSquares / rightSquares)) : 0.0;
}

}  // namespace

LeastSquaresSolution SolveLeastSquares(const SystemValues& system, std::uint32_t rank) {
  LeastSquaresSolution answer;
  const std::uint32_t unknowns = system.cols == 0 ? 0 : system.cols - 1;
  answer.x.assign(unknowns, 0.0);
  if (unknowns == 0 || system.equations == 0) return answer;
  Matrix a;
  Vector b;
  LoadScaled(system, a, b);
  const Eigen::ColPivHouseholderQR<Matrix> qr(a);
  answer.ownRank = static_cast<std::uint32_t>(qr.rank());
  answer.rank = std::min(rank, static_cast<std::uint32_t>(std::min(a.rows(), a.cols())));
  const Vector x = SolveForRank(a, b, qr, answer.rank);
  for (std::uint32_t j = 0; j < unknowns; ++j) answer.x[j] = StoreDouble(x(j));
  Residuals(system, answer);
  return answer;
}
