/*
 * Converts between captions and control texts one Windows-1251 byte at a time. Marking compares
 * folded letters, then doubles each '&' of the caption and puts one single '&' before the match.
 * Removing marks takes the byte after an '&' literally, so a doubled one comes back as one.
 */
#include "platform/Captions.h"

namespace platform {

namespace {

// The pairs of Windows-1251's letters beyond A to Z and А to Я: upper case, lower case.
constexpr unsigned char kCasePairs[][2] = {
    {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D},
    {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4},
    {0xA8, 0xB8}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE},
};

}  // namespace

unsigned char FoldedLetter(unsigned char byte) {
  if (byte >= 'A' && byte <= 'Z') return static_cast<unsigned char>(byte + ('a' - 'A'));
  if (byte >= 0xC0 && byte <= 0xDF) return static_cast<unsigned char>(byte + 0x20);
  for (const auto& pair : kCasePairs) {
    if (byte == pair[0]) return pair[1];
  }
  return byte;
}

std::string ShownCaption(std::string_view caption) {
  std::string text;
  text.reserve(caption.size());
  for (const char ch : caption) {
    text += ch;
    if (ch == '&') text += '&';
  }
  return text;
}

std::optional<std::string> MarkMnemonic(std::string_view caption, std::string_view letter) {
  if (letter.size() != 1 || letter[0] == '&') return std::nullopt;
  const unsigned char key = FoldedLetter(static_cast<unsigned char>(letter[0]));
  for (std::size_t at = 0; at < caption.size(); ++at) {
    if (FoldedLetter(static_cast<unsigned char>(caption[at])) != key) continue;
    // The two parts are doubled separately so that the mark between them stays single; key is
    // never '&', so the split cannot fall on an '&' of the caption.
    std::string text = ShownCaption(caption.substr(0, at));
    text += '&';
    text += ShownCaption(caption.substr(at));
    return text;
  }
  return std::nullopt;
}

std::string WithoutMarks(std::string_view text) {
  std::string shown;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // An '&' at the very end has no byte after it and is kept.
    if (text[at] == '&' && at + 1 < text.size()) ++at;
    shown += text[at];
  }
  return shown;
}

}  // namespace platform
