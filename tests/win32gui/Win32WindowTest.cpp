/*
 * Builds each test's form, window and commands over backends whose message box records and whose
 * locale is fixed. TearDown takes them down in reverse and fails a test that left recorded boxes
 * untaken.
 */
#include "tests/win32gui/Win32WindowTest.h"

#include "Unit1/Startup.h"
#include "Unit1/WorksheetState.h"
#include "platform/Application.h"
#include "platform/Cp1251.h"
#include "tests/support/TestSupport.h"

namespace {
constexpr int kShowNormal = 1;
}  // namespace

void Win32WindowTest::SetUp() {
  previous_ = platform::CurrentBackends();
  platform::Backends backends = previous_;
  backends.messageBox = &boxes_;
  backends.locale = &locale_;
  platform::InstallBackends(backends);
  StartUnits();
  Application->Title = cp1251::FromUtf8("Tavrel").str();
  Application->CreateForm(frmTavrel);
  window = std::make_unique<platform::Win32FormWindow>(*frmTavrel);
  commands = std::make_unique<WindowCommands>(*window, *frmTavrel, WorksheetState);
  window->Show(kShowNormal);
  driver::ClearClipboard();
  driver::Pump();
}

void Win32WindowTest::TearDown() {
  // The commands were built on the window and the window on the form, so each goes before what it
  // was given.
  commands.reset();
  window.reset();
  driver::Pump();
  Application->DestroyForms();
  StopUnits();
  platform::InstallBackends(previous_);
  // Boxes recorded during the teardown above count too.
  for (const auto& box : TakeBoxes()) {
    ADD_FAILURE() << "unexpected box " << cp1251::ToUtf8(box.caption) << ": "
                  << cp1251::ToUtf8(box.text);
  }
}

std::vector<platform::RecordingMessageBox::Box> Win32WindowTest::TakeBoxes() {
  auto boxes = std::move(boxes_.boxes);
  // A moved-from vector has unspecified contents; clearing it keeps old boxes out of the next
  // call.
  boxes_.boxes.clear();
  return boxes;
}
