/*
 * Draws grid cells, creates their editors and explains what does not fit or cannot be typed.
 * Painting takes one of two routes: plain one-line text goes through cached glyphs, and the rest
 * is left to the widget's style; both first shorten a number that is too wide. Editors get a
 * validator that limits input to what FromTypedText accepts, and their key presses are offered to
 * the grid view before Qt's own handling. A tool tip gives the full text of a cell too narrow for
 * it.
 */
#include "platform/qt/QtCellDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <string>

#include "platform/Cp1251.h"
#include "platform/NumberElision.h"
#include "platform/qt/QtCellEditor.h"
#include "platform/qt/QtGridView.h"
#include "platform/qt/QtText.h"

namespace platform {

namespace {

constexpr char16_t kEllipsis = u'\x2026';
constexpr auto kRefusedBefore = cp1251::FromUtf8("Символ «");
constexpr auto kRefusedAfter = cp1251::FromUtf8(
    "» нельзя ввести в ячейку: в ней допустимы только символы кодировки Windows-1251");

// Minus signs in other forms, as '-' in place.
void FixMinusSigns(QString& input) {
  // Replaces one character by one, so the length and the cursor position stay valid.
  for (QChar& ch : input) {
    if (ch.unicode() != u'-' && cp1251::IsMinusSign(ch.unicode())) ch = QLatin1Char('-');
  }
}

}  // namespace

// Text that fits, or that is not a number, comes back unchanged, so a caller may still have to cut
// it.
QString ShortenedNumber(const QString& text, qreal room,
                        const std::function<qreal(const QString&)>& width) {
  if (width(text) <= room) return text;
  const std::u16string units = text.toStdU16String();
  const NumberParts parts = PartsOfNumber(std::u16string_view(units));
  if (!parts.number) return text;
  // head is a length and tail a start position, both in UTF-16 units: head 5 and tail 10 turn
  // "1234567.89E+10" into "12345…E+10".
  const auto shortened = [&](KeptParts kept) {
    return text.left(static_cast<qsizetype>(kept.head)) + QChar(kEllipsis) +
           text.mid(static_cast<qsizetype>(kept.tail));
  };
  // The test measures the very string that would be shown, ellipsis included.
  return shortened(ShortenNumber(parts, static_cast<std::size_t>(text.size()),
                                 [&](KeptParts kept) { return width(shortened(kept)) <= room; }));
}

QString RefusedCharacterText(const QString& character) {
  return ToQString(kRefusedBefore.view()) + character + ToQString(kRefusedAfter.view());
}

// Edits input in place, so the line edit takes over the plain minus signs; this has to precede the
// conversion check. The answer is never Intermediate: Invalid makes the line edit refuse the
// change at once, a typed character as well as a paste.
QValidator::State QtCellValidator::validate(QString& input, int&) const {
  FixMinusSigns(input);
  std::string unused;
  QString refused;
  if (FromTypedText(input, unused, &refused)) return Acceptable;
  // createEditor makes the editor the validator's parent, which places the message at its lower
  // left corner; without a widget as parent only the beep remains.
  if (auto* editor = qobject_cast<QWidget*>(parent())) {
    QToolTip::showText(editor->mapToGlobal(QPoint(0, editor->height())),
                       RefusedCharacterText(refused), editor);
  }
  QApplication::beep();
  return Invalid;
}

// Null means that the style has to draw the text: it wraps, has a check box or an icon, or uses
// another direction, alignment or elision than the glyphs handle. The result belongs to the
// delegate and lasts until a call with a different font replaces it.
const QtNumberGlyphs* QtCellDelegate::NumberGlyphsFor(const QStyleOptionViewItem& item) const {
  constexpr auto kOther = QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasCheckIndicator |
                          QStyleOptionViewItem::HasDecoration;
  if ((item.features & kOther) != 0 || item.direction != Qt::LeftToRight ||
      (item.displayAlignment != (Qt::AlignLeft | Qt::AlignVCenter) &&
       item.displayAlignment != (Qt::AlignRight | Qt::AlignVCenter)) ||
      item.textElideMode != Qt::ElideMiddle) {
    return nullptr;
  }
  if (!glyphs_ || glyphs_->Font() != item.font)
    glyphs_ = std::make_unique<QtNumberGlyphs>(item.font);
  return glyphs_->Draws(item.text) ? glyphs_.get() : nullptr;
}

QRect QtCellDelegate::TextRoom(const QStyleOptionViewItem& item) {
  const QWidget* widget = item.widget;
  const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
  // The style keeps a margin on either side of the text inside its rectangle.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  // With a margin of 3, a rectangle 100 pixels wide leaves 94 for the text.
  return room.adjusted(margin, 0, -margin, 0);
}

void QtCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QtNumberGlyphs* glyphs = NumberGlyphsFor(item);
  const QWidget* widget = item.widget;
  const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  if (glyphs == nullptr) {
    // A number the style draws keeps its size in sight as well; whatever else the style cuts
    // in the middle.
    const QFontMetricsF metrics(item.font);
    item.text = ShortenedNumber(item.text, TextRoom(item).width(), [&](const QString& text) {
      return metrics.horizontalAdvance(text);
    });
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    return;
  }
  // Where and in which colour the style puts the text, as its item view drawing does; the place
  // does not depend on the text, which the style would lay out only to measure it.
  const QString whole = std::move(item.text);
  // A moved-from string has no guaranteed value, so it is emptied explicitly; drawControl below
  // then paints everything but the text.
  item.text = QString();
  const QRect room = TextRoom(item);
  QPalette::ColorGroup group =
      (item.state & QStyle::State_Enabled) != 0 ? QPalette::Normal : QPalette::Disabled;
  // An enabled cell in a window that is not active takes the inactive colours; a disabled one
  // keeps the disabled group either way.
  if (group == QPalette::Normal && (item.state & QStyle::State_Active) == 0) {
    group = QPalette::Inactive;
  }
  const QColor colour = item.palette.color(group, (item.state & QStyle::State_Selected) != 0
                                                      ? QPalette::HighlightedText
                                                      : QPalette::Text);
  // Shortening comes first so that a number keeps its size in sight; Elided then deals with what
  // is still too wide, such as a long word.
  const QString text =
      glyphs->Elided(ShortenedNumber(whole, room.width(),
                                     [&](const QString& shown) { return glyphs->WidthOf(shown); }),
                     room.width());
  // The background, the selection and the focus frame as the style draws them.
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
  if (text.isEmpty()) return;
  qreal left = room.left();
  if ((item.displayAlignment & Qt::AlignRight) != 0) {
    // Uses left plus width because QRect::right() is one pixel less. With left 10, width 80 and a
    // text 30 wide, drawing starts at 60.
    left = room.left() + room.width() - glyphs->WidthOf(text);
  }
  // The painter is shared with the cells drawn next, so the clip and the pen must not outlast this
  // one.
  painter->save();
  painter->setClipRect(item.rect);
  painter->setPen(colour);
  glyphs->Draw(*painter, QPointF(left, glyphs->BaselineIn(room)), text);
  painter->restore();
}

QWidget* QtCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex&) const {
  auto* editor = new QtCellEditor(parent);
  editor->setFrame(
      editor->style()->styleHint(QStyle::SH_ItemView_DrawDelegateFrame, nullptr, editor) != 0);
  // As a child of the editor, the validator is deleted with it and finds it again through
  // parent().
  editor->setValidator(new QtCellValidator(editor));
  if (auto* view = qobject_cast<QtGridView*>(this->parent())) {
    // Answers false when the view has no role handler or the handler declines.
    editor->PasteBlock = [view] { return view->OnRole && view->OnRole(CommandRole::kPaste); };
  }
  return editor;
}

// The view sees a key press before the base class, which would otherwise act on Tab, Enter and
// Escape itself. True stops the event before it reaches the editor.
bool QtCellDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* view = qobject_cast<QtGridView*>(parent());
  auto* editor = qobject_cast<QWidget*>(object);
  if (view != nullptr && editor != nullptr && event->type() == QEvent::KeyPress &&
      view->EditorKey(editor, *static_cast<QKeyEvent*>(event))) {
    return true;
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

// Measures the full text rather than the shortened one that paint shows, with the same margins as
// TextRoom: at margin 3, a text wider than 94 in a rectangle of 100 counts as cut.
bool QtCellDelegate::IsElided(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QStyle* style = item.widget != nullptr ? item.widget->style() : QApplication::style();
  const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget);
  // The style keeps a margin on either side of the text inside its rectangle.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1;
  return item.fontMetrics.horizontalAdvance(item.text) > textRect.width() - 2 * margin;
}

bool QtCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                               const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (event != nullptr && event->type() == QEvent::ToolTip && index.isValid() &&
      IsElided(option, index)) {
    // The cell's rectangle is passed along so that the tip disappears once the mouse leaves the
    // cell.
    QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view,
                       view->visualRect(index));
    return true;
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace platform
