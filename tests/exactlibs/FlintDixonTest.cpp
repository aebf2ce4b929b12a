// FLINT and GMP as the Windows build links them: a p-adic solve on small systems whose answers
// are known in advance, so that a library built wrongly for the target fails here and not in
// the exact method.
#include <flint/fmpq.h>
#include <flint/fmpq_mat.h>
#include <flint/fmpz.h>
#include <flint/fmpz_mat.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class IntegerMatrix {
 public:
  IntegerMatrix(slong rows, slong cols) { fmpz_mat_init(m_, rows, cols); }
  IntegerMatrix(const IntegerMatrix&) = delete;
  IntegerMatrix& operator=(const IntegerMatrix&) = delete;
  ~IntegerMatrix() { fmpz_mat_clear(m_); }
  fmpz_mat_struct* get() { return m_; }
  fmpz* at(slong row, slong col) { return fmpz_mat_entry(m_, row, col); }

 private:
  fmpz_mat_t m_;
};

class Integer {
 public:
  Integer() { fmpz_init(v_); }
  Integer(const Integer&) = delete;
  Integer& operator=(const Integer&) = delete;
  ~Integer() { fmpz_clear(v_); }
  fmpz* get() { return v_; }

 private:
  fmpz_t v_;
};

// Solves A x = b by p-adic lifting and rebuilds the fractions from the residues modulo M;
// expects x[i] = answer[i].first / answer[i].second.
void expectSolution(IntegerMatrix& a, IntegerMatrix& b,
                    const std::vector<std::pair<slong, slong>>& answer) {
  const slong n = static_cast<slong>(answer.size());
  IntegerMatrix residues(n, 1);
  Integer modulus;
  ASSERT_NE(fmpz_mat_solve_dixon(residues.get(), modulus.get(), a.get(), b.get()), 0);
  fmpq_mat_t x;
  fmpq_mat_init(x, n, 1);
  EXPECT_NE(fmpq_mat_set_fmpz_mat_mod_fmpz(x, residues.get(), modulus.get()), 0);
  fmpq_t expected;
  fmpq_init(expected);
  for (slong i = 0; i < n; ++i) {
    fmpq_set_si(expected, answer[static_cast<size_t>(i)].first,
                static_cast<ulong>(answer[static_cast<size_t>(i)].second));
    EXPECT_TRUE(fmpq_equal(fmpq_mat_entry(x, i, 0), expected)) << "unknown " << i + 1;
  }
  fmpq_clear(expected);
  fmpq_mat_clear(x);
}

TEST(FlintDixon, SolvesSystemWithFractionalAnswer) {
  // 2x + y = 1, x + 3y = 0: x = 3/5, y = -1/5.
  IntegerMatrix a(2, 2), b(2, 1);
  fmpz_set_si(a.at(0, 0), 2);
  fmpz_set_si(a.at(0, 1), 1);
  fmpz_set_si(a.at(1, 0), 1);
  fmpz_set_si(a.at(1, 1), 3);
  fmpz_set_si(b.at(0, 0), 1);
  expectSolution(a, b, {{3, 5}, {-1, 5}});
}

TEST(FlintDixon, SolvesScaledHilbertSystemOfTwelve) {
  // Hilbert's matrix times lcm(1..23) is an integer matrix whose inverse has entries of many
  // digits, so the lifting runs several steps on multi-limb numbers.
  const slong n = 12;
  const slong scale = 5354228880;  // lcm(1, ..., 23)
  IntegerMatrix a(n, n), known(n, 1), b(n, 1);
  std::vector<std::pair<slong, slong>> answer;
  for (slong i = 0; i < n; ++i) {
    for (slong j = 0; j < n; ++j) fmpz_set_si(a.at(i, j), scale / (i + j + 1));
    const slong value = (i % 2 == 0 ? 1 : -1) * (i + 1);
    fmpz_set_si(known.at(i, 0), value);
    answer.emplace_back(value, 1);
  }
  fmpz_mat_mul(b.get(), a.get(), known.get());
  expectSolution(a, b, answer);
}

TEST(FlintDixon, ReportsSingularSystem) {
  // The second row is twice the first.
  IntegerMatrix a(2, 2), b(2, 1), x(2, 1);
  fmpz_set_si(a.at(0, 0), 1);
  fmpz_set_si(a.at(0, 1), 2);
  fmpz_set_si(a.at(1, 0), 2);
  fmpz_set_si(a.at(1, 1), 4);
  fmpz_set_si(b.at(0, 0), 1);
  Integer modulus;
  EXPECT_EQ(fmpz_mat_solve_dixon(x.get(), modulus.get(), a.get(), b.get()), 0);
}

}  // namespace
