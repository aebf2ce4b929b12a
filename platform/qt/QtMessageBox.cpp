#include "platform/qt/QtMessageBox.h"

#include <QMessageBox>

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

void QtMessageBox::Show(std::string_view text, std::string_view caption, unsigned type) {
  QMessageBox box(IconOf(type), ToQString(caption), ToQString(text), QMessageBox::Ok);
  // Messages are shown as they stand, never read as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace platform
