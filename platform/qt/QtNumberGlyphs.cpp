/*
 * Measures, shortens and draws short number texts straight from glyph indexes and advances looked
 * up once per font, without laying out each text. The constructor fills the table and keeps it
 * only if its widths equal those of QFontMetricsF. Draws tells whether a text can go this way; the
 * widths, the elision and the drawing rely on its yes.
 */
#include "platform/qt/QtNumberGlyphs.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QVarLengthArray>
#include <cmath>

namespace platform {

namespace {
constexpr char16_t kNumberChars[] = u"0123456789,.-+eE";
}  // namespace

QtNumberGlyphs::QtNumberGlyphs(const QFont& font) : font_(font), raw_(QRawFont::fromFont(font)) {
  const QFontMetricsF metrics(font_);
  ascent_ = metrics.ascent();
  // A line is as high as its font, rounded up to whole pixels.
  lineHeight_ = static_cast<int>(std::ceil(metrics.ascent() + metrics.descent()));
  // The line metrics are set before this return, so BaselineIn works even when no glyph can be
  // used. Each early return leaves the table unfilled, and Draws then refuses every text.
  if (!raw_.isValid()) return;
  const QString chars = QString::fromUtf16(kNumberChars) + QChar(kEllipsis);
  const QList<quint32> indexes = raw_.glyphIndexesForString(chars);
  if (indexes.size() != chars.size()) return;
  const QList<QPointF> advances = raw_.advancesForGlyphIndexes(indexes);
  if (advances.size() != indexes.size()) return;
  for (qsizetype k = 0; k < indexes.size(); ++k) {
    if (indexes[k] == 0) return;  // the font lacks it: the style draws with a fallback font
  }
  const qsizetype last = chars.size() - 1;
  for (qsizetype k = 0; k < last; ++k) {
    glyphs_[chars[k].unicode()] = {indexes[k], advances[k].x(), true};
  }
  ellipsis_ = {indexes[last], advances[last].x(), true};
  // Must come after both the table and the ellipsis are filled, since the check reads them.
  if (!MatchesTheTextEngine()) glyphs_ = {};
}

// Measures each character alone and each ordered pair. A pair whose width differs from the sum of
// its two advances, as with kerning, rules the font out, because Draw places glyphs by plain
// addition.
bool QtNumberGlyphs::MatchesTheTextEngine() const {
  const QFontMetricsF metrics(font_);
  const QString chars = QString::fromUtf16(kNumberChars);
  if (metrics.horizontalAdvance(QString(QChar(kEllipsis))) != ellipsis_.advance) return false;
  for (const QChar first : chars) {
    if (metrics.horizontalAdvance(QString(first)) != Of(first).advance) return false;
    for (const QChar second : chars) {
      const QString pair = QString(first) + second;
      if (metrics.horizontalAdvance(pair) != Of(first).advance + Of(second).advance) return false;
    }
  }
  return true;
}

const QtNumberGlyphs::Glyph& QtNumberGlyphs::Of(QChar ch) const {
  static const Glyph none;
  return ch.unicode() < kCodes ? glyphs_[ch.unicode()] : none;
}

bool QtNumberGlyphs::Draws(const QString& text) const {
  if (text.isEmpty()) return false;
  for (const QChar ch : text) {
    if (!Of(ch).drawn) return false;
  }
  return true;
}

qreal QtNumberGlyphs::WidthOf(const QString& text) const {
  qreal width = 0;
  for (const QChar ch : text)
    width += ch.unicode() == kEllipsis ? ellipsis_.advance : Of(ch).advance;
  return width;
}

// With advances of 10 and a width of 40, "12345" leaves 30 beside the ellipsis: the first pair
// takes 20, the second would take 40, so the result is "1…5". A pair that fills the space exactly
// is left out too.
QString QtNumberGlyphs::Elided(const QString& text, qreal width) const {
  const qsizetype size = text.size();
  if (size <= 1 || WidthOf(text) <= width) return text;
  const qreal available = width - ellipsis_.advance;
  if (available < 0) return {};
  // A character at a time from either end, alternately, while both fit beside the ellipsis.
  qreal left = 0;
  qreal right = 0;
  qsizetype leftEnd = 0;
  qsizetype nextLeft = 0;
  qsizetype rightStart = size;
  qsizetype nextRight = size;
  do {
    leftEnd = nextLeft;
    rightStart = nextRight;
    left += Of(text[nextLeft++]).advance;
    right += Of(text[--nextRight]).advance;
  } while (nextLeft < size && nextRight > 0 && left + right < available);
  return text.left(leftEnd) + QChar(kEllipsis) + text.mid(rightStart);
}

qreal QtNumberGlyphs::BaselineIn(const QRect& room) const {
  return room.top() + (room.height() - lineHeight_) / 2.0 + ascent_;
}

void QtNumberGlyphs::Draw(QPainter& painter, const QPointF& origin, const QString& text) const {
  QVarLengthArray<quint32, 32> indexes;
  QVarLengthArray<QPointF, 32> positions;
  qreal x = 0;
  for (const QChar ch : text) {
    const Glyph& glyph = ch.unicode() == kEllipsis ? ellipsis_ : Of(ch);
    indexes.append(glyph.index);
    positions.append(QPointF(x, 0));
    x += glyph.advance;
  }
  QGlyphRun run;
  run.setRawFont(raw_);
  // The run refers to these arrays without copying them, so they must live until drawGlyphRun
  // returns.
  run.setRawData(indexes.constData(), positions.constData(), static_cast<int>(indexes.size()));
  painter.drawGlyphRun(origin, run);
}

}  // namespace platform
