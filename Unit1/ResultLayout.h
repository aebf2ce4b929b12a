// Where the results of a reduced matrix go in the grid: which equations are dropped, which grid
// row each of the others takes, and which grid column each column takes. Decided once, after
// the reduction, and used both to write the results and to place the verdict's marks.
#pragma once

#include <cstdint>
#include <vector>

struct ResultLayout {
  static constexpr std::uint32_t kDropped = UINT32_MAX;
  // False when sorting and the index row is not a permutation of 0 to cols - 1: the results
  // cannot be put in order, and nothing is written.
  bool numbered = true;
  bool permuted = false;                // the columns stay in the reduction's permuted order
  std::vector<std::uint32_t> shownRow;  // per equation: its 0-based grid row, or kDropped
  std::vector<std::uint32_t> shownCol;  // per column: its 0-based grid column
  std::uint32_t shownRows = 0;          // the equations kept
  std::vector<std::uint32_t> cycles;    // the first column of each cycle of columns that move
};

// The layout of rows[0, equations), whose index row is rows[equations]. When sorting, each
// column goes to the place its index entry names and no equation is dropped; otherwise the
// columns stay in place, and when the index row is permuted, the equations whose entries, the
// right-hand side included, are all zero are dropped, the others keeping their order.
// Examples (index row; the equations that are all zero; sort -> shownCol; shownRow):
//   (0, 1, 2); 2nd; no  -> (0, 1, 2); (0, 1): nothing permuted, nothing dropped
//   (1, 0, 2); 2nd; no  -> (0, 1, 2); (0, kDropped): permuted
//   (1, 0, 2); 2nd; yes -> (1, 0, 2); (0, 1)
//   (0, 0, 2); none; yes -> not numbered
ResultLayout PlanLayout(const double* const* rows, std::uint32_t equations, std::uint32_t cols,
                        bool sort);

// Moves the rows and the columns of rows[0, equations], the index row included, to the places
// layout gives them: afterwards rows[0, layout.shownRows) are the kept equations in grid order,
// rows[layout.shownRows] the index row, and each column stands at its grid column. Moves values
// only; allocates nothing. Requires a numbered layout.
void ApplyLayout(double* const* rows, std::uint32_t equations, std::uint32_t cols,
                 const ResultLayout& layout);
