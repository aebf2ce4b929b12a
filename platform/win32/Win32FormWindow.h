// A form on the screen: one top-level window whose client area mirrors the form's tree of
// controls. Panels become windows of our own panel class, buttons push buttons, check boxes
// check boxes and string grids Win32Grid windows. The form keeps the layout: every resize goes
// through TForm::SetClientSize and the controls' bounds are then applied to their windows,
// scaled from 96 dots per inch to the window's. The form must outlive the window.
//
// The window opens at the form's designed position when the whole window fits on a monitor's
// work area there, else centred on the primary one. A caption's '&' is shown as it is; the
// accessible name of a button or check box is its caption, that of a panel or grid its window
// text. Tab and Shift+Tab visit the controls by their tab order. Closing the window hides it
// and ends the message loop; the window itself goes with this object. This is the Windows
// backend's FormWindow.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Controls.h"
#include "platform/FormWindow.h"

namespace platform {

class Win32Grid;

class Win32FormWindow : public FormWindow {
 public:
  explicit Win32FormWindow(TForm& form);
  ~Win32FormWindow() override;
  Win32FormWindow(const Win32FormWindow&) = delete;
  Win32FormWindow& operator=(const Win32FormWindow&) = delete;

  TForm& Form() const override;
  void* Handle() const;  // the top-level window
  // The window that shows the control; null for a control that is not part of this form.
  void* HandleOf(const TControl* control) const;
  Win32Grid* GridOf(const TControl* control) const;

  // Keys are matched in the message loop before the focused control sees them; a mnemonic is
  // the '&' in a button's text, which Alt with the letter (in the user's keyboard layout) clicks.
  bool BindKey(std::string_view keys, KeyScope scope, std::function<void()> action) override;
  void SetRole(CommandRole role, std::function<void()> action) override;
  bool SetMnemonic(const TControl& control, std::string_view letter) override;
  void SetToolTip(const TControl& control, std::string_view text) override;
  void SetAccessibleName(const TControl& control, std::string_view name) override;
  void CommitEdits() override;
  bool IsEditingCell() const override;

  // What the window's tool tip says for the control (Windows-1251), and its accessible name.
  std::string ToolTipOf(const TControl& control) const;
  std::string AccessibleNameOf(const TControl& control) const;
  // The scale of the designed sizes: the window's dots per inch over 96.
  double Scale() const;

  // Shows the window with a ShowWindow state and gives the focus to its first tab stop.
  void Show(int showState);
  // Shows the window beside the main one: closing it then only hides it, and the message loop
  // goes on.
  void ShowBeside();

  // The designed window frame, which the minimum size includes: two 4-pixel borders across,
  // and a 19-pixel caption and two borders down.
  static constexpr int kDesignedFrameWidth = 8;
  static constexpr int kDesignedFrameHeight = 27;

  // Registers the window classes of forms and panels; once per process.
  static void RegisterWindowClasses();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// A message of the thread as the message loop hands it on: the keys and mnemonics of the form
// window it is for come first, then Tab and the other dialog keys, then the window itself.
// msg is a MSG.
void ProcessMessage(const void* msg);
// Every message waiting in the thread's queue, processed as above; false once WM_QUIT is seen.
bool ProcessPendingMessages();

}  // namespace platform
