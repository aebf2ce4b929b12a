// A form on the screen: one top-level widget whose client area mirrors the form's tree of
// controls. Panels become plain frames, buttons push buttons, check boxes check boxes and
// string grids table views. The form keeps the layout: every resize goes through
// TForm::SetClientSize and the controls' bounds are then applied to their widgets. The form
// must outlive the window.
#pragma once

#include <QWidget>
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

  TForm& form_;
  std::vector<std::pair<TControl*, QWidget*>> widgets_;  // in the order of the control tree
};

}  // namespace platform
