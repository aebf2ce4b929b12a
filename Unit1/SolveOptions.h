// What a Solve is asked for and what it gives back: the method, the column order, whether to
// judge and the threads; whether the grid was rewritten and the verdict on it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class WorkerPool;
struct Verdict;

enum class SolveMethod : std::uint8_t {
  kPositional,  // the positional reduction (Eliminate), the default
  kStable,      // Gauss-Jordan elimination with partial pivoting (EliminateStable)
  kExact,       // over the rationals, the numbers as typed (SolveExactly)
};

struct SolveOptions {
  SolveMethod method = SolveMethod::kPositional;
  bool sort = false;           // put the columns back in the order X1, X2, ... before writing
  bool judge = false;          // compute the verdict on the system and on the grid's result
  WorkerPool* pool = nullptr;  // the threads that share the work; null for WorkerPool::Shared()
  bool fractions = false;      // the exact method: the grid shows short fractions as p/q
  // The exact method: told between steps how much is done (0 to 1); false stops the solve.
  std::function<bool(double)> progress = nullptr;
};

struct SolveOutcome {
  bool presented = false;  // the grid shows the results; false when a message stopped the solve
  // The verdict when judged and presented (an empty extent has one too); else null.
  std::shared_ptr<const Verdict> verdict;
};
