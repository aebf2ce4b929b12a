#include "platform/qt/QtPlatform.h"

#include <QApplication>
#include <clocale>

#include "platform/Backends.h"
#include "platform/EnvironmentLocale.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtEventLoop.h"
#include "platform/qt/QtIcon.h"
#include "platform/qt/QtLongWork.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtTranslations.h"

namespace platform {

namespace {
// Set before the application object exists: on a desktop scaled by 125 % or 150 % the window
// grows by exactly that factor instead of a rounded one, so the layout keeps its proportions.
struct HighDpiPolicy {
  HighDpiPolicy() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  }
};
}  // namespace

struct QtPlatform::Impl {
  Impl(int& argc, char** argv) : app(argc, argv), previous(CurrentBackends()) {
    // The application object adopts the user's locale for the C library; number conversions
    // of the standard library stay locale-independent all the same.
    std::setlocale(LC_NUMERIC, "C");
    if (LoadToolkitTranslations(translator, QLocale::system())) {
      QCoreApplication::installTranslator(&translator);
    }
    // The task switcher finds the program's icon and desktop entry.
    QGuiApplication::setWindowIcon(ProgramIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("tavrel"));
    InstallBackends({&messageBox, &locale, &clipboard, &eventLoop, &windows, &longWork});
  }
  ~Impl() { InstallBackends(previous); }

  HighDpiPolicy highDpi;
  QApplication app;
  QTranslator translator;
  Backends previous;
  QtMessageBox messageBox;
  EnvironmentLocale locale;
  QtClipboard clipboard;
  QtEventLoop eventLoop;
  QtWindows windows;
  QtLongWork longWork;
};

QtPlatform::QtPlatform(int& argc, char** argv) : impl_(std::make_unique<Impl>(argc, argv)) {}

QtPlatform::~QtPlatform() = default;

}  // namespace platform
