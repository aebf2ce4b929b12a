// The window rules that every backend shares: captions and mnemonics, the window's place on
// the screen, and the strips that fit their text, with the examples of their headers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Captions.h"
#include "platform/Colours.h"
#include "platform/Cp1251.h"
#include "platform/FittedStrips.h"
#include "platform/StringGrid.h"
#include "platform/WindowPlacement.h"

namespace {

using platform::MarkMnemonic;

TEST(CaptionsTest, HeaderExamplesAndTheRussianLetters) {
  EXPECT_EQ(platform::ShownCaption("Solve"), "Solve");
  EXPECT_EQ(platform::ShownCaption("A&B"), "A&&B");
  EXPECT_EQ(platform::ShownCaption("&&"), "&&&&");
  const struct {
    std::string caption, letter;
    std::optional<std::string> marked;
  } cases[] = {
      {"Clear", "c", "&Clear"},
      {"R&D&r", "d", "R&&&D&&r"},
      {"Solve", "x", std::nullopt},
      {"A&B", "&", std::nullopt},
      {"Solve", "", std::nullopt},
      {"Solve", "So", std::nullopt},
      {cp1251::FromUtf8("Решить").str(), cp1251::FromUtf8("р").str(),
       cp1251::FromUtf8("&Решить").str()},
      {cp1251::FromUtf8("Сортировать").str(), cp1251::FromUtf8("Р").str(),
       cp1251::FromUtf8("Со&ртировать").str()},
      {cp1251::FromUtf8("Ёлка").str(), cp1251::FromUtf8("ё").str(),
       cp1251::FromUtf8("&Ёлка").str()},
      {cp1251::FromUtf8("Їжак").str(), cp1251::FromUtf8("ї").str(),
       cp1251::FromUtf8("&Їжак").str()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(cp1251::ToUtf8(c.caption) + " / " + cp1251::ToUtf8(c.letter));
    EXPECT_EQ(MarkMnemonic(c.caption, c.letter), c.marked);
    if (c.marked) {
      EXPECT_EQ(platform::WithoutMarks(*c.marked), c.caption);
    }
  }
}

// Every letter of both cases folds onto the same byte, and no other byte folds onto a letter.
TEST(CaptionsTest, FoldedLettersPairUp) {
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t code = cp1251::ToUnicode(static_cast<unsigned char>(byte));
    const auto folded = platform::FoldedLetter(static_cast<unsigned char>(byte));
    SCOPED_TRACE(byte);
    EXPECT_EQ(platform::FoldedLetter(folded), folded);
    if (folded != byte) {
      // An upper-case letter: its lower case is a different character of the same letter.
      const char32_t lower = cp1251::ToUnicode(folded);
      EXPECT_NE(lower, code);
      EXPECT_TRUE((code >= U'A' && code <= U'Z' && lower == code + 32) ||
                  (code >= 0x0410 && code <= 0x042F && lower == code + 32) ||
                  (code >= 0x0400 && code <= 0x040F && lower == code + 80) ||
                  (code == 0x0490 && lower == 0x0491) || (code == 0x0406 && lower == 0x0456) ||
                  (code == 0x0405 && lower == 0x0455) || (code == 0x0408 && lower == 0x0458))
          << std::hex << static_cast<unsigned>(code) << " -> " << static_cast<unsigned>(lower);
    }
  }
}

TEST(WindowPlacementTest, HeaderExamples) {
  const TRect screen{0, 0, 1024, 768};
  const struct {
    const char* name;
    TRect designed;
    std::vector<TRect> areas;
    platform::WindowPosition at;
  } cases[] = {
      {"fits where designed", {100, 50, 400, 300}, {screen}, {100, 50}},
      {"past the right edge: centred", {900, 50, 400, 300}, {screen}, {312, 234}},
      {"on the second screen", {1100, 0, 400, 300}, {screen, {1024, 0, 1280, 1024}}, {1100, 0}},
      {"across two screens: centred on the primary",
       {900, 0, 400, 300},
       {screen, {1024, 0, 1280, 1024}},
       {312, 234}},
      {"larger than the screen: its corner on it",
       {0, 0, 2000, 900},
       {{0, 40, 1024, 728}},
       {0, 40}},
      {"off every screen, primary second in the list",
       {-500, -500, 400, 300},
       {{0, 0, 1280, 1024}, screen},
       {440, 362}},
      {"no screens known", {-5, 7, 400, 300}, {}, {-5, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::PlaceWindow(c.designed, c.areas), c.at);
  }
}

// A strip grows to its text's height and back to its designed one, the form's minimum height
// with it; a label that is not in a top or bottom strip, or does not wrap, is no strip.
TEST(FittedStripsTest, GrowAndShrinkWithTheText) {
  TForm form;
  auto* strip = form.Make<TPanel>(&form);
  strip->Align = TAlign::alBottom;
  strip->Height = 40;
  auto* label = form.Make<TLabel>(strip);
  label->Height = 30;
  label->WordWrap = true;
  auto* side = form.Make<TPanel>(&form);
  side->Align = TAlign::alLeft;
  auto* sideLabel = form.Make<TLabel>(side);
  sideLabel->WordWrap = true;
  auto* plain = form.Make<TLabel>(strip);
  form.MinHeight = 200;

  EXPECT_EQ(platform::StripToFit(form, *label), strip);
  EXPECT_EQ(platform::StripToFit(form, *sideLabel), nullptr);
  EXPECT_EQ(platform::StripToFit(form, *plain), nullptr);

  std::vector<platform::FittedStrip> strips{{label, strip}};
  int needed = 50;
  const auto measure = [&needed](const platform::FittedStrip&) { return needed; };
  EXPECT_EQ(platform::FitStrips(form, strips, measure), 20);
  EXPECT_EQ(strip->Height, 60);
  EXPECT_EQ(form.MinHeight, 220);
  label->Height = 50;  // laid out anew, as the form's alignment does
  EXPECT_EQ(platform::FitStrips(form, strips, measure), 0);
  needed = 10;
  EXPECT_EQ(platform::FitStrips(form, strips, measure), -20);
  EXPECT_EQ(strip->Height, 40);
  EXPECT_EQ(form.MinHeight, 200);
}

// The contrasts of the header's examples, and a line colour for every scheme that stands out
// from its cells by 3 : 1 while it stays as near the shadow colour as it can.
TEST(ColoursTest, LinesStandOutOnEveryScheme) {
  using platform::Rgb;
  const Rgb white{255, 255, 255};
  const Rgb black{0, 0, 0};
  EXPECT_DOUBLE_EQ(platform::ContrastRatio(black, white), 21.0);
  EXPECT_DOUBLE_EQ(platform::ContrastRatio(white, black), 21.0);
  EXPECT_NEAR(platform::ContrastRatio({160, 160, 160}, white), 2.62, 0.01);
  const struct {
    const char* name;
    Rgb shadow, background, text;
    bool asItIs;  // the shadow colour already stands out
  } schemes[] = {
      {"the classic scheme", {128, 128, 128}, white, black, true},
      {"the light scheme", {160, 160, 160}, white, black, false},
      {"a pale shadow on white", {240, 240, 240}, white, black, false},
      {"high contrast black", {128, 128, 128}, black, white, true},
      {"a dark scheme with a dark shadow", {60, 60, 60}, {32, 32, 32}, {230, 230, 230}, false},
      {"text that barely stands out itself", {250, 250, 250}, white, {200, 200, 200}, false},
  };
  for (const auto& s : schemes) {
    SCOPED_TRACE(s.name);
    const Rgb line = platform::GridLineColour(s.shadow, s.background, s.text);
    EXPECT_EQ(line == s.shadow, s.asItIs);
    if (platform::ContrastRatio(s.text, s.background) >= platform::kLineContrast) {
      EXPECT_GE(platform::ContrastRatio(line, s.background), platform::kLineContrast);
      if (!s.asItIs) {
        EXPECT_LT(platform::ContrastRatio(line, s.background), platform::kLineContrast + 0.3);
      }
    } else {
      EXPECT_EQ(line, s.text);
    }
  }
}

// A marked cell's text reads at 4.5 : 1 on its tint on every scheme, and the tint stands out from
// a plain cell; on the usual schemes it keeps the mark's hue.
TEST(ColoursTest, TintsFollowTheScheme) {
  using platform::Rgb;
  const Rgb white{255, 255, 255};
  const Rgb black{0, 0, 0};
  const struct {
    const char* name;
    Rgb background, text;
    bool hued;
  } schemes[] = {
      {"the light scheme", white, black, true},
      {"a dark scheme", {32, 32, 32}, {230, 230, 230}, true},
      {"high contrast black", black, white, true},
      {"high contrast white", white, black, true},
      {"white text on mid grey", {100, 100, 100}, white, false},
      {"black text on mid grey", {150, 150, 150}, black, false},
  };
  const CellMarkKind kinds[] = {CellMarkKind::Free, CellMarkKind::Contradiction,
                                CellMarkKind::Residue, CellMarkKind::Outside};
  for (const auto& s : schemes) {
    SCOPED_TRACE(s.name);
    for (const CellMarkKind kind : kinds) {
      SCOPED_TRACE(static_cast<int>(kind));
      const Rgb tint = platform::MarkTint(kind, s.background, s.text);
      EXPECT_GE(platform::ContrastRatio(s.text, tint), platform::kTextContrast);
      EXPECT_GE(platform::ContrastRatio(tint, s.background), platform::kTintContrast);
      if (!s.hued) continue;
      // Blue leads for a free unknown, red for a contradiction, red and green for a residue.
      const int r = tint.r - s.background.r, g = tint.g - s.background.g,
                b = tint.b - s.background.b;
      switch (kind) {
        case CellMarkKind::Free:
          EXPECT_GT(b, r);
          break;
        case CellMarkKind::Contradiction:
          EXPECT_GT(r, b);
          EXPECT_GT(r, g);
          break;
        case CellMarkKind::Residue:
          EXPECT_GT(g, b);
          break;
        case CellMarkKind::Outside:  // grey: no hue leads
          break;
      }
    }
  }
}

}  // namespace
