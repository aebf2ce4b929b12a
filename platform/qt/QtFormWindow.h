// A form on the screen: one top-level widget whose client area mirrors the form's tree of
// controls. Panels become plain frames, buttons push buttons, check boxes check boxes and
// string grids table views. The form keeps the layout: every resize goes through
// TForm::SetClientSize and the controls' bounds are then applied to their widgets. The form
// must outlive the window.
//
// The window opens at the form's designed position when the whole window fits on a screen
// there, else centred on the primary screen. Sizes are in device-independent pixels, so on a
// scaled desktop the layout grows by the scale factor and keeps its proportions; the font is
// sized to match. A caption's '&' is shown as it is; the accessible name of a button or check
// box is its caption.
#pragma once

#include <QWidget>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Controls.h"

namespace platform {

class QtFormWindow : public QWidget {
  Q_OBJECT

 public:
  explicit QtFormWindow(TForm& form);
  ~QtFormWindow() override;

  TForm& Form() const { return form_; }
  // The widget that shows the control; null for a control that is not part of this form.
  QWidget* WidgetOf(const TControl* control) const;

  enum class KeyScope {
    kAnywhere,            // an open cell editor first hands its text to the grid
    kOutsideCellEditors,  // the keys do nothing while a cell is being edited
  };
  // Runs action when keys (portable text: "Ctrl+V", "Ctrl+Return") are pressed anywhere in the
  // window, unless the focused widget uses them itself: a cell editor keeps its own copy, paste
  // and undo. What escapes the action is shown as from a handler.
  void BindKey(std::string_view keys, KeyScope scope, std::function<void()> action);
  // Underlines the first occurrence of letter (Windows-1251, either case) in the caption of a
  // button or check box, which Alt with that letter then clicks. The control's Caption stays
  // as it is. False when the caption has no such letter.
  bool SetMnemonic(const TControl& control, std::string_view letter);
  // Texts are Windows-1251.
  void SetToolTip(const TControl& control, std::string_view text);
  void SetAccessibleName(const TControl& control, std::string_view name);
  // Every open cell editor hands its text to the grid and closes.
  void CommitEdits();
  bool IsEditingCell() const;

  // The window frame of the designed size, which the minimum size includes: two 4-pixel
  // borders across, and a 19-pixel caption and two borders down.
  static constexpr int kDesignedFrameWidth = 8;
  static constexpr int kDesignedFrameHeight = 27;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Mirror(TControl& control, QWidget* parent);
  void ApplyTabOrder();
  void LayOut(int clientWidth, int clientHeight);
  void PlaceOnScreen();
  void ConnectButton(TButton& button, QWidget* widget);

  TForm& form_;
  std::vector<std::pair<TControl*, QWidget*>> widgets_;  // in the order of the control tree
};

}  // namespace platform
