// The program's own start on the Qt backends: WinMain shows the main window, runs until the
// user closes it and returns 0.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "Unit1/Startup.h"
#include "Unit1/Unit1.h"
#include "app/WinMain.h"
#include "platform/Application.h"
#include "platform/Backends.h"
#include "platform/Cp1251.h"
#include "platform/memory/MemoryBackends.h"
#include "platform/qt/QtFormWindow.h"

namespace {

// Gives the first visible top-level form window, or null when there is none, so the test can use
// it both to catch the window and to prove that none is left.
platform::QtFormWindow* ShownFormWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* window = qobject_cast<platform::QtFormWindow*>(widget);
    if (window != nullptr && window->isVisible()) return window;
  }
  return nullptr;
}

TEST(ProgramTest, RunsUntilTheWindowIsClosed) {
  platform::RecordingMessageBox boxes;
  platform::FixedLocale locale(",");
  // A copy of the installed set: only the message box and the locale are replaced below, the rest
  // stay as they were.
  const platform::Backends previous = platform::CurrentBackends();
  platform::Backends backends = previous;
  backends.messageBox = &boxes;
  backends.locale = &locale;
  platform::InstallBackends(backends);
  StartUnits();

  struct {
    bool closed = false;
    QString title;
    QSize size;
    bool showsMainForm = false;
  } seen;
  // WinMain returns only after its loop ends, so the window is looked for from a timer inside that
  // loop, every 10 ms.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    platform::QtFormWindow* window = ShownFormWindow();
    if (window == nullptr) return;
    // Stopped before the close, so that no later tick overwrites what was seen.
    closer.stop();
    seen = {true, window->windowTitle(), window->size(), &window->Form() == Application->MainForm};
    window->close();
  });
  closer.start(10);
  // In that case seen.closed stays false and the test fails instead of hanging.
  QTimer giveUp;  // ends the loop should the window never show
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, qApp, &QCoreApplication::quit);
  giveUp.start(10000);

  EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 0);
  EXPECT_TRUE(seen.closed);
  EXPECT_EQ(seen.title, QString("Tavrel"));
  EXPECT_EQ(seen.size, QSize(561, 317));
  EXPECT_TRUE(seen.showsMainForm);
  EXPECT_NE(frmTavrel, nullptr);
  EXPECT_EQ(ShownFormWindow(), nullptr);

  Application->DestroyForms();
  StopUnits();
  // The installed set points to the local boxes and locale, so it is replaced before they go out
  // of scope.
  platform::InstallBackends(previous);
  // Checked last, so that a box shown during the teardown counts too.
  EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
