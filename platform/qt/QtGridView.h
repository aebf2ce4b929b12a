// The string grid on the screen: a table view over the grid's store, its fixed row and column
// drawn as the header sections. The view hooks itself to the grid for as long as it lives, so
// the grid must outlive it.
//
// Keys, when no cell is being edited: Enter and F2 open the editor on the focused cell, Delete
// empties it (an edit like any other), arrows, Page Up/Down, Home and End move. While a cell is
// edited the editor has the keys; Enter hands its text to the store, Escape drops it.
//
// A text wider than its cell is elided in the middle and shows whole as the cell's tool tip.
// With goColSizing the user widens a column by dragging the divider in the header and fits it
// to its texts by a double click there; widths are the view's own, never the grid's data.
#pragma once

#include <QTableView>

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

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ConfigureHeaders();
  void ConfigureBehaviour();
  void FocusFirstCell();
  // The cell a command asked for (TStringGrid::RequestShowAt) becomes current and in sight.
  void ShowRequestedCell();

  TStringGrid& grid_;
  QtGridModel* model_;
};

}  // namespace platform
