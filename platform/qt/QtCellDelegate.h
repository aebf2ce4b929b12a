// How the grid's cells are drawn and edited beyond the default: a number wider than its cell
// keeps its size in sight (NumberElision.h), any other text is elided in the middle, and either
// shows whole as the cell's tool tip; the editor (QtCellEditor, one line) takes only characters
// that Windows-1251 holds, a minus sign in any form as '-', and says so at once when it refuses
// one. In a QtGridView the view sees the editor's keys first (QtGridView::EditorKey) and takes a
// pasted block. A number's text is drawn from the font's glyphs (QtNumberGlyphs), the rest of the
// cell by the style.
#pragma once

#include <QStyledItemDelegate>
#include <QValidator>
#include <functional>
#include <memory>

#include "platform/qt/QtNumberGlyphs.h"

namespace platform {

// The editor's check: fixes minus signs, refuses a character without a byte of its own and
// shows why in a tool tip at the editor.
class QtCellValidator : public QValidator {
  Q_OBJECT

 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

class QtCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  // The whole text as the tool tip of a cell that shows it elided; otherwise what the model
  // offers.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;
  // Whether the cell's text is wider than the room its cell gives it.
  bool IsElided(const QStyleOptionViewItem& option, const QModelIndex& index) const;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  // Where the style puts item's text, inside its margins.
  static QRect TextRoom(const QStyleOptionViewItem& item);
  // The glyphs of item's font when its text is a number laid out as the style would, else null.
  const QtNumberGlyphs* NumberGlyphsFor(const QStyleOptionViewItem& item) const;

  mutable std::unique_ptr<QtNumberGlyphs> glyphs_;  // of the last font painted with
};

// A number shortened to fit room as NumberElision.h says, width measuring a text; any other
// text, or one that fits, as it is.
QString ShortenedNumber(const QString& text, qreal room,
                        const std::function<qreal(const QString&)>& width);

// The refusal's text, in the user's language (Windows-1251 inside, so shown through ToQString).
QString RefusedCharacterText(const QString& character);

}  // namespace platform
