#include "Operaciisostrokami/Operaciisostrokami.h"

#include <cstring>

#include "Operaciisostrokami/TwoWaySearch.h"
#include "Operaciispamyatyu/Operaciispamyatyu.h"

namespace {

// How many times the bytes passed over the comparisons of candidates may cost before the
// two-way search takes over: candidates are quick to find and compare in ordinary text, and
// the bound keeps the search linear in n whatever the pattern.
constexpr std::uint64_t kCompareBudget = 4;

// A byte set as 256 membership flags, built once per call: one lookup per byte of the range in
// place of a scan of the set. Membership is the same as equality with any byte of the set.
class ByteSet {
 public:
  ByteSet(const char* set, std::uint32_t setSize) {
    for (std::uint32_t i = 0; i < setSize; ++i) member_[static_cast<unsigned char>(set[i])] = true;
  }
  bool Has(char byte) const { return member_[static_cast<unsigned char>(byte)]; }

 private:
  bool member_[256] = {};
};

}  // namespace

std::uint32_t TextLength(const char* text) {
  if (text == nullptr) return 0;
  return static_cast<std::uint32_t>(std::strlen(text));
}

void ReplaceChar(char* text, char newChar, char oldChar, std::uint32_t n) {
  if (text == nullptr) return;
  for (std::uint32_t i = 0; i < n; ++i) {
    if (text[i] == oldChar) text[i] = newChar;
  }
}

const char* FindChar(const char* text, char ch, std::uint32_t n) {
  if (text == nullptr || n == 0) return nullptr;
  return static_cast<const char*>(std::memchr(text, static_cast<unsigned char>(ch), n));
}

const char* FindAnyOf(const char* text, const char* set, std::uint32_t n, std::uint32_t setSize) {
  if (text == nullptr || set == nullptr || setSize == 0) return nullptr;
  const ByteSet members(set, setSize);
  for (std::uint32_t i = 0; i < n; ++i) {
    if (members.Has(text[i])) return text + i;
  }
  return nullptr;
}

const char* FindSubstring(const char* text, const char* pattern, std::uint32_t n,
                          std::uint32_t patternSize) {
  if (pattern == nullptr || patternSize == 0 || patternSize > n) return nullptr;
  // An occurrence starts at n - patternSize at the latest.
  const std::uint32_t starts = n - patternSize + 1;
  std::uint64_t compared = 0;  // bytes given to the comparisons of candidates that failed
  for (std::uint32_t at = 0; at < starts;) {
    if (compared > kCompareBudget * std::uint64_t{at} + patternSize) {
      return FindTwoWay(text + at, pattern, n - at, patternSize);
    }
    const char* candidate = FindChar(text + at, pattern[0], starts - at);  // null for a null text
    if (candidate == nullptr) return nullptr;
    if (EqualBytes(candidate + 1, pattern + 1, patternSize - 1)) return candidate;
    compared += patternSize;
    at = static_cast<std::uint32_t>(candidate - text) + 1;
  }
  return nullptr;
}

std::uint32_t CountAnyOf(const char* text, const char* set, std::uint32_t n,
                         std::uint32_t setSize) {
  if (text == nullptr) return n;
  if (set == nullptr || setSize == 0) return 0;
  const ByteSet members(set, setSize);
  std::uint32_t count = 0;
  for (std::uint32_t i = 0; i < n; ++i) count += members.Has(text[i]) ? 1 : 0;
  return count;
}

std::uint32_t SpanAnyOf(const char* text, const char* set, std::uint32_t n, std::uint32_t setSize) {
  if (text == nullptr) return n;
  if (set == nullptr || setSize == 0) return 0;
  const ByteSet members(set, setSize);
  std::uint32_t span = 0;
  while (span < n && members.Has(text[span])) ++span;
  return span;
}

std::uint32_t RemoveCharRun(char* text, char* position, char ch, unsigned char forward,
                            std::uint32_t n) {
  if (text == nullptr || position == nullptr || position < text) return n;
  const auto i = static_cast<std::uint32_t>(position - text);
  if (i >= n || text[i] != ch) return n;
  std::uint32_t k = 1;
  if (forward != 0) {
    while (i + k < n && text[i + k] == ch) ++k;
    // The bytes after the run move down to i; nothing moves when the run reaches the end.
    for (std::uint32_t from = i + k; from < n; ++from) text[from - k] = text[from];
  } else {
    while (k <= i && text[i - k] == ch) ++k;
    // The bytes after position move down to the start of the run.
    for (std::uint32_t from = i + 1; from < n; ++from) text[from - k] = text[from];
  }
  text[n - k] = '\0';
  return n - k;
}
