// The program's main form, created as the program creates it, in a window on the Windows
// backends, with the desktop's keys and undo. Boxes are recorded instead of shown, and the
// locale is fixed; the clipboard is the system's.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Unit1/Unit1.h"
#include "app/WindowCommands.h"
#include "platform/Backends.h"
#include "platform/memory/MemoryBackends.h"
#include "platform/win32/Win32FormWindow.h"
#include "platform/win32/Win32Grid.h"
#include "platform/win32/test/Win32Driver.h"

namespace driver = platform::driver;

class Win32WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TfrmTavrel& Form() const { return *frmTavrel; }
  TStringGrid& Grid() const { return *Form().gdSistema; }
  platform::Win32Grid& GridView() const { return *window->GridOf(Form().gdSistema); }
  void* Handle(const TControl* control) const { return window->HandleOf(control); }
  // The left button on the control's window.
  void Click(const TControl* control) const { driver::Click(Handle(control)); }
  // The boxes recorded so far, in order, and forgets them.
  std::vector<platform::RecordingMessageBox::Box> TakeBoxes();

  std::unique_ptr<platform::Win32FormWindow> window;
  std::unique_ptr<WindowCommands> commands;

 private:
  platform::RecordingMessageBox boxes_;
  platform::FixedLocale locale_{","};
  platform::Backends previous_;
};
