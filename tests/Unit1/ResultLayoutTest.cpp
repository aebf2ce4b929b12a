// The layout of a reduced matrix's results: the header's examples, and moving the values to
// their places against moving them one by one into a fresh matrix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "Unit1/ResultLayout.h"

namespace {

using Indices = std::vector<std::uint32_t>;
constexpr std::uint32_t kDropped = ResultLayout::kDropped;

// A matrix of equations rows and an index row, with the row pointers the layout works on.
struct Rows {
  Rows(std::vector<std::vector<double>> equations, std::vector<double> index)
      : values(std::move(equations)) {
    values.push_back(std::move(index));
    for (auto& row : values) pointers.push_back(row.data());
  }
  std::uint32_t Equations() const { return static_cast<std::uint32_t>(values.size() - 1); }
  std::uint32_t Cols() const { return static_cast<std::uint32_t>(values.back().size()); }
  std::vector<std::vector<double>> values;
  std::vector<double*> pointers;
};

TEST(ResultLayout, HeaderExamples) {
  const struct {
    const char* name;
    std::vector<double> index;
    bool sort;
    bool numbered;
    bool permuted;
    Indices shownCol;
    Indices shownRow;
  } cases[] = {
      {"natural order keeps a zero row", {0, 1, 2}, false, true, false, {0, 1, 2}, {0, 1}},
      {"permuted drops it", {1, 0, 2}, false, true, true, {0, 1, 2}, {0, kDropped}},
      {"sorted keeps it", {1, 0, 2}, true, true, false, {1, 0, 2}, {0, 1}},
      {"a repeated entry", {0, 0, 2}, true, false, false, {}, {}},
      {"an entry out of range", {0, 3, 1}, true, false, false, {}, {}},
      {"a fraction", {0, 1.5, 2}, true, false, false, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Rows rows({{1, 2, 3}, {0, 0, 0}}, c.index);
    const ResultLayout layout = PlanLayout(rows.pointers.data(), 2, 3, c.sort);
    EXPECT_EQ(layout.numbered, c.numbered);
    if (!c.numbered) continue;
    EXPECT_EQ(layout.permuted, c.permuted);
    EXPECT_EQ(layout.shownCol, c.shownCol);
    EXPECT_EQ(layout.shownRow, c.shownRow);
  }
}

// Several zero rows, among them the first and the last, and one that is 0 = 5: kept.
TEST(ResultLayout, DroppedRowsCloseUpInOrder) {
  Rows rows({{0, 0, 0}, {1, 2, 3}, {0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {4, 0, 0}, {0, 0, 0}},
            {1, 0, 2});
  const ResultLayout layout = PlanLayout(rows.pointers.data(), rows.Equations(), 3, false);
  EXPECT_EQ(layout.shownRow, (Indices{kDropped, 0, kDropped, kDropped, 1, 2, kDropped}));
  ASSERT_EQ(layout.shownRows, 3u);
  ApplyLayout(rows.pointers.data(), rows.Equations(), 3, layout);
  const std::vector<std::vector<double>> kept = {{1, 2, 3}, {0, 0, 5}, {4, 0, 0}, {1, 0, 2}};
  for (std::size_t r = 0; r < kept.size(); ++r) EXPECT_EQ(rows.values[r], kept[r]) << r;
}

// Permutations of every cycle shape that random draws give, up to a full system's width.
TEST(ResultLayout, SortingMovesEveryColumnToItsIndex) {
  std::mt19937 random(5);
  for (const std::uint32_t cols : {1u, 2u, 3u, 7u, 64u, 513u}) {
    SCOPED_TRACE(cols);
    for (int trial = 0; trial < 20; ++trial) {
      std::vector<double> index(cols);
      for (std::uint32_t j = 0; j < cols; ++j) index[j] = j;
      std::shuffle(index.begin(), index.end(), random);
      std::vector<std::vector<double>> equations(3, std::vector<double>(cols));
      for (auto& row : equations) {
        for (double& v : row) v = std::uniform_real_distribution<double>(-1, 1)(random);
      }
      Rows rows(equations, index);
      const ResultLayout layout = PlanLayout(rows.pointers.data(), 3, cols, true);
      ASSERT_TRUE(layout.numbered);
      ApplyLayout(rows.pointers.data(), 3, cols, layout);
      for (std::uint32_t r = 0; r < 3; ++r) {
        std::vector<double> expected(cols);
        for (std::uint32_t j = 0; j < cols; ++j) {
          expected[static_cast<std::uint32_t>(index[j])] = equations[r][j];
        }
        ASSERT_EQ(rows.values[r], expected) << r;
      }
      for (std::uint32_t j = 0; j < cols; ++j) ASSERT_EQ(rows.values[3][j], j);
    }
  }
}

}  // namespace
