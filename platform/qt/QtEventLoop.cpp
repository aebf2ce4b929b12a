#include "platform/qt/QtEventLoop.h"

#include <QApplication>

#include "platform/qt/QtFormWindow.h"

namespace platform {

namespace {
void ShowAndRun(QtFormWindow& window) {
  window.show();
  QApplication::exec();
}
}  // namespace

void QtEventLoop::Run(TForm& mainForm) {
  QtFormWindow window(mainForm);
  ShowAndRun(window);
}

std::unique_ptr<FormWindow> QtWindows::Create(TForm& form) {
  return std::make_unique<QtFormWindow>(form);
}

void QtWindows::Run(FormWindow& window) {
  // A window of another backend throws std::bad_cast here.
  ShowAndRun(dynamic_cast<QtFormWindow&>(window));
}

void QtWindows::Show(FormWindow& window) {
  auto& widget = dynamic_cast<QtFormWindow&>(window);
  // Closing the main window ends the program even while this one is open.
  widget.setAttribute(Qt::WA_QuitOnClose, false);
  widget.show();
  widget.raise();
  widget.activateWindow();
}

}  // namespace platform
