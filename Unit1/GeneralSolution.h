// The general solution of a consistent system: x = x0 + t1 v1 + ... + tk vk, one direction per
// free unknown. The free unknowns come from the verdict; with them x0 and every vj are unique.
#pragma once

#include <cstdint>
#include <vector>

#include "Unit1/Verdict.h"

struct GeneralSolution {
  std::uint32_t unknowns = 0;
  std::vector<std::uint32_t> freeUnknowns;  // 0-based, ascending
  std::vector<double> particular;           // x0: every free unknown 0
  // v1 to vk one after another, unknowns entries each: vj is 1 at its free unknown, 0 at the
  // other free ones.
  std::vector<double> directions;

  const double* Direction(std::uint32_t j) const {
    return directions.data() + std::size_t{j} * unknowns;
  }
};

// The general solution of system, whose coefficient columns other than freeUnknowns (0-based,
// ascending) must be independent and whose equations must be consistent, as the verdict found
// them. The pivot columns' block is solved by an LU factorisation with complete pivoting (which
// takes its rank's worth of equations for pivots) after its rows and columns are scaled by
// powers of two, so that an equation or an unknown typed in other units weighs the same, then
// refined from residuals summed in extended precision; the scales are undone exactly. A value
// beyond the range of doubles raises the platform's overflow. Example: x + y + z = 3 with y and z
// free: x0 = (3, 0, 0), v1 = (-1, 1, 0), v2 = (-1, 0, 1).
GeneralSolution SolveGeneral(const SystemValues& system,
                             const std::vector<std::uint32_t>& freeUnknowns);
