// A form on the screen: one top-level widget whose client area mirrors the form's tree of
// controls. Panels become plain frames, buttons push buttons, check boxes check boxes and
// string grids table views. The form keeps the layout: every resize goes through
// TForm::SetClientSize and the controls' bounds are then applied to their widgets. The form
// must outlive the window.
//
// The window opens at the form's designed position when the whole window fits on a screen
// there, else centred on the primary screen. Sizes are in device-independent pixels, so on a
// scaled desktop the layout grows by the scale factor and keeps its proportions; the font is
// sized to match. A caption's '&' is shown as it is and is never cut: a button or check box grows
// into the free space beside it (FreeWidth), or else its text gets smaller; the accessible name
// of a button or check box is its caption. This is the Qt backend's FormWindow.
//
// The window carries the program's icon. When first shown it takes the keyboard, also where no
// window manager hands it over, and its first grid has the focus, on the grid's focused cell.
#pragma once

#include <QWidget>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Controls.h"
#include "platform/FittedStrips.h"
#include "platform/FormWindow.h"

namespace platform {

class QtFormWindow : public QWidget, public FormWindow {
  Q_OBJECT

 public:
  explicit QtFormWindow(TForm& form);
  ~QtFormWindow() override;

  TForm& Form() const override { return form_; }
  // The widget that shows the control; null for a control that is not part of this form.
  QWidget* WidgetOf(const TControl* control) const;

  // Keys become window shortcuts; a mnemonic is the '&' in a button's text.
  bool BindKey(std::string_view keys, KeyScope scope, std::function<void()> action) override;
  void SetRole(CommandRole role, std::function<void()> action) override;
  bool SetMnemonic(const TControl& control, std::string_view letter) override;
  void SetToolTip(const TControl& control, std::string_view text) override;
  void SetAccessibleName(const TControl& control, std::string_view name) override;
  void CommitEdits() override;
  bool IsEditingCell() const override;

  // The window frame of the designed size, which the minimum size includes: two 4-pixel
  // borders across, and a 19-pixel caption and two borders down.
  static constexpr int kDesignedFrameWidth = 8;
  static constexpr int kDesignedFrameHeight = 27;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Active again, after a box or another window: the keyboard goes back to the control that
  // had it (TabStops.h).
  void changeEvent(QEvent* event) override;
  // A check box's letter toggles it where the user types: the keyboard stays there, an open
  // cell editor having handed its text over.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Mirror(TControl& control, QWidget* parent);
  // The control whose widget is widget or holds it, as a grid's view holds its editor.
  const TControl* ControlOf(const QWidget* widget) const;
  void ApplyTabOrder();
  // The form laid out at this client size, the fitted strips first; returns how much higher
  // they became (negative when lower).
  int LayOut(int clientWidth, int clientHeight);
  void ApplyMinimumSize();
  // The strips of FittedStrips.h, measured by the labels' widgets. A new caption changes the
  // window's height by as much as its strip's, so that the other controls keep their sizes; a
  // resize by the user leaves the change to the client filler.
  void FitStripTo(TLabel& label, QWidget* widget);
  int FitStrips();
  void PlaceOnScreen();
  void ConnectButton(TButton& button, QWidget* widget);
  bool PlayRole(CommandRole role);

  TForm& form_;
  std::vector<std::pair<TControl*, QWidget*>> widgets_;  // in the order of the control tree
  std::vector<FittedStrip> fitted_;
  CommandRoles roles_;
  bool shown_ = false;
};

}  // namespace platform
