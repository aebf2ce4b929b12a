// Qt's own texts (the cell editor's context menu, the standard buttons) in the user's language:
// the translations that Qt installs beside itself, when they are there. Without them the texts
// stay as Qt has them.
#pragma once

#include <QLocale>
#include <QTranslator>

namespace platform {

// Loads Qt's catalogue for locale into translator; false when it is not installed.
bool LoadToolkitTranslations(QTranslator& translator, const QLocale& locale);

}  // namespace platform
