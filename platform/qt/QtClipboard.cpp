/*
 * Asks the application's clipboard anew on each call, converting text between Windows-1251 and
 * Qt's strings on the way.
 */
#include "platform/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/qt/QtText.h"

namespace platform {

namespace {
QClipboard& SystemClipboard() {
  return *QGuiApplication::clipboard();
}

// May be null, which both callers check.
const QMimeData* Offer() {
  return SystemClipboard().mimeData(QClipboard::Clipboard);
}
}  // namespace

int QtClipboard::FormatCount() {
  const QMimeData* offer = Offer();
  return offer == nullptr ? 0 : static_cast<int>(offer->formats().size());
}

bool QtClipboard::HasText() {
  const QMimeData* offer = Offer();
  return offer != nullptr && offer->hasText();
}

std::string_view QtClipboard::Text() {
  // The returned view points into text_, so the next call invalidates it.
  text_ = FromClipboardText(SystemClipboard().text(QClipboard::Clipboard));
  return text_;
}

void QtClipboard::SetText(std::string_view cp1251Text) {
  SystemClipboard().setText(ToClipboardText(cp1251Text), QClipboard::Clipboard);
}

}  // namespace platform
