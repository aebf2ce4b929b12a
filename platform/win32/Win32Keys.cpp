/*
 * Translates key chords between their portable text and the system's virtual keys. A binding's
 * text goes through the portable parser and then KeyNamed; a key message becomes the same
 * VirtualChord, so the two can be compared with ==. PortableChord goes the other way through
 * NameOfKey. Both directions read the same two name tables, where the order of entries matters.
 */
#include "platform/win32/Win32Keys.h"

#include <windows.h>

#include <iterator>

namespace platform {

namespace {

// Bit 24 of a key message's lParam, set for the keypad's Enter but also for keys such as the
// arrows.
constexpr long long kExtendedKey = 1LL << 24;

struct NamedKey {
  std::string_view name;
  unsigned key;
  bool keypad;
};

// Every name of kKeyNames with its virtual key.
constexpr NamedKey kNamed[] = {
    {"Return", VK_RETURN, false}, {"Enter", VK_RETURN, true},   {"Esc", VK_ESCAPE, false},
    {"Tab", VK_TAB, false},       {"Space", VK_SPACE, false},   {"Backspace", VK_BACK, false},
    {"Del", VK_DELETE, false},    {"Delete", VK_DELETE, false}, {"Ins", VK_INSERT, false},
    {"Insert", VK_INSERT, false}, {"Home", VK_HOME, false},     {"End", VK_END, false},
    {"PgUp", VK_PRIOR, false},    {"PgDown", VK_NEXT, false},   {"Left", VK_LEFT, false},
    {"Up", VK_UP, false},         {"Right", VK_RIGHT, false},   {"Down", VK_DOWN, false},
};
// Compares only the counts; a misspelt name would still compile.
static_assert(std::size(kNamed) == std::size(kKeyNames), "a portable key without its virtual key");

// The names of the function keys, F1 to F24.
constexpr std::string_view kFunctionNames[] = {
    "F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",  "F9",  "F10", "F11", "F12",
    "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24",
};

// The key of a name the portable parser accepted.
unsigned KeyNamed(std::string_view name, bool& keypad) {
  if (name.size() == 1) {
    const char ch = name[0];
    // Virtual keys of letters and digits equal their capital ASCII codes, so "a" gives 65, the key
    // A.
    return static_cast<unsigned char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
  }
  for (const NamedKey& entry : kNamed) {
    if (SameKeyName(name, entry.name)) {
      keypad = entry.keypad;
      return entry.key;
    }
  }
  for (std::size_t i = 0; i < std::size(kFunctionNames); ++i) {
    // "F5" is at index 4 and gives VK_F1 + 4, as the function keys' codes are consecutive.
    if (SameKeyName(name, kFunctionNames[i])) return VK_F1 + static_cast<unsigned>(i);
  }
  return 0;
}

std::string_view NameOfKey(unsigned key, bool keypad) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    // Static, because the returned view points into it after the call ends.
    static constexpr char kAlphanumerics[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string_view all(kAlphanumerics);
    return all.substr(all.find(static_cast<char>(key)), 1);
  }
  if (key >= VK_F1 && key < VK_F1 + std::size(kFunctionNames)) return kFunctionNames[key - VK_F1];
  for (const NamedKey& entry : kNamed) {
    // The first match wins, so VK_DELETE comes back as "Del", never "Delete". The keypad flag
    // tells "Enter" from "Return".
    if (entry.key == key && entry.keypad == keypad) return entry.name;
  }
  return {};
}

}  // namespace

std::optional<VirtualChord> ParseVirtualChord(std::string_view keys) {
  const std::optional<KeyChord> portable = ParseKeyChord(keys);
  if (!portable) return std::nullopt;
  VirtualChord chord;
  chord.ctrl = portable->ctrl;
  chord.shift = portable->shift;
  chord.alt = portable->alt;
  chord.virtualKey = KeyNamed(portable->key, chord.keypad);
  if (chord.virtualKey == 0) return std::nullopt;
  return chord;
}

VirtualChord ChordOfKeyMessage(unsigned virtualKey, long long lParam) {
  VirtualChord chord;
  chord.virtualKey = virtualKey;
  // The high bit means held, which makes the value negative; the low bit is only the toggle state.
  chord.ctrl = ::GetKeyState(VK_CONTROL) < 0;
  chord.shift = ::GetKeyState(VK_SHIFT) < 0;
  chord.alt = ::GetKeyState(VK_MENU) < 0;
  // Limited to Enter: an arrow's extended bit would otherwise make its chord differ from the
  // parsed one.
  chord.keypad = virtualKey == VK_RETURN && (lParam & kExtendedKey) != 0;
  return chord;
}

KeyChord PortableChord(const VirtualChord& chord) {
  return {chord.ctrl, chord.shift, chord.alt, NameOfKey(chord.virtualKey, chord.keypad)};
}

}  // namespace platform
