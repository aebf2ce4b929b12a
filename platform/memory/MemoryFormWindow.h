// A form's window in memory: it records what a front end binds and sets, and lets a test press
// keys or an Alt letter, type, and open, commit or drop a cell editor, as the user does on a
// toolkit's window. Each grid has a MemoryGridView; the keyboard starts in the first grid, and
// Tab and Shift+Tab outside a grid visit the controls in their tab order (TabStops.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Backends.h"
#include "platform/FormWindow.h"
#include "platform/StringGrid.h"
#include "platform/memory/MemoryGridView.h"

namespace platform {

class MemoryFormWindow : public FormWindow {
 public:
  struct Binding {
    std::string keys;
    KeyScope scope;
    std::function<void()> action;
  };

  explicit MemoryFormWindow(TForm& form);

  TForm& Form() const override { return form_; }
  bool BindKey(std::string_view keys, KeyScope scope, std::function<void()> action) override;
  void SetRole(CommandRole role, std::function<void()> action) override;
  // Plays the role as a window's control does: false when no action has it.
  bool Play(CommandRole role);
  bool SetMnemonic(const TControl& control, std::string_view letter) override;
  void SetToolTip(const TControl& control, std::string_view text) override;
  void SetAccessibleName(const TControl& control, std::string_view name) override;
  void CommitEdits() override;
  bool IsEditingCell() const override;

  const std::vector<Binding>& Bindings() const { return bindings_; }
  // Keys as a toolkit's window takes them. The first binding of exactly these keys runs: false,
  // with nothing done, when its scope leaves them to an open editor. Without a binding the
  // focused control has them: a grid its keys, another control Tab and Shift+Tab; false when
  // nothing took them.
  bool Press(std::string_view keys);
  // Each character to the focused grid; nothing when no grid has the keyboard.
  void Type(std::string_view text);
  void DoubleClick(TStringGrid& grid, int row, int col);
  const TControl* Focused() const { return focused_; }
  void Focus(const TControl* control) { focused_ = control; }
  // The view of a grid of the form; null for another control.
  MemoryGridView* ViewOf(const TControl* control) const;
  // Alt with letter (either case): the control whose mnemonic it is gets clicked, a check box
  // toggled (a disabled one neither), after an open editor has handed its text over. False when
  // no control has it.
  bool PressMnemonic(std::string_view letter);
  // What was set for control; empty when nothing was.
  std::string Mnemonic(const TControl& control) const;
  std::string ToolTip(const TControl& control) const;
  std::string AccessibleName(const TControl& control) const;

  // Opens an editor on cell (row, col) of grid holding text, as typing into the cell does; an
  // editor already open is committed first.
  void EditCell(TStringGrid& grid, int row, int col, std::string text);
  // Closes the editor and drops its text, as Escape does.
  void CancelEdit();

 private:
  struct Texts {
    const TControl* control;
    std::string mnemonic, toolTip, accessibleName;
  };
  Texts& TextsOf(const TControl& control);
  const Texts* FindTexts(const TControl& control) const;

  bool PressFocused(const KeyChord& chord);

  TForm& form_;
  std::vector<Binding> bindings_;
  CommandRoles roles_;
  std::vector<Texts> texts_;
  std::vector<std::unique_ptr<MemoryGridView>> views_;
  const TControl* focused_ = nullptr;
};

// Creates memory windows; Run calls onRun, when set, with the window instead of waiting for
// events, and returns when it returns.
class MemoryWindows : public WindowBackend {
 public:
  std::unique_ptr<FormWindow> Create(TForm& form) override;
  void Run(FormWindow& window) override;
  void Show(FormWindow& window) override;

  std::function<void(MemoryFormWindow&)> onRun;
  int runs = 0;
  std::vector<const FormWindow*> shown;  // every window Show was given, in order
};

}  // namespace platform
