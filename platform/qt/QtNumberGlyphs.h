// Number texts drawn straight from the font's glyphs, without the text engine: a full grid's
// repaint draws hundreds of them, and itemizing, shaping and laying out each one (twice, to
// elide it) is most of the repaint's time. Only the characters of numbers take this way
// (digits, ',', '.', '-', '+', 'e', 'E'), and only for a font whose glyphs for them advance
// exactly as the text engine lays them out, pairs included (no kerning among them); any other
// text, or font, is left to the style. Elision follows the text engine's middle elision, so the
// same characters show.
#pragma once

#include <QFont>
#include <QRawFont>
#include <QString>
#include <array>
#include <cstdint>

class QPainter;
class QPointF;
class QRect;

namespace platform {

class QtNumberGlyphs {
 public:
  explicit QtNumberGlyphs(const QFont& font);

  const QFont& Font() const { return font_; }
  // Whether text is non-empty and every character of it is drawn here.
  bool Draws(const QString& text) const;
  // The text a room of width pixels shows: whole when it fits, else elided in the middle with
  // an ellipsis as the text engine elides it; empty when not even the ellipsis fits. For a text
  // that Draws.
  QString Elided(const QString& text, qreal width) const;
  // The width of a text that Draws, an ellipsis in it included.
  qreal WidthOf(const QString& text) const;
  // The baseline of a line of text centred in room from top to bottom, to a fraction of a
  // pixel, as the style's item views place it on the window.
  qreal BaselineIn(const QRect& room) const;
  // Draws text (one that Draws, an ellipsis in it included) from its left end, its baseline at
  // origin.
  void Draw(QPainter& painter, const QPointF& origin, const QString& text) const;

 private:
  static constexpr char16_t kEllipsis = u'\x2026';
  static constexpr std::size_t kCodes = 128;
  struct Glyph {
    std::uint32_t index = 0;
    qreal advance = 0;
    bool drawn = false;
  };
  const Glyph& Of(QChar ch) const;
  // Whether the glyphs advance as the text engine lays out each character and each pair.
  bool MatchesTheTextEngine() const;

  QFont font_;
  QRawFont raw_;
  qreal ascent_ = 0;
  int lineHeight_ = 0;
  std::array<Glyph, kCodes> glyphs_{};
  Glyph ellipsis_;
};

}  // namespace platform
