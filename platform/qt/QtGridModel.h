// The grid's store seen as a table model. Data cells are grid rows 1 .. RowCount - 1 and
// columns 1 .. ColCount - 1; grid row 0 and column 0 are the header sections. The model keeps
// no copy: it reads the store when the view paints and writes edits straight into it.
#pragma once

#include <QAbstractTableModel>

#include "platform/StringGrid.h"

namespace platform {

class QtGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit QtGridModel(TStringGrid& grid, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Writes the edited text, up to its first tab or line break, into the store as Windows-1251;
  // a changed text is reported to the grid's OnUserEdit with the text the cell held before.
  // A text with a character that Windows-1251 lacks is refused (false) and the cell keeps its
  // text.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The store changed under the view (a command ended): one notice for every cell and both
  // headers, however many cells the command wrote.
  void Refresh();
  // The grid's size changed.
  void Reshape();

 private:
  TStringGrid& grid_;
};

}  // namespace platform
