/*
 * Peels modifiers off the front of a chord at each '+' and checks what remains against the
 * letters, digits, function keys and named keys. The returned key is a view into the caller's
 * text, which must outlive it. Case is folded for ASCII letters alone, whatever the locale.
 */
#include "platform/KeyChord.h"

#include <algorithm>

namespace platform {

namespace {

char Lower(char ch) {
  return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

bool IsDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

bool IsFunctionKey(std::string_view name) {
  if (name.size() < 2 || name.size() > 3 || Lower(name[0]) != 'f') return false;
  // A leading zero is refused, so "F0" and "F01" are no keys; with at most two digits left, the
  // number cannot overflow.
  if (!std::all_of(name.begin() + 1, name.end(), IsDigit) || name[1] == '0') return false;
  int number = 0;
  for (const char ch : name.substr(1)) number = number * 10 + (ch - '0');
  return number <= 24;
}

bool IsKeyName(std::string_view name) {
  if (name.size() == 1) {
    const char ch = Lower(name[0]);
    return (ch >= 'a' && ch <= 'z') || IsDigit(ch);
  }
  if (IsFunctionKey(name)) return true;
  return std::any_of(std::begin(kKeyNames), std::end(kKeyNames),
                     [name](std::string_view known) { return SameKeyName(name, known); });
}

}  // namespace

bool SameKeyName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower(x) == Lower(y); });
}

std::optional<KeyChord> ParseKeyChord(std::string_view keys) {
  KeyChord chord;
  while (true) {
    const std::size_t plus = keys.find('+', 1);  // a '+' of its own is no key of the set
    if (plus == std::string_view::npos) break;
    const std::string_view modifier = keys.substr(0, plus);
    if (SameKeyName(modifier, "Ctrl")) {
      chord.ctrl = true;
    } else if (SameKeyName(modifier, "Shift")) {
      chord.shift = true;
    } else if (SameKeyName(modifier, "Alt")) {
      chord.alt = true;
    } else {
      return std::nullopt;
    }
    keys.remove_prefix(plus + 1);
  }
  // "Ctrl+" leaves an empty key here and a lone "+" leaves itself; IsKeyName accepts neither.
  if (!IsKeyName(keys)) return std::nullopt;
  chord.key = keys;
  return chord;
}

}  // namespace platform
