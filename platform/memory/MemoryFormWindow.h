// A form's window in memory: it records what a front end binds and sets, and lets a test press
// a bound key or an Alt letter, and open, commit or drop a cell editor, as the user does on a
// toolkit's window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Backends.h"
#include "platform/FormWindow.h"
#include "platform/StringGrid.h"

namespace platform {

class MemoryFormWindow : public FormWindow {
 public:
  struct Binding {
    std::string keys;
    KeyScope scope;
    std::function<void()> action;
  };

  explicit MemoryFormWindow(TForm& form) : form_(form) {}

  TForm& Form() const override { return form_; }
  void BindKey(std::string_view keys, KeyScope scope, std::function<void()> action) override;
  bool SetMnemonic(const TControl& control, std::string_view letter) override;
  void SetToolTip(const TControl& control, std::string_view text) override;
  void SetAccessibleName(const TControl& control, std::string_view name) override;
  void CommitEdits() override;
  bool IsEditingCell() const override { return editor_.grid != nullptr; }

  const std::vector<Binding>& Bindings() const { return bindings_; }
  // The keys exactly as bound. Runs the first binding of keys as a toolkit's window does:
  // false, with nothing done, when none has them or its scope leaves them to an open editor.
  bool Press(std::string_view keys);
  // Alt with letter (either case): the control whose mnemonic it is gets clicked, a check box
  // toggled, after an open editor has handed its text over. False when no control has it.
  bool PressMnemonic(std::string_view letter);
  // What was set for control; empty when nothing was.
  std::string Mnemonic(const TControl& control) const;
  std::string ToolTip(const TControl& control) const;
  std::string AccessibleName(const TControl& control) const;

  // Opens an editor on cell (row, col) of grid holding text, as typing into the cell does; an
  // editor already open is committed first.
  void EditCell(TStringGrid& grid, int row, int col, std::string text);
  // Closes the editor and drops its text, as Escape does.
  void CancelEdit() { editor_ = {}; }

 private:
  struct Texts {
    const TControl* control;
    std::string mnemonic, toolTip, accessibleName;
  };
  Texts& TextsOf(const TControl& control);
  const Texts* FindTexts(const TControl& control) const;

  struct Editor {
    TStringGrid* grid = nullptr;  // null while no cell is being edited
    int col = 0, row = 0;
    std::string text;
  };

  TForm& form_;
  std::vector<Binding> bindings_;
  std::vector<Texts> texts_;
  Editor editor_;
};

// Creates memory windows; Run calls onRun, when set, with the window instead of waiting for
// events, and returns when it returns.
class MemoryWindows : public WindowBackend {
 public:
  std::unique_ptr<FormWindow> Create(TForm& form) override;
  void Run(FormWindow& window) override;

  std::function<void(MemoryFormWindow&)> onRun;
  int runs = 0;
};

}  // namespace platform
