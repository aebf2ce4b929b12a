// One system from the input, pasted and solved through the form by every method, checked
// against the exact answer: the grid's reduced forms, the verdict, the error bound it claims, the
// general and least-squares answers, and the verdict again under equations scaled by powers of
// two and put in another order. Check returns what failed, or "" when everything held.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "Unit1/CoefficientMatrix.h"
#include "Unit1/Eliminate.h"
#include "Unit1/GeneralSolution.h"
#include "Unit1/LeastSquares.h"
#include "Unit1/Paste.h"
#include "Unit1/Solve.h"
#include "Unit1/Verdict.h"
#include "Unit1/Worksheet.h"
#include "fuzz/OracleSystem.h"
#include "fuzz/PositionalModel.h"
#include "platform/FloatingPoint.h"
#include "platform/WorkerPool.h"
#include "platform/memory/MemoryBackends.h"

namespace oracle {

// What one call of Solve left behind. The verdict stays as constructed when RunSolve throws or
// returns none, which is why CheckMethod looks at its system pointer before anything else.
struct Run {
  bool presented = false;
  Verdict verdict;
};

// Reads a grid cell, whose decimal mark may be a comma: "0,5" gives 0.5. The copy also supplies
// the terminating NUL that strtod needs and a string_view lacks. Text that is no number reads as
// 0.
inline double Value(std::string_view text) {
  std::string c(text);
  std::replace(c.begin(), c.end(), ',', '.');
  return std::strtod(c.c_str(), nullptr);
}

// Seventeen significant digits tell any two doubles apart, and the longest such text, 24
// characters with sign and exponent, fits the buffer.
inline std::string Figure(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// Runs the checks on one system and keeps the first failure in fault_. Check pastes and solves
// once per method, CheckMethod judges each result against exact_ or the known x0, and
// CheckRelations then solves altered copies of the equations. It owns neither platform, grid nor
// system, so all three must outlive it.
class Checker {
 public:
  Checker(platform::MemoryPlatform& platform, TStringGrid& grid, Built& s)
      : platform_(platform), grid_(grid), s_(s) {}

  // The order matters: the paste is verified cell by cell before anything is solved, and exact_ is
  // filled before the methods that are measured against it. An empty result means that nothing
  // failed.
  std::string Check(Choices& in) {
    const std::string text = Layout(in, s_);
    if (!Paste(text)) return fault_;
    for (int r = 0; r < s_.equations; ++r) {
      for (int c = 0; c <= s_.unknowns; ++c) {
        // order[c] is the system's column laid out as the grid's column c, so with order 2, 0, 1
        // the first grid column must hold the system's third.
        if (grid_.At(r + 1, c + 1) != std::to_string(s_.rows[r][s_.order[c]])) {
          return "the paste changed cell " + std::to_string(r + 1) + ", " + std::to_string(c + 1);
        }
      }
    }
    // Large systems get no exact elimination; they are judged by x0 alone, and exact_ stays empty
    // for them.
    if (!s_.large) exact_ = SolveExactly(s_.rows, s_.unknowns);
    for (const SolveMethod method :
         {SolveMethod::kPositional, SolveMethod::kStable, SolveMethod::kExact}) {
      if (method == SolveMethod::kExact && s_.large) continue;
      // Solving writes its results into the grid, so each method needs the entries pasted afresh.
      if (!Paste(text)) return fault_;
      const Run run = Solve(method);
      if (!fault_.empty()) return fault_;
      CheckMethod(method, run);
      if (!fault_.empty()) return Named(method) + fault_;
    }
    // Comes last because it leaves s_.rows reversed, and it needs a system small enough to be
    // judged by its verdict.
    if (!s_.large) CheckRelations(in);
    return fault_;
  }

 private:
  static std::string Named(SolveMethod method) {
    return method == SolveMethod::kExact    ? "exact: "
           : method == SolveMethod::kStable ? "stable: "
                                            : "default: ";
  }

  // Any box at all counts as a refusal, because the text comes from a valid layout. Clearing the
  // boxes here also lets Solve take whatever box it finds afterwards as its own.
  bool Paste(const std::string& text) {
    platform_.clipboard.SetBytes(text);
    platform_.messageBox.boxes.clear();
    PasteFromClipboard(grid_);
    if (platform_.messageBox.boxes.empty()) return true;
    fault_ = "the paste refused the text: " + platform_.messageBox.boxes[0].text;
    return false;
  }

  // Puts the method's name into its own faults, since CheckRelations calls it too; faults from
  // CheckMethod get the name in Check instead.
  Run Solve(SolveMethod method) {
    Run run;
    try {
      SolveOutcome outcome = RunSolve(grid_, {method, true, true, nullptr});
      run.presented = outcome.presented;
      if (outcome.verdict) run.verdict = *outcome.verdict;
    } catch (const EMathError&) {
      fault_ = Named(method) + "overflow on whole entries";
    }
#ifndef TAVREL_ORACLE_EXACT
    // Without the macro the exact method need not present anything, so its run goes back before
    // the test for results.
    if (method == SolveMethod::kExact) return run;
#endif
    if (!run.presented || !platform_.messageBox.boxes.empty()) {
      fault_ =
          Named(method) + "no results" +
          (platform_.messageBox.boxes.empty() ? "" : ": " + platform_.messageBox.boxes[0].text);
    }
    return run;
  }

  // The rounding a method's values may carry: a few units of the 14 digits written for the
  // exact method, the condition's worth of units in the last place for the others.
  double Tolerance(SolveMethod method, const Verdict& v) const {
    if (method == SolveMethod::kExact) return 1e-13;
    // With 3 equations, 3 unknowns and a condition of 100 the result is 1000 * 6 * 100 * 2^-53,
    // about 6.7e-11; with a condition of 1 the floor of 1e-12 holds. A NaN condition counts as
    // 1e16 and gives about 6.7e3, so loose that the comparisons hardly bind.
    const double condition = std::isnan(v.condition) ? 1e16 : v.condition;
    return std::max(1e-12, 1e3 * (s_.equations + s_.unknowns) * condition * 0x1p-53);
  }

  static bool Uncertain(const Verdict& v) {
    return std::find(v.warnings.begin(), v.warnings.end(), VerdictWarning::kUncertainRank) !=
           v.warnings.end();
  }

  // Only the first failure is kept, so a check may go on after a fault without burying the cause
  // under its consequences.
  void Fail(const std::string& what) {
    if (fault_.empty()) fault_ = what;
  }

  // Judges one run in stages: the positional model, the verdict against the exact one, then the
  // values. A stage relies on those before it, as the values are compared by the exact pivots and
  // free unknowns.
  void CheckMethod(SolveMethod method, const Run& run) {
#ifndef TAVREL_ORACLE_EXACT
    if (method == SolveMethod::kExact) return;
#endif
    const Verdict& v = run.verdict;
    // CheckAnswers dereferences this pointer later.
    if (v.system == nullptr) return Fail("no system in the verdict");
    // The model needs no exact answer, so this check runs for large systems as well.
    if (method == SolveMethod::kPositional) CheckModel();
    if (s_.large) return CheckBound(v, s_.x0, {});
    // A method working in doubles may miss the rank if it warns of that; the exact method has no
    // such excuse.
    const bool decided = method == SolveMethod::kExact || !Uncertain(v);
    if (method == SolveMethod::kExact && !v.exact) Fail("the verdict is not exact");
    if (decided) {
      if (v.kind != exact_.kind) Fail("the kind differs from the exact one");
      if (v.rank != exact_.pivots.size()) Fail("the rank differs from the exact one");
      if (exact_.kind == SolutionKind::kInfinite && v.freeUnknowns != exact_.free) {
        Fail("the free unknowns differ from the exact ones");
      }
      if (v.kind == SolutionKind::kNone && v.contradictions.empty()) Fail("no contradiction named");
      // Naming some equations is not enough: with the named ones taken out, the others must have a
      // solution.
      if (v.kind == SolutionKind::kNone &&
          !ConsistentWithout(s_.rows, s_.unknowns, v.contradictions)) {
        Fail("the equations left of the contradictions are still inconsistent");
      }
    }
    // From here on v.rank and v.freeUnknowns are used side by side with the exact pivots and free
    // unknowns, which makes sense only when they agree.
    if (!fault_.empty() || !decided) return;
    const double tol = Tolerance(method, v);
    // The positional method's grid is left out here; CheckModel has compared its elimination with
    // the model already.
    if (method != SolveMethod::kPositional) CheckReducedForm(tol);
    if (v.kind == SolutionKind::kUnique) {
      std::vector<double> x;
      for (const Q& q : ExactSolution()) x.push_back(q.ToDouble());
      CheckBound(v, {}, x);
    }
    // The answers after the verdict are computed in doubles, whatever the method.
    CheckAnswers(v, Tolerance(SolveMethod::kStable, v));
  }

  // Eliminate on the system, its steps shared or on one thread, stores the model's values bit
  // for bit; the grid shows the model's solution to its 14 digits.
  void CheckModel() {
    const auto n = static_cast<std::uint32_t>(s_.equations);
    const auto cols = static_cast<std::uint32_t>(s_.unknowns + 1);
    if (n > cols) return;
    Rows model;
    for (const auto& row : s_.rows) model.emplace_back(row.begin(), row.end());
    // One more row below the equations holds the column numbers 0, 1, 2 and so on. They move with
    // the columns during the elimination and so tell which unknown ended up where.
    model.emplace_back();
    for (std::uint32_t c = 0; c < cols; ++c) model.back().push_back(c);
    const Rows loaded = model;
    if (!ReducePositionally(model, n)) return;
    WorkerPool& pool = WorkerPool::Shared();
    for (const unsigned parts : {1u, EliminationParts(n, cols, pool)}) {
      // Eliminate works in place through the row pointers, so each pass starts from its own copy,
      // which must not be resized while the matrix points into it.
      Rows reduced = loaded;
      CoefficientMatrix matrix;
      matrix.allocatedRows = n;
      for (auto& row : reduced) matrix.rowArrays.push_back(row.data());
      std::uint32_t equations = n;
      Eliminate(matrix, equations, cols, pool, parts);
      // Runs through row n as well, so the column numbers must match too, not just the
      // coefficients.
      for (std::uint32_t r = 0; r <= n; ++r) {
        for (std::uint32_t c = 0; c < cols; ++c) {
          // Compares bytes, not values: 0 and -0 count as different, and a NaN matches one with
          // the same bits.
          if (std::memcmp(&reduced[r][c], &model[r][c], sizeof(double)) != 0) {
            return Fail("Eliminate on " + std::to_string(parts) +
                        " parts differs from the model at " + std::to_string(r) + ", " +
                        std::to_string(c) + ": " + std::to_string(reduced[r][c]) + " against " +
                        std::to_string(model[r][c]));
          }
        }
      }
    }
    bool inOrder = true;
    for (int c = 0; c < s_.unknowns; ++c) inOrder = inOrder && s_.order[c] == c;
    // The model has the columns in the system's own order, so its solution is compared with the
    // grid only if they were pasted that way. With fewer equations than unknowns there is no
    // unique solution to compare.
    if (!inOrder || n < cols - 1) return;
    std::vector<double> x(s_.unknowns);
    for (int j = 0; j < s_.unknowns; ++j) {
      // No unique solution, or a pivot in the right-hand side's column.
      if (model[j][j] != 1 || model[n][j] >= s_.unknowns) return;
      // The column number says whose value the row holds: if model[n] begins 1, 0, 2, row 0 gives
      // X2 and row 1 gives X1.
      x[static_cast<std::size_t>(model[n][j])] = model[j][cols - 1];
    }
    const std::vector<double> shown = Shown();
    for (int j = 0; j < s_.unknowns; ++j) {
      // Rounding to 14 significant digits moves a value by at most 5e-14 of itself, so 6e-14
      // leaves a little room. A model value of 0 must be shown as exactly 0.
      if (std::fabs(shown[j] - x[j]) > 6e-14 * std::fabs(x[j])) {
        return Fail("the grid shows X" + std::to_string(j + 1) + " apart from the model's value");
      }
    }
  }

  // The unknown of pivot k takes the right-hand side of reduced row k. With a unique solution
  // every unknown is a pivot, so none is left unset.
  std::vector<Q> ExactSolution() const {
    std::vector<Q> x(s_.unknowns);
    for (std::size_t k = 0; k < exact_.pivots.size(); ++k) {
      x[exact_.pivots[k]] = exact_.reduced[k].back();
    }
    return x;
  }

  // Every grid row that leads with a pivot of the exact form reads as the exact row.
  void CheckReducedForm(double tol) {
    const int m = s_.unknowns;
    for (int r = 1; r <= s_.equations; ++r) {
      int lead = 0;
      while (lead < m && Value(grid_.At(r, lead + 1)) == 0) ++lead;
      const auto k = std::find(exact_.pivots.begin(), exact_.pivots.end(), lead);
      // Rows without a nonzero coefficient, and rows led by a column that is no exact pivot, have
      // no exact row to be compared with.
      if (lead == m || k == exact_.pivots.end()) continue;
      const auto& row = exact_.reduced[k - exact_.pivots.begin()];
      // The error is measured against the largest entry of the row, at least 1: in a row 1, 0, 250
      // a tolerance of 1e-12 allows 2.5e-10 in each cell, the zero included.
      double size = 1;
      for (const Q& q : row) size = std::max(size, std::fabs(q.ToDouble()));
      // Without a solution the right-hand side is reduced against the contradiction too.
      const int last = exact_.kind == SolutionKind::kNone ? m - 1 : m;
      for (int c = 0; c <= last; ++c) {
        const double shown = Value(grid_.At(r, c + 1)), want = row[c].ToDouble();
        if (std::fabs(shown - want) > tol * std::max(size, std::fabs(want))) {
          return Fail("reduced row " + std::to_string(r) + " column " + std::to_string(c + 1) +
                      " reads " + std::string(grid_.At(r, c + 1).view()) + ", exactly " +
                      std::to_string(want));
        }
      }
    }
  }

  // The sorted grid's solution, row by row: the right-hand side of the row whose 1 stands at
  // the unknown.
  std::vector<double> Shown() const {
    // An unknown for which no cell reads "1" keeps the value 0.
    std::vector<double> x(s_.unknowns);
    for (int r = 1; r <= s_.equations; ++r) {
      for (int c = 1; c <= s_.unknowns; ++c) {
        if (grid_.At(r, c) == "1") x[c - 1] = Value(grid_.At(r, s_.unknowns + 1));
      }
    }
    return x;
  }

  // The values written have at least the significant digits the verdict claims for them (the
  // bound itself rests on an estimate of the inverse and may be a little low).
  void CheckBound(const Verdict& v, const std::vector<long>& whole, std::vector<double> x) {
    // The answer comes in one of two ways: as whole numbers for a large system, which then replace
    // x, or as rounded exact values in x with whole empty.
    if (v.kind != SolutionKind::kUnique) return Fail("a unique solution not found");
    if (!whole.empty()) x.assign(whole.begin(), whole.end());
    const std::vector<double> shown = Shown();
    // x is the exact answer rounded once.
    double miss = 0, largest = 0;
    for (std::size_t j = 0; j < x.size(); ++j) {
      // Takes off the half unit by which x itself may be rounded, so the method is not blamed for
      // the error of the reference.
      miss = std::max(miss, std::fabs(shown[j] - x[j]) - std::fabs(x[j]) * 0x1p-53);
      largest = std::max(largest, std::fabs(x[j]));
    }
    // Nothing measurable is off, or there is no size to relate it to; the logarithm and the
    // division below need both to be positive.
    if (miss <= 0 || largest == 0) return;
    // An error of 3e-6 against a largest value of 1 gives 5.52, hence 5 right digits, and a claim
    // of 6 fails. If right is negative, only a claim above 0 fails.
    const int right = static_cast<int>(std::floor(-std::log10(miss / largest)));
    if (v.digits > std::max(right, 0)) {
      Fail(std::to_string(v.digits) + " digits claimed, " + std::to_string(right) +
           " right: off by " + Figure(miss / largest) + ", the bound " + Figure(v.forwardError));
    }
  }

  // Left side minus right side of equation i, counted from 0: for 2x + 3y = 8 at x = 1, y = 2 it
  // is -8 + 2 + 6 = 0. The terms largely cancel, so they are summed in long double to keep the
  // check's own rounding small where that type is wider.
  double Residual(const std::vector<double>& x, int i) const {
    long double sum = -static_cast<long double>(s_.rows[i][s_.unknowns]);
    for (int j = 0; j < s_.unknowns; ++j) sum += static_cast<long double>(s_.rows[i][j]) * x[j];
    return static_cast<double>(sum);
  }

  // The sum of the magnitudes that Residual adds up, 16 in the same example. Rounding grows with
  // these terms and not with their cancelled sum, so a residual is judged against this.
  double Weight(const std::vector<double>& x, int i) const {
    double w = std::fabs(static_cast<double>(s_.rows[i][s_.unknowns]));
    for (int j = 0; j < s_.unknowns; ++j) w += std::fabs(s_.rows[i][j] * x[j]);
    return w;
  }

  // Needs a verdict whose kind, rank and free unknowns already agree with the exact ones. One
  // least-squares result serves all three kinds: it must be the solution itself, the shortest of
  // many solutions, or the best fit where there is none.
  void CheckAnswers(const Verdict& v, double tol) {
    const SystemValues& system = *v.system;
    const LeastSquaresSolution ls = SolveLeastSquares(system, v.rank);
    const int n = s_.equations, m = s_.unknowns;
    if (v.kind == SolutionKind::kUnique) {
      const std::vector<Q> exact = ExactSolution();
      double largest = 0;
      for (const Q& q : exact) largest = std::max(largest, std::fabs(q.ToDouble()));
      for (int j = 0; j < m; ++j) {
        // Measured against the largest unknown, since a small one may carry rounding from a large
        // one. If the exact solution is all zeros, the result must be zero too.
        if (std::fabs(ls.x[j] - exact[j].ToDouble()) > tol * largest) {
          return Fail("least squares differs from the exact solution at X" + std::to_string(j + 1));
        }
      }
    }
    if (v.kind == SolutionKind::kInfinite) {
      for (int i = 0; i < n; ++i) {
        if (std::fabs(Residual(ls.x, i)) > tol * Weight(ls.x, i)) {
          return Fail("the least-norm x misses equation " + std::to_string(i + 1));
        }
      }
      const GeneralSolution general = SolveGeneral(system, v.freeUnknowns);
      for (std::size_t f = 0; f < exact_.free.size(); ++f) {
        std::vector<double> dir(m);
        dir[exact_.free[f]] = 1;
        for (std::size_t k = 0; k < exact_.pivots.size(); ++k) {
          // Moving along one free unknown changes each pivot unknown by minus its coefficient:
          // from the reduced row 1, 0, 3 | 5 with X3 free, X1 = 5 - 3 * X3, so the direction has
          // -3 at X1 and 1 at X3.
          dir[exact_.pivots[k]] = -exact_.reduced[k][exact_.free[f]].ToDouble();
        }
        double dot = 0, dirs = 0, xs = 0;
        for (int j = 0; j < m; ++j) {
          dot += dir[j] * ls.x[j];
          dirs += dir[j] * dir[j];
          xs += ls.x[j] * ls.x[j];
          if (std::fabs(general.Direction(static_cast<std::uint32_t>(f))[j] - dir[j]) >
              tol * std::sqrt(dirs + 1) * 8) {
            return Fail("a direction of the general solution differs at X" + std::to_string(j + 1));
          }
        }
        // The shortest solution is at right angles to every direction of the null space, or else
        // taking that part away would shorten it. The product is compared with the two lengths
        // multiplied; the tiny addend keeps the bound above zero when x is zero.
        if (std::fabs(dot) > tol * std::sqrt(dirs * xs) + 1e-300) {
          return Fail("the least-norm x has a part in the null space");
        }
      }
      // The particular solution has its free unknowns at 0, so the pivots are the plain right-hand
      // sides: X1 = 5 and X3 = 0 for the row above.
      std::vector<double> x0(m);
      for (std::size_t k = 0; k < exact_.pivots.size(); ++k) {
        x0[exact_.pivots[k]] = exact_.reduced[k].back().ToDouble();
      }
      double size = 1;
      for (const double e : x0) size = std::max(size, std::fabs(e));
      for (int j = 0; j < m; ++j) {
        if (std::fabs(general.particular[j] - x0[j]) > tol * size * 8) {
          return Fail("the particular solution differs at X" + std::to_string(j + 1));
        }
      }
    }
    if (v.kind == SolutionKind::kNone) {
      // The normal equations: A^T (A x - b) = 0, to the rounding of the products summed.
      for (int j = 0; j < m; ++j) {
        double sum = 0, weight = 0;
        for (int i = 0; i < n; ++i) {
          const double r = Residual(ls.x, i);
          sum += s_.rows[i][j] * r;
          // The added 1 keeps the bound positive for a nonzero entry even when the equation's own
          // weight is 0. A column of zeros gives 0 on both sides and passes.
          weight += std::fabs(static_cast<double>(s_.rows[i][j])) * (Weight(ls.x, i) + 1);
        }
        if (std::fabs(sum) > tol * weight) {
          return Fail("least squares misses the normal equation of X" + std::to_string(j + 1));
        }
      }
    }
  }

  // The equations each scaled by a power of two change no exact verdict; reversed, they keep
  // its kind, rank and free unknowns, and the contradictions it names are equations whose removal
  // leaves the rest consistent.
  void CheckRelations(Choices& in) {
#ifdef TAVREL_ORACLE_EXACT
    const SolveMethod method = SolveMethod::kExact;
#else
    const SolveMethod method = SolveMethod::kStable;
#endif
    // The rows are changed in place below, first scaled and then reversed, so the unscaled system
    // has to be kept.
    const Built original = s_;
    Run base;
    // A refused paste has already set fault_, which Check returns, so leaving here loses nothing.
    if (!Paste(Layout(in, s_))) return;
    base = Solve(method);
    for (auto& row : s_.rows) {
      // Each equation gets its own factor from 1 to 64. The right-hand side is multiplied along
      // with the coefficients, so the solutions stay the same.
      const long scale = 1L << in.In(0, 6);
      for (long& v : row) v *= scale;
    }
    if (!Paste(Layout(in, s_))) return;
    const Run scaled = Solve(method);
    // Goes back to the unscaled rows first, so that the second comparison tests the order alone.
    s_ = original;
    std::reverse(s_.rows.begin(), s_.rows.end());
    if (!Paste(Layout(in, s_))) return;
    const Run reversed = Solve(method);
    if (!fault_.empty()) return;
    const Verdict &a = base.verdict, &b = scaled.verdict, &c = reversed.verdict;
    // A rank on the edge may fall either way once the numbers or their order change, so a single
    // uncertain verdict ends the comparison.
    if (Uncertain(a) || Uncertain(b) || Uncertain(c)) return;
    if (a.kind != b.kind || a.rank != b.rank || a.freeUnknowns != b.freeUnknowns ||
        a.contradictions != b.contradictions) {
      return Fail("scaling by powers of two changed the verdict");
    }
    // Only whether contradictions exist is compared here. Reversal renumbers the equations and may
    // change which is named: of x = 1 and x = 2, either can be the one that contradicts the other.
    if (a.kind != c.kind || a.rank != c.rank || a.freeUnknowns != c.freeUnknowns ||
        a.contradictions.empty() != c.contradictions.empty()) {
      return Fail("reversing the equations changed the verdict");
    }
    // s_.rows is still reversed at this point, in the same order as the numbers in
    // c.contradictions.
    if (c.kind == SolutionKind::kNone &&
        !ConsistentWithout(s_.rows, s_.unknowns, c.contradictions)) {
      Fail("the reversed equations' contradictions leave them inconsistent");
    }
  }

  platform::MemoryPlatform& platform_;
  TStringGrid& grid_;
  // The caller's system, not a copy: CheckRelations changes its rows.
  Built& s_;
  // Set by Check for systems that are not large, before any method is judged.
  Exact exact_;
  std::string fault_;
};

// Builds, pastes, solves and checks one system from the input, the structured one of at most
// largest equations.
inline std::string Check(const std::uint8_t* data, std::size_t size,
                         platform::MemoryPlatform& platform, TStringGrid& grid, int largest) {
  // The same choices serve the building and then the layouts and scales, so those depend on how
  // many bytes Build has used, and one input always repeats the same run.
  Choices in(data, size);
  Built system = Build(in, largest);
  return Checker(platform, grid, system).Check(in);
}

}  // namespace oracle
