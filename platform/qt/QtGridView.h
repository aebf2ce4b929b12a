// The string grid on the screen: a table view over the grid's store, its fixed row and column
// drawn as the header sections. The view hooks itself to the grid for as long as it lives, so
// the grid must outlive it.
//
// The keys are the grid's keys of GridKeys.h; the view's own cursor actions carry out the moves
// of the arrows, the Page keys, Home and End. Typing starts an entry (the cell's text is
// replaced by what is typed); F2, Enter and a double click edit in place, the caret at the end
// of the cell's text; Shift with a click, and dragging, mark a rectangle of cells.
// A cell holds one line: see QtCellEditor for a block pasted while editing.
//
// A text wider than its cell is elided in the middle and shows whole as the cell's tool tip.
// With goColSizing the user widens a column by dragging the divider in the header and fits it
// to its texts by a double click there; widths are the view's own, never the grid's data.
#pragma once

#include <QTableView>
#include <functional>

#include "platform/FormWindow.h"
#include "platform/GridKeys.h"
#include "platform/StringGrid.h"

namespace platform {

class QtGridModel;

class QtGridView : public QTableView {
  Q_OBJECT

 public:
  QtGridView(TStringGrid& grid, QWidget* parent);
  ~QtGridView() override;

  QtGridModel& Model() const { return *model_; }
  bool IsEditing() const { return state() == QAbstractItemView::EditingState; }
  // An open editor hands its text to the store and closes, as when the focus leaves it; a
  // command that is about to run then sees what the user typed.
  void CommitEdit();
  // True while the open editor was started by typing (arrows commit), false in place.
  bool IsEntry() const { return IsEditing() && entry_; }

  // Set by the window: plays one of its roles (FormWindow.h), as a block pasted into a cell
  // editor and Delete do; false when the window has no such role.
  std::function<bool(CommandRole)> OnRole;
  std::function<bool(CommandRole)> HasRole;

  // A key pressed in the open editor: true when it was the grid's (it committed and moved).
  bool EditorKey(QWidget* editor, const QKeyEvent& event);

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  // The menu of GridMenu.h, with the items whose role the window has.
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void ConfigureHeaders();
  void ConfigureBehaviour();
  void FocusFirstCell();
  // The cell a command asked for (TStringGrid::RequestShowAt) becomes current and in sight.
  void ShowRequestedCell();
  // The cells a command asked to mark (TStringGrid::RequestMark) become the selection.
  void MarkRequestedCells();
  void StoreSelection();
  // A move or a leave of the grid's keys (GridKeys.h), after an open editor has closed.
  void Apply(const GridAction& action, const QKeyEvent& event);
  void MoveTo(int row, int col);  // model coordinates, kept inside the grid
  void CloseEditor(QWidget* editor, bool commit);

  TStringGrid& grid_;
  QtGridModel* model_;
  bool entry_ = false;
  int tabStart_ = -1;  // the model column where the current run of Tab moves began
  bool tabbing_ = false;
};

}  // namespace platform
