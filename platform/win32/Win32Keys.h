// Key chords in the portable text of FormWindow::BindKey (platform/KeyChord.h) as the system's
// virtual keys, and the chord of a key message.
#pragma once

#include <optional>
#include <string_view>

#include "platform/KeyChord.h"

namespace platform {

struct VirtualChord {
  unsigned virtualKey = 0;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  bool keypad = false;  // only told apart for the Enter keys
  bool operator==(const VirtualChord&) const = default;
};

// None for a text that names no key of the portable set.
std::optional<VirtualChord> ParseVirtualChord(std::string_view keys);

// The chord of a key-down message: its key, the modifiers held as the thread sees them, and
// for Enter whether it is the keypad's (an extended key).
VirtualChord ChordOfKeyMessage(unsigned virtualKey, long long lParam);

// The portable chord of a virtual key with these modifiers; its key is empty for a key the
// portable set does not name.
KeyChord PortableChord(const VirtualChord& chord);

}  // namespace platform
