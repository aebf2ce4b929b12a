/*
 * Runs the main form's window, with the desktop commands attached only when the form is a
 * TfrmTavrel.
 */
#include "app/DesktopEventLoop.h"

#include <memory>
#include <optional>

#include "Unit1/Unit1.h"
#include "Unit1/WorksheetState.h"
#include "app/WindowCommands.h"
#include "platform/FormWindow.h"

void DesktopEventLoop::Run(TForm& mainForm) {
  platform::WindowBackend& windows = *platform::CurrentBackends().windows;
  const std::unique_ptr<platform::FormWindow> window = windows.Create(mainForm);
  // Declared after window, hence destroyed before it: the commands hold a reference to it.
  std::optional<WindowCommands> commands;
  if (auto* form = dynamic_cast<TfrmTavrel*>(&mainForm)) {
    commands.emplace(*window, *form, WorksheetState);
  }
  windows.Run(*window);
}
