// The systems of the oracle target: built from the input's bytes with whole entries, written as
// clipboard text in a layout the bytes choose, and solved exactly by plain Gauss-Jordan
// elimination over GMP's rationals, apart from every library the program solves with.
#pragma once

#include <gmp.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "Unit1/Verdict.h"

namespace oracle {

// The input's bytes as choices, one byte each; once they run out, a generator seeded by all of
// them goes on, so that a short input still makes a large system of varied entries.
class Choices {
 public:
  Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {
    for (std::size_t i = 0; i < size; ++i) state_ = (state_ ^ data[i]) * 0x100000001B3u;
  }
  int In(int low, int high) {
    const auto span = static_cast<unsigned>(high - low) + 1;
    unsigned value = 0;
    for (unsigned reach = 1; reach < span; reach <<= 8) value = (value << 8) | Next();
    return low + static_cast<int>(value % span);
  }
  bool Flip() { return In(0, 1) == 1; }

 private:
  unsigned Next() {
    if (at_ < size_) return data_[at_++];
    // splitmix64
    std::uint64_t z = state_ += 0x9E3779B97F4A7C15u;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return static_cast<unsigned>((z ^ (z >> 31)) & 0xFF);
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  std::uint64_t state_ = 0xCBF29CE484222325u;
};

// A rational of any size.
class Q {
 public:
  Q() { mpq_init(q_); }
  explicit Q(long n) : Q() { mpq_set_si(q_, n, 1); }
  Q(const Q& o) : Q() { mpq_set(q_, o.q_); }
  Q& operator=(const Q& o) {
    mpq_set(q_, o.q_);
    return *this;
  }
  ~Q() { mpq_clear(q_); }
  bool IsZero() const { return mpq_sgn(q_) == 0; }
  double ToDouble() const { return mpq_get_d(q_); }
  mpq_ptr Get() { return q_; }
  mpq_srcptr Get() const { return q_; }

 private:
  mpq_t q_;
};

using Whole = std::vector<std::vector<long>>;  // rows of the unknowns' entries, then b

// A system and the text it is pasted from: columns in the order of the variables (the text may
// show them in another order under a title line of X labels).
struct Built {
  int equations = 0;
  int unknowns = 0;
  Whole rows;
  std::vector<long> x0;  // b = A x0 when consistentByBuild
  bool consistentByBuild = false;
  bool large = false;      // the structured system of the shared-step sizes, without the rationals
  std::vector<int> order;  // the variable of each column of the text, b last
};

// The exact answer: the reduced row-echelon form, columns taken from the left.
struct Exact {
  std::vector<std::vector<Q>> reduced;
  std::vector<std::uint32_t> pivots;  // the pivot column of each of the first rank rows
  std::vector<std::uint32_t> free;
  SolutionKind kind = SolutionKind::kEmpty;
};

inline Exact SolveExactly(const Whole& rows, int unknowns) {
  Exact e;
  for (const auto& row : rows) {
    std::vector<Q> line;
    for (const long v : row) line.emplace_back(v);
    e.reduced.push_back(std::move(line));
  }
  auto& m = e.reduced;
  const std::size_t cols = m[0].size();
  Q factor, product;
  std::size_t rank = 0;
  for (std::size_t j = 0; j < static_cast<std::size_t>(unknowns) && rank < m.size(); ++j) {
    std::size_t p = rank;
    while (p < m.size() && m[p][j].IsZero()) ++p;
    if (p == m.size()) continue;
    std::swap(m[rank], m[p]);
    const Q scale = m[rank][j];
    for (Q& v : m[rank]) mpq_div(v.Get(), v.Get(), scale.Get());
    for (std::size_t i = 0; i < m.size(); ++i) {
      if (i == rank || m[i][j].IsZero()) continue;
      factor = m[i][j];
      for (std::size_t k = j; k < cols; ++k) {
        mpq_mul(product.Get(), factor.Get(), m[rank][k].Get());
        mpq_sub(m[i][k].Get(), m[i][k].Get(), product.Get());
      }
    }
    e.pivots.push_back(static_cast<std::uint32_t>(j));
    ++rank;
  }
  bool consistent = true;
  for (std::size_t i = rank; i < m.size(); ++i) consistent = consistent && m[i].back().IsZero();
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(unknowns); ++j) {
    if (std::find(e.pivots.begin(), e.pivots.end(), j) == e.pivots.end()) e.free.push_back(j);
  }
  e.kind = !consistent                                 ? SolutionKind::kNone
           : rank < static_cast<std::size_t>(unknowns) ? SolutionKind::kInfinite
                                                       : SolutionKind::kUnique;
  return e;
}

// Whether the equations other than left are consistent, exactly.
inline bool ConsistentWithout(const Whole& rows, int unknowns,
                              const std::vector<std::uint32_t>& left) {
  Whole rest;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (std::find(left.begin(), left.end(), i) == left.end()) rest.push_back(rows[i]);
  }
  return rest.empty() || SolveExactly(rest, unknowns).kind != SolutionKind::kNone;
}

// Small systems: A = B C of a chosen rank or loose entries, b = A x0, perhaps moved in one
// equation, or loose. The structured one: a diagonally dominant band, b = A x0, of 41 to
// largest equations.
inline Built Build(Choices& in, int largest) {
  Built s;
  s.large = in.In(0, 15) == 0;
  if (s.large) {
    s.equations = s.unknowns = in.Flip() ? largest : in.In(41, largest);
  } else {
    s.equations = in.In(2, in.Flip() ? 40 : 8);
    s.unknowns = in.Flip() ? s.equations : in.In(2, in.Flip() ? 40 : 8);
  }
  const int n = s.equations, m = s.unknowns;
  s.rows.assign(n, std::vector<long>(m + 1));
  s.x0.resize(m);
  for (long& v : s.x0) v = in.In(-5, 5);
  if (s.large) {
    for (int i = 0; i < n; ++i) {
      s.rows[i][i] = in.In(4, 9) * (in.Flip() ? -1 : 1);
      if (i > 0) s.rows[i][i - 1] = in.In(-1, 1);
      if (i + 1 < m) s.rows[i][i + 1] = in.In(-1, 1);
      if (i + 7 < m) s.rows[i][i + 7] = in.In(-1, 1);
    }
  } else if (in.Flip()) {
    const int rank = in.In(1, std::min(n, m));
    Whole b(n, std::vector<long>(rank)), c(rank, std::vector<long>(m));
    for (auto& row : b) {
      for (long& v : row) v = in.In(-3, 3);
    }
    for (auto& row : c) {
      for (long& v : row) v = in.In(-3, 3);
    }
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < m; ++j) {
        for (int k = 0; k < rank; ++k) s.rows[i][j] += b[i][k] * c[k][j];
      }
    }
  } else {
    const int zeros = in.In(0, 3);  // in eighths
    for (auto& row : s.rows) {
      for (int j = 0; j < m; ++j) row[j] = in.In(0, 7) < zeros ? 0 : in.In(-99, 99);
    }
  }
  const int rhs = s.large ? 0 : in.In(0, 2);  // b = A x0, moved by one, loose
  s.consistentByBuild = rhs == 0;
  for (int i = 0; i < n; ++i) {
    long sum = 0;
    for (int j = 0; j < m; ++j) sum += s.rows[i][j] * s.x0[j];
    s.rows[i][m] = rhs == 2 ? in.In(-50, 50) : sum;
  }
  if (rhs == 1) s.rows[in.In(0, n - 1)][m] += 1;
  return s;
}

inline std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i == 0 ? "" : separator) + parts[i];
  return out;
}

// The system as clipboard text: a separator, a line break, '+' signs, perhaps a title line
// whose X labels put the variables in another order, perhaps a last line break.
inline std::string Layout(Choices& in, Built& s) {
  static const std::string kSeparators[] = {"\t", ";", " ", "\t"};
  const std::string& separator = kSeparators[in.In(0, 3)];
  const std::string lineBreak = in.Flip() ? "\r\n" : "\n";
  std::vector<int> order(s.unknowns);
  std::iota(order.begin(), order.end(), 0);
  const bool title = in.Flip();
  for (int c = s.unknowns - 1; title && c > 0; --c) std::swap(order[c], order[in.In(0, c)]);
  order.push_back(s.unknowns);
  s.order = order;
  std::string text;
  if (title) {
    std::vector<std::string> labels;
    for (int c = 0; c < s.unknowns; ++c) labels.push_back("X" + std::to_string(order[c] + 1));
    text += Join(labels, separator) + lineBreak;
  }
  const bool plus = in.Flip();
  for (const auto& row : s.rows) {
    std::vector<std::string> fields;
    for (const int c : order) {
      fields.push_back((plus && row[c] > 0 ? "+" : "") + std::to_string(row[c]));
    }
    text += Join(fields, separator) + lineBreak;
  }
  if (in.Flip()) text.resize(text.size() - lineBreak.size());
  return text;
}

}  // namespace oracle
