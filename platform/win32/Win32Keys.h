// Key chords in the portable text of FormWindow::BindKey ("Ctrl+Shift+Z", "Ctrl+Return" for the
// main Enter key, "Ctrl+Enter" for the keypad's) as the system's virtual keys, and the chord of
// a key message.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

struct KeyChord {
  unsigned virtualKey = 0;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  bool keypad = false;  // only told apart for the Enter keys
  bool operator==(const KeyChord&) const = default;
};

// None for a text that names no key this backend knows.
std::optional<KeyChord> ParseKeyChord(std::string_view keys);

// The chord of a key-down message: its key, the modifiers held as the thread sees them, and
// for Enter whether it is the keypad's (an extended key).
KeyChord ChordOfKeyMessage(unsigned virtualKey, long long lParam);

}  // namespace platform
