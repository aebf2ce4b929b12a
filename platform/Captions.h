// How a button's or check box's caption becomes the text of its control, once for every window
// backend. Texts are Windows-1251. A caption's '&' stands for itself, so the control's text
// doubles it; a mnemonic is an '&' before the first occurrence of its letter, in either case,
// that is not an '&' of the caption.
//
//   ShownCaption("Solve")          -> "Solve"
//   ShownCaption("A&B")            -> "A&&B"
//   MarkMnemonic("Clear", "c")     -> "&Clear"
//   MarkMnemonic("R&D&r", "d")     -> "R&&&D&&r"
//   MarkMnemonic("Solve", "x")     -> none: the caption has no such letter
//   MarkMnemonic("A&B", "&")       -> none: '&' is no letter of a mnemonic
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string ShownCaption(std::string_view caption);

// The control's text with the mnemonic marked; none when letter is not one character of the
// caption other than '&'.
std::optional<std::string> MarkMnemonic(std::string_view caption, std::string_view letter);

// The text without the marks: what a control's text shows and what its accessible name says.
std::string WithoutMarks(std::string_view text);

// The letters of both cases in Windows-1251 as one: the lower case of a letter, every other
// byte as it is.
unsigned char FoldedLetter(unsigned char byte);

}  // namespace platform
