// The form and its controls: state and layout only. Drawing and input belong to a backend,
// which reads this state, writes back what the user changes, and calls the handlers through
// Dispatch.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Exception.h"

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

struct TRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

class TControl : public TObject {
 public:
  explicit TControl(TControl* parent);

  std::string Name;
  std::string Caption;  // Windows-1251
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  TAlign Align = TAlign::alNone;
  int BorderWidth = 0;  // inner margin kept free of aligned children
  int TabOrder = 0;

  TControl* Parent() const { return parent_; }
  const std::vector<TControl*>& Children() const { return children_; }
  TRect BoundsRect() const { return {Left, Top, Width, Height}; }
  void SetBounds(int left, int top, int width, int height);
  // Places the aligned children inside the client area less the border, the way the designed
  // layout expects: top and bottom strips first, then left and right, then the client filler.
  void AlignControls();
  // Tells a backend view that the control's data changed; a no-op without one.
  virtual void Invalidate();

 private:
  TControl* parent_;
  std::vector<TControl*> children_;
};

class TPanel : public TControl {
 public:
  using TControl::TControl;
  bool BevelOuter = true;
};

class TButton : public TControl {
 public:
  using TControl::TControl;
  TNotifyEvent OnClick;
  // A disabled button is shown greyed, takes no focus and cannot be clicked.
  bool Enabled = true;
  // Set by a backend view: called when Enabled may have changed (after a command).
  std::function<void()> OnInvalidate;
  void Invalidate() override;
  // Runs OnClick through the dispatcher, as a click of the user does; nothing when disabled.
  void Click();
};

class TCheckBox : public TControl {
 public:
  using TControl::TControl;
  bool Checked = false;
  // A disabled check box is shown greyed, takes no focus and its letter does nothing.
  bool Enabled = true;
  // Runs after the user changed Checked; not when the program sets it.
  TNotifyEvent OnClick;
  // Set by a backend view: called when Checked or Enabled may have changed (after a command).
  std::function<void()> OnInvalidate;
  void Invalidate() override;
  // Takes the state the user gave it and runs OnClick through the dispatcher; nothing when
  // disabled.
  void Choose(bool checked);
};

// Text that the program writes and the user reads; Caption is the text.
class TLabel : public TControl {
 public:
  using TControl::TControl;
  bool WordWrap = false;  // breaks the text into lines at spaces to fit the width
  // Set by a backend view: called when the caption may have changed (after a command).
  std::function<void()> OnInvalidate;
  void Invalidate() override;
};

class TForm : public TControl {
 public:
  TForm();
  ~TForm() override;

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  int ClientWidth = 0;
  int ClientHeight = 0;
  int MinWidth = 0;  // smallest window size, frame included
  int MinHeight = 0;
  std::string FontName = "MS Sans Serif";
  int FontHeight = -11;
  bool AutoScroll = false;

  // Creates a control owned by this form.
  template <class T>
  T* Make(TControl* parent) {
    auto control = std::make_unique<T>(parent);
    T* raw = control.get();
    owned_.push_back(std::move(control));
    return raw;
  }
  void SetClientSize(int width, int height);
  void DoCreate();
  void DoDestroy();  // runs OnDestroy once

 private:
  std::vector<std::unique_ptr<TControl>> owned_;
  bool destroyed_ = false;
};

// The widest the control may become by growing to the right inside its parent, without
// covering a sibling beside it or the parent's border, and keeping kSiblingGap pixels free
// before the sibling: where a caption that its designed width cannot show may grow to. Never
// less than the control's own width.
inline constexpr int kSiblingGap = 4;
int FreeWidth(const TControl& control);

// Runs an event handler; whatever escapes it is shown in the box Application->ShowException
// shows, and the program goes on. Afterwards the form's views are told once that data may have
// changed.
void Dispatch(const TNotifyEvent& handler, TObject* sender, TControl* form);
