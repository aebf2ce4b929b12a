// The main window as a desktop program: keys for the form's commands, undo and redo of what the
// commands and the user's edits change, tooltips that name the keys, Alt mnemonics and
// accessible names, on any toolkit's window (platform/FormWindow.h).
//
// Keys (outside a cell editor unless said otherwise):
//   Ctrl+V        Paste (the button "Вставить")
//   Ctrl+C        Copy ("Копировать"); with a rectangle of several cells selected, just those
//                 cells (CopySelection.h)
//   Ctrl+Enter    Solve ("Решить"), also while a cell is edited: the typed text counts
//   Ctrl+Z        undo the last Clear, Paste, Solve or cell edit
//   Ctrl+Shift+Z, Ctrl+Y   redo
//   Ctrl+G        the general solution ("Общее решение") when the status strip offers it
//   Ctrl+L        the least-squares solution ("Наименьшие квадраты") when it is offered
//   Alt+О, Alt+В, Alt+Р, Alt+К, Alt+С, Alt+Г, Alt+Т, Alt+Д, Alt+Б, Alt+Н   the buttons and
//                 the check boxes
//   Ctrl+A        marks the whole extent; in a cell editor, its text
//   Delete        in the grid: empties the marked cells, one step of undo
// Undo and redo bring back the verdict of the state they restore; an edit clears it.
// The grid's own keys (typing, Enter, F2, Tab, Delete, arrows, Page keys) belong to the grid's
// view; a block pasted into a cell editor runs Paste, the window's CommandRole::kPaste.
#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "Unit1/Unit1.h"
#include "Unit1/WorksheetState.h"
#include "app/UndoHistory.h"
#include "platform/FormWindow.h"

class WindowCommands {
 public:
  // The window shows form; both must outlive this object, which takes its hooks back when it
  // ends.
  WindowCommands(platform::FormWindow& window, TfrmTavrel& form, WorksheetFields& state);
  ~WindowCommands();
  WindowCommands(const WindowCommands&) = delete;
  WindowCommands& operator=(const WindowCommands&) = delete;

  UndoHistory& History() { return history_; }
  // Through the dispatcher, as a handler: the grid is repainted once afterwards.
  void Undo();
  void Redo();
  // Ctrl+C: the selected cells when they are more than one, else the Copy button.
  void Copy();
  // Ctrl+A: the whole extent marked (a cell editor keeps Ctrl+A for its text).
  void MarkExtent();
  // Delete in the grid: the marked cells emptied, one step of undo.
  void ClearCells();

  // The keys of every command, as they are bound: each window must know each of them.
  static std::vector<std::string_view> CommandKeys();

 private:
  struct Binding;
  static const std::vector<Binding>& Bindings();
  // Runs the button's handler between the history's BeginCommand and EndCommand.
  void Track(TButton& button);
  void RunTracked(const std::function<void()>& body);
  void BindKeys();
  void Describe();

  platform::FormWindow& window_;
  TfrmTavrel& form_;
  WorksheetFields& state_;
  UndoHistory history_;
  std::vector<std::pair<TButton*, TNotifyEvent>> tracked_;  // with the handler they had
};
