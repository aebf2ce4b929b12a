#include "app/DesktopEventLoop.h"

#include <optional>

#include "Unit1/Unit1.h"
#include "Unit1/WorksheetState.h"
#include "app/WindowCommands.h"
#include "platform/qt/QtEventLoop.h"
#include "platform/qt/QtFormWindow.h"

void TDesktopEventLoop::Run(TForm& mainForm) {
  platform::QtFormWindow window(mainForm);
  std::optional<TWindowCommands> commands;
  if (auto* form = dynamic_cast<TfrmTavrel*>(&mainForm)) {
    commands.emplace(window, *form, WorksheetState);
  }
  platform::RunWindow(window);
}
