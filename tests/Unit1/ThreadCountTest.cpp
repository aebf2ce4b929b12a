// The same systems reduced, solved, loaded and pasted with one thread, two and fifteen: every
// stored bit, every cell, every message and every error must be the same. The pools here have
// their own workers, more than the processors of a small machine, so the shared steps run
// with parts that come late or not at all.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "Unit1/CoefficientMatrix.h"
#include "Unit1/Eliminate.h"
#include "Unit1/MatrixLoad.h"
#include "Unit1/Paste.h"
#include "Unit1/Solve.h"
#include "Unit1/Worksheet.h"
#include "Unit1/WorksheetState.h"
#include "platform/FloatingPoint.h"
#include "platform/WorkerPool.h"
#include "tests/support/TestSupport.h"

namespace {

using Rows = std::vector<std::vector<double>>;
constexpr unsigned kParts[] = {1, 2, 15};

WorkerPool& FifteenPartPool() {
  static WorkerPool pool(14);
  return pool;
}

// The outcome of one reduction: every stored bit of the equations and the index row, or the
// error it ended with.
struct Reduction {
  std::vector<std::uint64_t> bits;
  std::string error;
  bool operator==(const Reduction&) const = default;
};

Reduction Reduce(const Rows& equations, std::uint32_t cols, unsigned parts) {
  // Separate exact-size rows, as the tests of the single-thread reduction use.
  std::vector<std::unique_ptr<double[]>> owned;
  CoefficientMatrix matrix;
  auto add = [&](const std::vector<double>& values) {
    owned.push_back(std::make_unique<double[]>(cols));
    std::copy(values.begin(), values.end(), owned.back().get());
    matrix.rowArrays.push_back(owned.back().get());
  };
  for (const auto& row : equations) add(row);
  std::vector<double> index(cols);
  std::iota(index.begin(), index.end(), 0.0);
  add(index);
  matrix.allocatedRows = static_cast<std::uint32_t>(equations.size());
  Reduction result;
  std::uint32_t n = matrix.allocatedRows;
  try {
    Eliminate(matrix, n, cols, FifteenPartPool(), parts);
  } catch (const EOverflow&) {
    result.error = "overflow";
  } catch (const EInvalidOp&) {
    result.error = "invalid";
  }
  for (double* row : matrix.rowArrays) {
    for (std::uint32_t c = 0; c < cols; ++c)
      result.bits.push_back(std::bit_cast<std::uint64_t>(row[c]));
  }
  // After an error the entries are whatever each thread had reached; only the error counts.
  if (!result.error.empty()) result.bits.clear();
  return result;
}

struct SystemCase {
  std::string name;
  Rows equations;
  std::uint32_t cols;
  std::string error = {};  // the error the reduction ends with, if any
};

// Entries drawn by kind: dense, sparse with repeated rows (exchanges of every kind and zero
// pivots), small whole numbers (exact cancellations), and values that leave residues.
Rows RandomSystem(std::mt19937_64& random, std::uint32_t n, std::uint32_t cols, int kind) {
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  Rows rows(n, std::vector<double>(cols, 0.0));
  for (std::uint32_t r = 0; r < n; ++r) {
    if (kind == 1 && r > 0 && random() % 4 == 0) {
      rows[r] = rows[random() % r];
      continue;
    }
    for (std::uint32_t c = 0; c < cols; ++c) {
      switch (kind) {
        case 0:
          rows[r][c] = unit(random) + (c == r ? 600.0 : 0.0);
          break;
        case 1:
          rows[r][c] = random() % 5 == 0 ? unit(random) : 0.0;
          break;
        case 2:
          rows[r][c] = static_cast<double>(random() % 3);
          break;
        default:
          rows[r][c] = static_cast<double>(random() % 7) / 10.0;
          break;
      }
    }
  }
  return rows;
}

std::vector<SystemCase> Systems() {
  std::mt19937_64 random(2026);
  std::vector<SystemCase> cases;
  cases.push_back({"dense 512 x 513", RandomSystem(random, 512, 513, 0), 513});
  cases.push_back({"sparse 200 x 201", RandomSystem(random, 200, 201, 1), 201});
  cases.push_back({"sparse 300 x 250, more equations", RandomSystem(random, 300, 250, 1), 250});
  cases.push_back({"whole 160 x 400, fewer equations", RandomSystem(random, 160, 400, 2), 400});
  cases.push_back({"tenths 250 x 251, residues", RandomSystem(random, 250, 251, 3), 251});
  cases.push_back({"whole 100 x 101", RandomSystem(random, 100, 101, 2), 101});
  // Half the equations repeat earlier ones: the backward pass then updates many columns.
  Rows repeated = RandomSystem(random, 300, 301, 0);
  for (std::uint32_t r = 150; r < 300; ++r) repeated[r] = repeated[r - 150];
  cases.push_back({"rank 150 of 300", repeated, 301});
  // Faults part-way, where the steps are shared: a huge entry met by a tiny pivot in the
  // forward pass and in the backward pass (the equations upper triangular, so that the forward
  // pass leaves them), and the reciprocal of a subnormal pivot in the scaling.
  std::uniform_real_distribution<double> unit(0.5, 1.0);
  Rows forward(300, std::vector<double>(301, 0.0));
  for (std::uint32_t r = 0; r < 300; ++r) {
    forward[r][r] = unit(random);
    for (std::uint32_t c = 250; c < 301; ++c) forward[r][c] = unit(random);
  }
  forward[120][120] = 1e-300;
  forward[150][120] = 1e300;
  cases.push_back({"forward overflow", forward, 301, "overflow"});
  // The same met by the row after the tiny pivot, which is brought up to date as a pivot row of
  // the same block of steps or of the next one.
  for (const std::uint32_t pivot : {120u, 127u}) {
    Rows nextRow = forward;
    nextRow[120][120] = unit(random);
    nextRow[150][120] = 0.0;
    nextRow[pivot][pivot] = 1e-300;
    nextRow[pivot + 1][pivot] = 1e300;
    cases.push_back({"forward overflow in the row after pivot " + std::to_string(pivot), nextRow,
                     301, "overflow"});
  }
  Rows backward(300, std::vector<double>(301, 0.0));
  for (std::uint32_t r = 0; r < 300; ++r) {
    for (std::uint32_t c = r; c < 301; ++c) backward[r][c] = c == r ? 1.0 : unit(random);
  }
  backward[200][200] = 1e-300;
  backward[10][200] = 1e300;
  cases.push_back({"backward overflow", backward, 301, "overflow"});
  Rows scaling(100, std::vector<double>(400, 0.0));
  for (std::uint32_t r = 0; r < 100; ++r) {
    scaling[r][r] = 1.0;
    for (std::uint32_t c = 100; c < 400; ++c) scaling[r][c] = unit(random);
  }
  scaling[40][40] = 1e-310;
  cases.push_back({"scaling overflow", scaling, 400, "overflow"});
  // Large enough that its first step is shared on fifteen parts.
  Rows invalid = RandomSystem(random, 200, 201, 0);
  invalid[150][5] = std::nan("");
  cases.push_back({"NaN", invalid, 201, "invalid"});
  return cases;
}

TEST(ThreadCount, EliminationStoresTheSameBits) {
  SetExtendedPrecision();
  for (const SystemCase& system : Systems()) {
    SCOPED_TRACE(system.name);
    const Reduction alone = Reduce(system.equations, system.cols, 1);
    EXPECT_EQ(alone.error, system.error);
    for (const unsigned parts : kParts) {
      SCOPED_TRACE(parts);
      EXPECT_EQ(Reduce(system.equations, system.cols, parts), alone);
    }
  }
}

// A worksheet of random 14-digit texts with the decimal comma.
class ThreadCountSheet : public WorksheetTest {
 protected:
  void Fill(std::uint32_t rows, std::uint32_t cols, int kind, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    const Rows values = RandomSystem(random, rows, cols, kind);
    char text[40];
    for (std::uint32_t r = 0; r < rows; ++r) {
      for (std::uint32_t c = 0; c < cols; ++c) {
        std::snprintf(text, sizeof text, "%.14g", values[r][c]);
        for (char* p = text; *p != '\0'; ++p) {
          if (*p == '.') *p = ',';
        }
        grid.At(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = text;
      }
    }
  }

  // The grid and the worksheet state after the command, or the error it raised, and the boxes.
  std::vector<std::string> Outcome(const std::function<void()>& command) {
    std::vector<std::string> outcome;
    try {
      command();
    } catch (const Exception& error) {
      outcome.push_back("raised " + error.Message());
    }
    for (const auto& box : TakeBoxes()) outcome.push_back("box " + box.text);
    outcome.push_back(std::to_string(WorksheetState.usedRows) + " " +
                      std::to_string(WorksheetState.usedCols) + " " +
                      std::to_string(WorksheetState.variablesPermuted) + " " +
                      std::to_string(WorksheetState.matrix != nullptr));
    const std::vector<std::string> cells = Snapshot();
    outcome.insert(outcome.end(), cells.begin(), cells.end());
    return outcome;
  }

  // Runs the command on a copy of the grid with each thread count and compares the outcomes.
  void ExpectSameOutcome(const std::function<void(WorkerPool&)>& command) {
    const std::vector<std::string> before = Snapshot();
    WorkerPool alone(0);
    WorkerPool two(1);
    WorkerPool* pools[] = {&alone, &two, &FifteenPartPool()};
    std::vector<std::string> first;
    for (WorkerPool* pool : pools) {
      for (std::size_t i = 0; i < before.size(); ++i) {
        grid.At(static_cast<int>(i / 514), static_cast<int>(i % 514)) = before[i];
      }
      const auto outcome = Outcome([&] { command(*pool); });
      if (first.empty()) {
        first = outcome;
      } else {
        EXPECT_EQ(outcome, first) << "with " << pool->Parallelism() << " threads";
      }
    }
  }
};

TEST_F(ThreadCountSheet, SolveWritesTheSameGrid) {
  const struct {
    const char* name;
    std::uint32_t rows, cols;
    int kind;
    bool sort;
  } cases[] = {{"dense, full size", 512, 513, 0, false},
               {"sparse, permuted, zero rows dropped", 300, 301, 1, false},
               {"sparse, sorted back", 300, 301, 1, true},
               {"whole numbers, wider", 200, 350, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearWorksheet(grid);
    Fill(c.rows, c.cols, c.kind, c.rows + c.cols);
    ExpectSameOutcome([&](WorkerPool& pool) {
      RunSolve(grid, {SolveMethod::kPositional, c.sort, true, &pool});
    });
  }
}

// A bad cell shows its one message, the first in row order, whichever thread parsed it;
// an overflow first in that order raises, with no message; the grid keeps its texts and no
// matrix is left.
TEST_F(ThreadCountSheet, TheFirstBadCellInRowOrderIsTheOneReported) {
  const struct {
    const char* name;
    std::vector<std::pair<int, std::string>> cells;  // grid row * 1000 + column, text
    std::string expected;                            // a box's text or the error raised
  } cases[] = {
      {"a late row and an earlier one",
       {{280 * 1000 + 3, "abc"}, {100 * 1000 + 250, "1e999"}, {200 * 1000 + 1, "x"}},
       "box " + Cp("Порядок числа.\n Должен быть больше или равен -307 и меньше или равен 307.\n"
                   "Ячейка: строка 100, столбец 250")},
      {"in one row, the leftmost",
       {{77 * 1000 + 290, "1,,2"}, {77 * 1000 + 12, std::string(41, '9')}},
       "box " +
           Cp("Число выходит за допустимый диапазон значений.\nЯчейка: строка 77, столбец 12")},
      {"an overflow first",
       {{50 * 1000 + 7, "0,01e309"}, {60 * 1000 + 1, "abc"}},
       "raised " +
           Cp("Переполнение при вычислении с плавающей точкой\nЯчейка: строка 50, столбец 7")},
      {"a bad cell before an overflow",
       {{40 * 1000 + 301, ""}, {50 * 1000 + 7, "0,01e309"}},
       "box " + Cp("Строка не содержит цифр между разделителями.\nЯчейка пуста.\nЯчейка: строка "
                   "40, столбец 301")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearWorksheet(grid);
    Fill(300, 301, 0, 7);
    for (const auto& [at, text] : c.cells) grid.At(at / 1000, at % 1000) = text;
    const std::vector<std::string> texts = Snapshot();
    ExpectSameOutcome([&](WorkerPool& pool) {
      ScanExtent(grid);
      EXPECT_FALSE(LoadCheckedMatrix(grid, pool));
    });
    // The outcome of the last pool, looked at once more.
    const auto outcome = Outcome([&] {
      ScanExtent(grid);
      LoadCheckedMatrix(grid, FifteenPartPool());
    });
    ASSERT_GE(outcome.size(), 2u);
    EXPECT_EQ(outcome[0], c.expected);
    EXPECT_EQ(outcome[1].back(), '0') << "no matrix is left";
    EXPECT_EQ(Snapshot(), texts);
  }
}

TEST_F(ThreadCountSheet, PasteFillsTheSameGrid) {
  std::mt19937_64 random(11);
  std::string text;
  char number[40];
  for (int r = 0; r < 512; ++r) {
    for (int c = 0; c < 513; ++c) {
      std::snprintf(number, sizeof number, "%.14f",
                    static_cast<double>(random() % 2000000) / 1e6 - 1);
      if (c > 0) text += '\t';
      text += number;
    }
    text += "\r\n";
  }
  platform_.clipboard.SetBytes(text);
  ExpectSameOutcome([&](WorkerPool& pool) { PasteFromClipboard(grid, pool); });
  EXPECT_EQ(WorksheetState.usedRows, 512u);
  EXPECT_EQ(WorksheetState.clipboardDecimal, '.');
}

}  // namespace
