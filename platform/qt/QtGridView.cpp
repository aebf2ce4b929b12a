#include "platform/qt/QtGridView.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "platform/qt/QtCellDelegate.h"
#include "platform/qt/QtGridModel.h"

namespace platform {

namespace {

Qt::ScrollBarPolicy Policy(bool shown) {
  return shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
}

void SizeSections(QHeaderView& header, int size, bool resizable) {
  header.setSectionResizeMode(resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
  header.setMinimumSectionSize(1);  // the style's minimum would overrule the designed size
  header.setDefaultSectionSize(size);
  header.setSectionsClickable(false);
  header.setHighlightSections(false);
  header.setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace

QtGridView::QtGridView(TStringGrid& grid, QWidget* parent)
    : QTableView(parent), grid_(grid), model_(new QtGridModel(grid, this)) {
  setModel(model_);
  ConfigureHeaders();
  ConfigureBehaviour();
  FocusFirstCell();
  grid_.OnInvalidate = [this] {
    model_->Refresh();
    ShowRequestedCell();
  };
  grid_.OnResize = [this] {
    model_->Reshape();
    FocusFirstCell();
  };
}

QtGridView::~QtGridView() {
  grid_.OnInvalidate = nullptr;
  grid_.OnResize = nullptr;
}

void QtGridView::ConfigureHeaders() {
  // The fixed row is as high as any row and the fixed column as wide as any column.
  SizeSections(*horizontalHeader(), grid_.DefaultColWidth, (grid_.Options & goColSizing) != 0);
  SizeSections(*verticalHeader(), grid_.DefaultRowHeight, (grid_.Options & goRowSizing) != 0);
  horizontalHeader()->setFixedHeight(grid_.DefaultRowHeight);
  verticalHeader()->setFixedWidth(grid_.DefaultColWidth);
  setCornerButtonEnabled(false);
}

void QtGridView::ConfigureBehaviour() {
  const unsigned options = grid_.Options;
  setShowGrid((options & (goVertLine | goHorzLine)) != 0);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setSelectionMode((options & goRangeSelect) != 0 ? QAbstractItemView::ContiguousSelection
                                                  : QAbstractItemView::SingleSelection);
  setEditTriggers((options & goEditing) != 0
                      ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed
                      : QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation((options & goTabs) != 0);
  setWordWrap(false);
  // A cut text would hide digits without a sign: the ellipsis shows that some are missing and
  // keeps the sign and the exponent in sight; the tool tip and a wider column show them all.
  setTextElideMode(Qt::ElideMiddle);
  setItemDelegate(new QtCellDelegate(this));
  const TScrollStyle bars = grid_.ScrollBars;
  setHorizontalScrollBarPolicy(
      Policy(bars == TScrollStyle::ssHorizontal || bars == TScrollStyle::ssBoth));
  setVerticalScrollBarPolicy(
      Policy(bars == TScrollStyle::ssVertical || bars == TScrollStyle::ssBoth));
}

void QtGridView::CommitEdit() {
  if (!IsEditing()) return;
  QWidget* editor = indexWidget(currentIndex());
  if (editor == nullptr) return;
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void QtGridView::keyPressEvent(QKeyEvent* event) {
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  const QModelIndex current = currentIndex();
  if (plain && !IsEditing() && current.isValid() &&
      (model_->flags(current) & Qt::ItemIsEditable) != 0) {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        edit(current);
        event->accept();
        return;
      case Qt::Key_Delete:
        model_->setData(current, QString(), Qt::EditRole);
        event->accept();
        return;
      default:
        break;
    }
  }
  QTableView::keyPressEvent(event);
}

void QtGridView::ShowRequestedCell() {
  const auto request = grid_.TakeCellToShow();
  if (!request) return;
  const QModelIndex cell = model_->index(request->row - 1, request->col - 1);
  if (!cell.isValid()) return;
  setCurrentIndex(cell);
  scrollTo(cell);
}

void QtGridView::FocusFirstCell() {
  // The focused cell is drawn selected from the start, as a cell the user has moved to.
  const QModelIndex first = model_->index(0, 0);
  if (first.isValid()) setCurrentIndex(first);
}

}  // namespace platform
