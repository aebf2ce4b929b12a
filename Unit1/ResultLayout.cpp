#include "Unit1/ResultLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// True when an index entry does not name its own column.
bool IsPermuted(const double* indexRow, std::uint32_t cols) {
  for (std::uint32_t j = 0; j < cols; ++j) {
    if (indexRow[j] != static_cast<double>(j)) return true;
  }
  return false;
}

bool IsZeroRow(const double* row, std::uint32_t cols) {
  return std::all_of(row, row + cols, [](double v) { return v == 0.0; });
}

// Each column at the place of its index entry; false when the entries are not 0 to cols - 1.
bool PlaceColumnsInOrder(const double* indexRow, std::uint32_t cols,
                         std::vector<std::uint32_t>& shownCol) {
  std::vector<bool> taken(cols, false);
  for (std::uint32_t j = 0; j < cols; ++j) {
    const double entry = indexRow[j];
    if (!(entry >= 0.0 && entry < static_cast<double>(cols)) || std::trunc(entry) != entry) {
      return false;
    }
    const auto place = static_cast<std::uint32_t>(entry);
    if (taken[place]) return false;
    taken[place] = true;
    shownCol[j] = place;
  }
  return true;
}

// True when the cycle of the permutation through start has no smaller column: the cycle is
// moved once, from there.
bool LeadsItsCycle(const std::vector<std::uint32_t>& to, std::uint32_t start) {
  std::uint32_t j = to[start];
  while (j > start) j = to[j];
  return j == start;
}

// Moves row[j] to row[to[j]] for every j, cycle by cycle.
void PermuteRow(double* row, const std::vector<std::uint32_t>& to,
                const std::vector<std::uint32_t>& cycles) {
  for (const std::uint32_t start : cycles) {
    double carried = row[start];
    for (std::uint32_t j = to[start]; j != start; j = to[j]) std::swap(carried, row[j]);
    row[start] = carried;
  }
}

}  // namespace

ResultLayout PlanLayout(const double* const* rows, std::uint32_t equations, std::uint32_t cols,
                        bool sort) {
  ResultLayout layout;
  const double* indexRow = rows[equations];
  layout.shownCol.resize(cols);
  for (std::uint32_t j = 0; j < cols; ++j) layout.shownCol[j] = j;
  if (sort && !PlaceColumnsInOrder(indexRow, cols, layout.shownCol)) {
    layout.numbered = false;
    return layout;
  }
  for (std::uint32_t j = 0; j < cols; ++j) {
    if (layout.shownCol[j] != j && LeadsItsCycle(layout.shownCol, j)) layout.cycles.push_back(j);
  }
  layout.permuted = !sort && IsPermuted(indexRow, cols);
  layout.shownRow.resize(equations);
  std::uint32_t kept = 0;
  for (std::uint32_t i = 0; i < equations; ++i) {
    // The header tells the columns apart, so rows that say nothing can go.
    const bool dropped = layout.permuted && IsZeroRow(rows[i], cols);
    layout.shownRow[i] = dropped ? ResultLayout::kDropped : kept++;
  }
  layout.shownRows = kept;
  return layout;
}

void ApplyLayout(double* const* rows, std::uint32_t equations, std::uint32_t cols,
                 const ResultLayout& layout) {
  for (std::uint32_t i = 0; i < equations; ++i) {
    const std::uint32_t to = layout.shownRow[i];
    if (to != ResultLayout::kDropped && to != i) std::copy_n(rows[i], cols, rows[to]);
  }
  if (layout.shownRows != equations) std::copy_n(rows[equations], cols, rows[layout.shownRows]);
  if (layout.cycles.empty()) return;
  for (std::uint32_t r = 0; r <= layout.shownRows; ++r) {
    PermuteRow(rows[r], layout.shownCol, layout.cycles);
  }
}
