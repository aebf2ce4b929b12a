// Key chords in the portable text of FormWindow::BindKey: modifiers joined by '+' and then one
// key, "Ctrl+Shift+Z", "Ctrl+Return" (the main Enter key), "Ctrl+Enter" (the keypad's), "F2",
// "PgDown". Names are matched in either case. Every backend knows every chord this accepts.
//
//   "Ctrl+V"        -> ctrl, key "V"
//   "ctrl+shift+z"  -> ctrl and shift, key "z"
//   "Shift+Tab"     -> shift, key "Tab"
//   "F24"           -> key "F24"
//   "Ctrl+Menu", "F25", "Hyper+A", "+", "" -> none
#pragma once

#include <optional>
#include <string_view>

namespace platform {

struct KeyChord {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  std::string_view key;  // a part of the text parsed: a letter, a digit, F1 to F24 or a name
};

// The names of keys other than letters, digits and F keys, as the chords spell them.
inline constexpr std::string_view kKeyNames[] = {
    "Return", "Enter", "Esc", "Tab",  "Space",  "Backspace", "Del", "Delete", "Ins",
    "Insert", "Home",  "End", "PgUp", "PgDown", "Left",      "Up",  "Right",  "Down",
};

// None for a text that names no key of the portable set.
std::optional<KeyChord> ParseKeyChord(std::string_view keys);

// The names compared as the chords compare them: ASCII letters in either case.
bool SameKeyName(std::string_view a, std::string_view b);

}  // namespace platform
