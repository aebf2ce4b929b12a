#include "platform/qt/QtTranslations.h"

#include <QLibraryInfo>

namespace platform {

bool LoadToolkitTranslations(QTranslator& translator, const QLocale& locale) {
  // "qt" gathers the catalogues of Qt's modules for the language.
  return translator.load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace platform
