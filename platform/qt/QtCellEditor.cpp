#include "platform/qt/QtCellEditor.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include "platform/Clipboard.h"
#include "platform/qt/QtGuard.h"
#include "platform/qt/QtText.h"

namespace platform {

namespace {

qsizetype FirstBreak(const QString& text) {
  for (qsizetype at = 0; at < text.size(); ++at) {
    const QChar ch = text[at];
    if (ch == QLatin1Char('\t') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) return at;
  }
  return -1;
}

}  // namespace

QString OneLine(const QString& text) {
  const qsizetype at = FirstBreak(text);
  return at < 0 ? text : text.left(at);
}

QtCellEditor::QtCellEditor(QWidget* parent) : QLineEdit(parent) {}

void QtCellEditor::PasteClipboard() {
  if (isReadOnly()) return;
  // The clipboard backend's text, with a foreign character as itself for the validator to
  // refuse.
  QString text;
  RunGuarded([&] { text = ToClipboardText(Clipboard()->AsText()); });
  if (FirstBreak(text) >= 0 && PasteBlock && PasteBlock()) return;
  insert(OneLine(text));
}

void QtCellEditor::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste)) {
    event->accept();
    PasteClipboard();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void QtCellEditor::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  // The menu's Paste goes the way Ctrl+V does. It is known by its text, which carries its key
  // after a tab, in the language of the menu.
  const QString pasteText = QLineEdit::tr("&Paste");
  for (QAction* action : menu->actions()) {
    if (action->text().section(QLatin1Char('\t'), 0, 0) != pasteText) continue;
    action->setObjectName(QStringLiteral("edit-paste"));
    action->disconnect();
    connect(action, &QAction::triggered, this, &QtCellEditor::PasteClipboard);
  }
  // Not run modally here: a block pasted from the menu may close the editor, menu and all.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
  event->accept();
}

}  // namespace platform
