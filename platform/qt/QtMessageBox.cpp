#include "platform/qt/QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/qt/QtFormWindow.h"
#include "platform/qt/QtText.h"

namespace platform {

namespace {

// The icon bits of a message box type.
QMessageBox::Icon IconOf(unsigned type) {
  switch (type & 0xF0u) {
    case 0x10u:
      return QMessageBox::Critical;
    case 0x20u:
      return QMessageBox::Question;
    case 0x30u:
      return QMessageBox::Warning;
    case 0x40u:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

QWidget* OwnerWindow() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  // No window has the keyboard (it is minimised, or the box comes while none is active): the
  // program's window that is on the screen.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() && qobject_cast<QtFormWindow*>(widget) != nullptr) return widget;
  }
  return nullptr;
}

void QtMessageBox::Show(std::string_view text, std::string_view caption, unsigned type) {
  QMessageBox box(IconOf(type), ToQString(caption), ToQString(text), QMessageBox::Ok,
                  OwnerWindow());
  // Messages are shown as they stand, never read as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
  // Without a window manager nobody hands the keyboard back to the window the box was over.
  if (QWidget* owner = box.parentWidget(); owner != nullptr && owner->isVisible()) {
    owner->activateWindow();
  }
}

}  // namespace platform
