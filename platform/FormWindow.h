// A form on the screen, as a front end sees it: keys bound to actions, the letters that Alt
// clicks, tool tips, names for assistive technology, and the open cell editor. A toolkit's
// window implements it (WindowBackend in Backends.h creates one for a form); the desktop's keys
// and undo are written against this interface only. Texts are Windows-1251; keys are portable
// text (KeyChord.h) such as "Ctrl+V", "Ctrl+Shift+Z", "Ctrl+Return" (the main Enter key) and
// "Ctrl+Enter" (the keypad's).
#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "platform/Controls.h"

namespace platform {

enum class KeyScope {
  kAnywhere,            // an open cell editor first hands its text to the grid
  kOutsideCellEditors,  // the keys do nothing while a cell is being edited
};

// What a window's own controls call on the front end's behalf.
enum class CommandRole {
  kPaste,       // takes a block (a text with tabs or line breaks) pasted into a cell editor
  kClearCells,  // Delete in a grid: empties the marked cells
  kCopy,        // the grid's menu: copies the marked cells
};
inline constexpr int kCommandRoles = 3;

// The actions of the roles a window was given.
class CommandRoles {
 public:
  void Set(CommandRole role, std::function<void()> action) {
    actions_[static_cast<int>(role)] = std::move(action);
  }
  const std::function<void()>& Of(CommandRole role) const {
    return actions_[static_cast<int>(role)];
  }

 private:
  std::function<void()> actions_[kCommandRoles];
};

class FormWindow {
 public:
  virtual ~FormWindow() = default;

  virtual TForm& Form() const = 0;
  // Runs action when keys are pressed anywhere in the window, unless the focused control uses
  // them itself: a cell editor keeps its own copy, paste and undo. What escapes the action is
  // shown as from a handler. False, with nothing bound, for keys that KeyChord.h does not name.
  [[nodiscard]] virtual bool BindKey(std::string_view keys, KeyScope scope,
                                     std::function<void()> action) = 0;
  // The action for a role; an open cell editor has handed its text over before it runs, and
  // what escapes it is shown as from a handler. Without one the role is not played: a block
  // pasted into a cell editor gives the editor its first line, and Delete empties the focused
  // cell alone.
  virtual void SetRole(CommandRole role, std::function<void()> action) = 0;
  // Marks the first occurrence of letter (either case) in the caption of a button or check box,
  // which Alt with that letter then clicks as the mouse does: an open cell editor hands its
  // text over before a button's handler runs. The control's Caption stays as it is. False when
  // the caption has no such letter or the control is no button or check box of this window.
  virtual bool SetMnemonic(const TControl& control, std::string_view letter) = 0;
  virtual void SetToolTip(const TControl& control, std::string_view text) = 0;
  virtual void SetAccessibleName(const TControl& control, std::string_view name) = 0;
  // Every open cell editor hands its text to its grid (OnUserEdit follows when the text
  // changed) and closes.
  virtual void CommitEdits() = 0;
  virtual bool IsEditingCell() const = 0;
};

}  // namespace platform
