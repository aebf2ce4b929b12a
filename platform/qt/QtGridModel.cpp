#include "platform/qt/QtGridModel.h"

#include <QBrush>
#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <utility>

#include "platform/Colours.h"
#include "platform/NumberElision.h"
#include "platform/qt/QtCellEditor.h"
#include "platform/qt/QtGuard.h"
#include "platform/qt/QtText.h"

namespace platform {

namespace {
// The view shows the one fixed row and column as its headers.
constexpr int kHeaderLine = 0;
constexpr int kFirstData = 1;

platform::Rgb RgbOf(const QColor& colour) {
  return {static_cast<unsigned char>(colour.red()), static_cast<unsigned char>(colour.green()),
          static_cast<unsigned char>(colour.blue())};
}

// The mark's tint on the cells' colours of the application's palette (Colours.h), so that a
// dark or high-contrast scheme keeps the text readable.
QColor MarkColour(CellMarkKind kind) {
  const QPalette palette = QGuiApplication::palette();
  const platform::Rgb tint = platform::MarkTint(kind, RgbOf(palette.color(QPalette::Base)),
                                                RgbOf(palette.color(QPalette::Text)));
  return QColor(tint.r, tint.g, tint.b);
}
}  // namespace

QtGridModel::QtGridModel(TStringGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {}

int QtGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(0, grid_.RowCount() - kFirstData);
}

int QtGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(0, grid_.ColCount() - kFirstData);
}

QVariant QtGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row() + kFirstData;
  const int col = index.column() + kFirstData;
  // A fraction shown in place of the cell's decimal text, and as its tool tip; editing starts
  // from the text the cell holds.
  const std::string* alternate =
      grid_.alternateTextsShown ? grid_.AlternateTextAt(row, col) : nullptr;
  if (role == Qt::BackgroundRole || role == Qt::ToolTipRole) {
    const CellMark* mark = grid_.MarkAt(row, col);
    if (mark == nullptr && alternate != nullptr && role == Qt::ToolTipRole) {
      return ToQString(*alternate);
    }
    if (mark == nullptr) return {};
    if (role == Qt::BackgroundRole) return QBrush(MarkColour(mark->kind));
    try {
      return ToQString(mark->hint);
    } catch (...) {
      return {};
    }
  }
  if (role == Qt::TextAlignmentRole) {
    // Numbers at the right, as a column of figures is read; any other text at the left.
    const std::string_view text = grid_.At(index.row() + kFirstData, index.column() + kFirstData);
    const bool number = PartsOfNumber(text).number;
    return QVariant::fromValue(
        Qt::Alignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
  }
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  try {
    if (role == Qt::DisplayRole && alternate != nullptr) return ToQString(*alternate);
    return ToQString(grid_.At(row, col));
  } catch (...) {
    return {};  // painting goes on without the text; there is nothing to tell the user
  }
}

QVariant QtGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || section < 0) return {};
  try {
    if (orientation == Qt::Horizontal) {
      if (section + kFirstData >= grid_.ColCount() || grid_.RowCount() == 0) return {};
      return ToQString(grid_.At(kHeaderLine, section + kFirstData));
    }
    if (section + kFirstData >= grid_.RowCount() || grid_.ColCount() == 0) return {};
    return ToQString(grid_.At(section + kFirstData, kHeaderLine));
  } catch (...) {
    return {};
  }
}

bool QtGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  bool written = false;
  RunGuarded([&] {
    const int col = index.column() + kFirstData;
    const int row = index.row() + kFirstData;
    std::string text;
    // A cell holds one line: whatever follows a tab or line break is not the cell's. A
    // character that Windows-1251 lacks has no place in a cell; the editor said so already.
    if (!FromTypedText(OneLine(value.toString()), text)) return;
    const TCellText cell = grid_.At(row, col);
    written = true;
    if (cell == text) return;
    const std::string previous = cell;
    cell = text;
    if (grid_.OnUserEdit) grid_.OnUserEdit(row, col, previous);
  });
  if (written) emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
  return written;
}

Qt::ItemFlags QtGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if ((grid_.Options & goEditing) != 0) flags |= Qt::ItemIsEditable;
  return flags;
}

void QtGridModel::Refresh() {
  const int rows = rowCount();
  const int cols = columnCount();
  if (rows > 0 && cols > 0) emit dataChanged(index(0, 0), index(rows - 1, cols - 1));
  if (cols > 0) emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
  if (rows > 0) emit headerDataChanged(Qt::Vertical, 0, rows - 1);
}

void QtGridModel::Reshape() {
  // The store already has its new shape; the view has not read it yet.
  beginResetModel();
  endResetModel();
}

}  // namespace platform
