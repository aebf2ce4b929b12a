#include "platform/qt/QtEventLoop.h"

#include <QApplication>

#include "platform/qt/QtFormWindow.h"

namespace platform {

void QtEventLoop::Run(TForm& mainForm) {
  QtFormWindow window(mainForm);
  RunWindow(window);
}

void RunWindow(QtFormWindow& window) {
  window.show();
  QApplication::exec();
}

}  // namespace platform
