#include "Operaciisostrokami/Operaciisostrokami.h"

#include "Operaciispamyatyu/Operaciispamyatyu.h"

namespace {
bool IsMember(char byte, const char* set, std::uint32_t setSize) {
  for (std::uint32_t i = 0; i < setSize; ++i) {
    if (set[i] == byte) return true;
  }
  return false;
}
}  // namespace

std::uint32_t TextLength(const char* text) {
  if (text == nullptr) return 0;
  std::uint32_t length = 0;
  while (text[length] != '\0') ++length;
  return length;
}

void ReplaceChar(char* text, char newChar, char oldChar, std::uint32_t n) {
  if (text == nullptr) return;
  for (std::uint32_t i = 0; i < n; ++i) {
    if (text[i] == oldChar) text[i] = newChar;
  }
}

const char* FindChar(const char* text, char ch, std::uint32_t n) {
  if (text == nullptr) return nullptr;
  for (std::uint32_t i = 0; i < n; ++i) {
    if (text[i] == ch) return text + i;
  }
  return nullptr;
}

const char* FindAnyOf(const char* text, const char* set, std::uint32_t n, std::uint32_t setSize) {
  if (text == nullptr || set == nullptr || setSize == 0) return nullptr;
  for (std::uint32_t i = 0; i < n; ++i) {
    if (IsMember(text[i], set, setSize)) return text + i;
  }
  return nullptr;
}

const char* FindSubstring(const char* text, const char* pattern, std::uint32_t n,
                          std::uint32_t patternSize) {
  if (pattern == nullptr || patternSize == 0 || patternSize > n) return nullptr;
  const char* candidate = FindChar(text, pattern[0], n);  // null for a null text
  const char* end = candidate != nullptr ? text + n : nullptr;
  while (candidate != nullptr) {
    const auto remaining = static_cast<std::uint32_t>(end - candidate);
    if (remaining < patternSize) return nullptr;
    if (EqualBytes(candidate, pattern, patternSize)) return candidate;
    if (remaining == patternSize) return nullptr;
    candidate = FindChar(candidate + 1, pattern[0], remaining - 1);
  }
  return nullptr;
}

std::uint32_t CountAnyOf(const char* text, const char* set, std::uint32_t n,
                         std::uint32_t setSize) {
  if (text == nullptr) return n;
  if (set == nullptr || setSize == 0) return 0;
  std::uint32_t count = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    if (IsMember(text[i], set, setSize)) ++count;
  }
  return count;
}

std::uint32_t SpanAnyOf(const char* text, const char* set, std::uint32_t n,
                        std::uint32_t setSize) {
  if (text == nullptr) return n;
  if (set == nullptr || setSize == 0) return 0;
  std::uint32_t span = 0;
  while (span < n && IsMember(text[span], set, setSize)) ++span;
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
