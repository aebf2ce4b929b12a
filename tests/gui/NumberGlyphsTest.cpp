// Numbers drawn from the font's glyphs look as the style draws them: the same characters
// elided in the same places, at the same spot (up to a pixel from top to bottom, where images
// and the window round a fractional baseline differently), in the same colour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <cstdlib>

#include "platform/NumberElision.h"
#include "platform/qt/QtCellDelegate.h"
#include "platform/qt/QtNumberGlyphs.h"

namespace {

const QString kNumbers[] = {
    "0",
    "-1",
    "0,5",
    "1.25",
    "-0,33333333333333",
    "1,5e-007",
    "1.5E+10",
    "+25",
    "600,59123456789",
    "-1,8014398509482e16",
    "12345678901234567890123",
    "-",
    ",",
    "e",
    "00",
};

TEST(NumberGlyphsTest, OnlyNumberCharactersAreDrawn) {
  const platform::QtNumberGlyphs glyphs(QApplication::font());
  if (!glyphs.Draws("0")) GTEST_SKIP() << "the font's digits do not advance as laid out";
  for (const QString& text : kNumbers) EXPECT_TRUE(glyphs.Draws(text)) << text.toStdString();
  for (const char* text : {"", "X1", "1 2", "1\t2", "0x1F", "\xD0\x81", "1\xE2\x80\xA6"}) {
    EXPECT_FALSE(glyphs.Draws(QString::fromUtf8(text))) << text;
  }
}

TEST(NumberGlyphsTest, ElidedAsTheTextEngineElides) {
  const QFont font = QApplication::font();
  const platform::QtNumberGlyphs glyphs(font);
  if (!glyphs.Draws("0")) GTEST_SKIP() << "the font's digits do not advance as laid out";
  const QFontMetrics metrics(font);
  for (const QString& text : kNumbers) {
    for (int width = 0; width <= metrics.horizontalAdvance(text) + 2; ++width) {
      ASSERT_EQ(glyphs.Elided(text, width), metrics.elidedText(text, Qt::ElideMiddle, width))
          << text.toStdString() << " in " << width;
    }
  }
}

// The style's own drawing of the texts the grid shows: numbers shortened as the grid shortens
// them, the rest cut in the middle by the style.
class ShortenedByTheStyle : public QStyledItemDelegate {
 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QStyle* style = option->widget->style();
    const int margin =
        style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) + 1;
    QStyleOptionViewItem empty = *option;
    empty.text = QString();
    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &empty, option->widget)
                           .adjusted(margin, 0, -margin, 0);
    const QFontMetricsF metrics(option->font);
    option->text = platform::ShortenedNumber(option->text, room.width(), [&](const QString& text) {
      return metrics.horizontalAdvance(text);
    });
  }
};

// A table of numbers painted by the grid's delegate and by the style's own, pixel for pixel; the
// numbers at the right, as the grid's model places them.
QImage Painted(QAbstractItemDelegate* delegate, bool selected) {
  QStandardItemModel model(5, 3);
  int k = 0;
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 3; ++c) {
      auto* item = new QStandardItem(kNumbers[k]);
      const bool number =
          platform::PartsOfNumber(std::string_view(kNumbers[k].toStdString())).number;
      item->setTextAlignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
      model.setItem(r, c, item);
      ++k;
    }
  }
  QTableView view;
  view.setModel(&model);
  view.setItemDelegate(delegate);
  view.setTextElideMode(Qt::ElideMiddle);
  view.setWordWrap(false);
  view.horizontalHeader()->setDefaultSectionSize(64);
  view.verticalHeader()->setDefaultSectionSize(24);
  view.setShowGrid(false);
  view.resize(320, 200);
  if (selected) view.selectionModel()->select(model.index(1, 1), QItemSelectionModel::Select);
  QImage image(view.viewport()->size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  view.viewport()->render(&image);
  return image;
}

// The ink of a cell: its pixels that differ from the cell's background, within their bounding
// box, and where that box lies.
struct Ink {
  QRect box;
  QImage pixels;
};

Ink InkOf(const QImage& image, const QRect& cell) {
  const QRgb background = image.pixel(cell.left() + 1, cell.top() + 1);
  QRect box;
  for (int y = cell.top(); y <= cell.bottom(); ++y) {
    for (int x = cell.left(); x <= cell.right(); ++x) {
      if (image.pixel(x, y) != background) box |= QRect(x, y, 1, 1);
    }
  }
  return {box, image.copy(box)};
}

TEST(NumberGlyphsTest, CellsLookAsTheStyleDrawsThem) {
  if (!platform::QtNumberGlyphs(QApplication::font()).Draws("0")) {
    GTEST_SKIP() << "the font's digits do not advance as laid out";
  }
  for (const bool selected : {false, true}) {
    SCOPED_TRACE(selected ? "a cell selected" : "none selected");
    platform::QtCellDelegate ours;
    ShortenedByTheStyle style;
    const QImage drawn = Painted(&ours, selected);
    const QImage expected = Painted(&style, selected);
    ASSERT_EQ(drawn.size(), expected.size());
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(testing::Message() << "cell " << r << ", " << c);
        // Inside the grid's lines.
        const QRect cell(c * 64, r * 24, 63, 23);
        const Ink ink = InkOf(drawn, cell);
        const Ink wanted = InkOf(expected, cell);
        EXPECT_EQ(ink.box.left(), wanted.box.left());
        EXPECT_EQ(ink.box.size(), wanted.box.size());
        EXPECT_LE(std::abs(ink.box.top() - wanted.box.top()), 1);
        // Light glyphs on the selection's colour may be smoothed a little differently, but
        // in the same colour.
        const bool light = selected && r == 1 && c == 1;
        int differing = 0;
        if (ink.pixels.size() == wanted.pixels.size()) {
          for (int y = 0; y < ink.pixels.height(); ++y) {
            for (int x = 0; x < ink.pixels.width(); ++x) {
              differing += ink.pixels.pixel(x, y) != wanted.pixels.pixel(x, y);
            }
          }
        }
        EXPECT_LE(differing, light ? ink.box.width() * ink.box.height() / 8 : 0);
      }
    }
  }
}

}  // namespace
