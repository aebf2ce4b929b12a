/*
 * Turns the text of a chord into a virtual key with modifier flags, and builds the same struct
 * from a key message, so that a binding and a pressed key can be compared with ==. That comparison
 * works only while both sides fill the fields alike: keypad is set for the keypad's Enter alone,
 * and letters are held in upper case.
 */
#include "platform/win32/Win32Keys.h"

#include <windows.h>

#include <cctype>
#include <string>

namespace platform {

namespace {

// Bit 24 of a key message's lParam, which Windows sets for the keypad's Enter but not for the main
// one; both arrive as VK_RETURN.
constexpr long long kExtendedKey = 1LL << 24;

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The key named by the last part of a chord; 0 when unknown.
unsigned KeyNamed(std::string_view name, bool& keypad) {
  if (name.size() == 1) {
    const auto ch = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(name[0])));
    // The virtual keys of letters and digits equal their upper-case ASCII codes, so no table is
    // needed.
    if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) return ch;
    return 0;
  }
  // A longer name in F is settled here and never reaches the table: "F12" gives VK_F1 + 11, while
  // "F0", "F25" and "Fn" give 0.
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
    int number = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
      number = number * 10 + (name[i] - '0');
    }
    return number >= 1 && number <= 24 ? VK_F1 + static_cast<unsigned>(number - 1) : 0;
  }
  const struct {
    const char* name;
    unsigned key;
    bool keypad;
  } named[] = {
      {"Return", VK_RETURN, false}, {"Enter", VK_RETURN, true},   {"Esc", VK_ESCAPE, false},
      {"Tab", VK_TAB, false},       {"Space", VK_SPACE, false},   {"Backspace", VK_BACK, false},
      {"Del", VK_DELETE, false},    {"Delete", VK_DELETE, false}, {"Ins", VK_INSERT, false},
      {"Insert", VK_INSERT, false}, {"Home", VK_HOME, false},     {"End", VK_END, false},
      {"PgUp", VK_PRIOR, false},    {"PgDown", VK_NEXT, false},   {"Left", VK_LEFT, false},
      {"Up", VK_UP, false},         {"Right", VK_RIGHT, false},   {"Down", VK_DOWN, false},
  };
  for (const auto& entry : named) {
    if (SameName(name, entry.name)) {
      keypad = entry.keypad;
      return entry.key;
    }
  }
  return 0;
}

}  // namespace

std::optional<KeyChord> ParseKeyChord(std::string_view keys) {
  KeyChord chord;
  while (true) {
    // "Ctrl+Shift+Z" is cut at 4, then "Shift+Z" at 5, leaving "Z" as the key. "Ctrl+" leaves an
    // empty name, which KeyNamed answers with 0, so the chord is refused.
    const std::size_t plus = keys.find('+', 1);  // a '+' of its own is no key this knows
    if (plus == std::string_view::npos) break;
    const std::string_view modifier = keys.substr(0, plus);
    if (SameName(modifier, "Ctrl")) {
      chord.ctrl = true;
    } else if (SameName(modifier, "Shift")) {
      chord.shift = true;
    } else if (SameName(modifier, "Alt")) {
      chord.alt = true;
    } else {
      return std::nullopt;
    }
    keys.remove_prefix(plus + 1);
  }
  chord.virtualKey = KeyNamed(keys, chord.keypad);
  if (chord.virtualKey == 0) return std::nullopt;
  return chord;
}

KeyChord ChordOfKeyMessage(unsigned virtualKey, long long lParam) {
  KeyChord chord;
  chord.virtualKey = virtualKey;
  // A negative state means the key is down.
  chord.ctrl = ::GetKeyState(VK_CONTROL) < 0;
  chord.shift = ::GetKeyState(VK_SHIFT) < 0;
  chord.alt = ::GetKeyState(VK_MENU) < 0;
  // Arrows and other keys carry the extended bit too, so it counts for Enter only.
  chord.keypad = virtualKey == VK_RETURN && (lParam & kExtendedKey) != 0;
  return chord;
}

}  // namespace platform
