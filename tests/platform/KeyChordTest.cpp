// The portable chords: the examples of KeyChord.h, and every name of its table.
#include <gtest/gtest.h>

#include <string>

#include "platform/KeyChord.h"

namespace {

using platform::KeyChord;
using platform::ParseKeyChord;

// Modifiers are read in either case and order, while the key keeps the spelling it was given: "z"
// and "pgdown" are not normalised.
TEST(KeyChordTest, HeaderExamples) {
  const struct {
    const char* text;
    bool ctrl, shift, alt;
    const char* key;
  } accepted[] = {
      {"Ctrl+V", true, false, false, "V"},
      {"ctrl+shift+z", true, true, false, "z"},
      {"Shift+Tab", false, true, false, "Tab"},
      {"F24", false, false, false, "F24"},
      {"Alt+Ctrl+Return", true, false, true, "Return"},
      {"Ctrl+Enter", true, false, false, "Enter"},
      {"pgdown", false, false, false, "pgdown"},
      {"7", false, false, false, "7"},
  };
  for (const auto& c : accepted) {
    SCOPED_TRACE(c.text);
    const auto chord = ParseKeyChord(c.text);
    ASSERT_TRUE(chord);
    EXPECT_EQ(chord->ctrl, c.ctrl);
    EXPECT_EQ(chord->shift, c.shift);
    EXPECT_EQ(chord->alt, c.alt);
    EXPECT_EQ(chord->key, c.key);
  }
  // Function keys end at F24 and take no leading zero, a modifier needs a key after it, and a
  // letter outside ASCII is no key.
  for (const char* text :
       {"Ctrl+Menu", "F25", "F0", "F01", "Hyper+A", "+", "", "Ctrl+", "Ctrl++", "Shift+Ё"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseKeyChord(text));
  }
}

// The name must come back exactly as the table spells it, whatever stands before it. The bare name
// is tried too, so a key needs no modifier to be accepted.
TEST(KeyChordTest, EveryNamedKeyWithEveryModifier) {
  for (const std::string_view name : platform::kKeyNames) {
    for (const char* modifiers : {"", "Ctrl+", "Shift+", "Alt+", "Ctrl+Shift+"}) {
      const std::string text = modifiers + std::string(name);
      SCOPED_TRACE(text);
      const auto chord = ParseKeyChord(text);
      // Stops here on failure, since the next line dereferences the result.
      ASSERT_TRUE(chord);
      EXPECT_EQ(chord->key, name);
    }
  }
}

}  // namespace
