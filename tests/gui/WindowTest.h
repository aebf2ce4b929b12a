// The program's main form, created as the program creates it, in a window on the Qt backends.
// Boxes are recorded instead of shown, and the locale is fixed; the clipboard is the system's.
#pragma once

#include <gtest/gtest.h>

#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "Unit1/Unit1.h"
#include "platform/Backends.h"
#include "platform/memory/MemoryBackends.h"
#include "platform/qt/QtFormWindow.h"
#include "platform/qt/QtGridView.h"

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TfrmTavrel& Form() const { return *frmTavrel; }
  // The control of the form with this name; null when there is none.
  TControl* Control(const std::string& name) const;
  QWidget* WidgetOf(const std::string& name) const;
  QPushButton* ButtonOf(const TButton* button) const;
  platform::QtGridView& GridView() const;
  // Clicks the push button on the screen, as the user does.
  void Click(const TButton* button) const;
  // Gives the window and the widget the keyboard focus.
  void Focus(QWidget* widget) const;
  // The boxes recorded so far, in order, and forgets them.
  std::vector<platform::RecordingMessageBox::Box> TakeBoxes();

  std::unique_ptr<platform::QtFormWindow> window;

 private:
  platform::RecordingMessageBox boxes_;
  platform::FixedLocale locale_{","};
  platform::Backends previous_;
};
