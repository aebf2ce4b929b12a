// The string grid on the screen: a table view over the grid's store, its fixed row and column
// drawn as the header sections. The view hooks itself to the grid for as long as it lives, so
// the grid must outlive it.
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

 private:
  void ConfigureHeaders();
  void ConfigureBehaviour();
  void FocusFirstCell();

  TStringGrid& grid_;
  QtGridModel* model_;
};

}  // namespace platform
