#include "platform/qt/QtGridView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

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

Qt::KeyboardModifiers ModifiersOf(const QKeyEvent& event) {
  return event.modifiers() & ~Qt::KeypadModifier;
}

bool IsEnter(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsTab(int key) {
  return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

// Shift+Tab comes as Backtab, with or without Shift among the modifiers.
bool IsBackward(const QKeyEvent& event) {
  return event.key() == Qt::Key_Backtab || (event.modifiers() & Qt::ShiftModifier) != 0;
}

}  // namespace

QtGridView::QtGridView(TStringGrid& grid, QWidget* parent)
    : QTableView(parent), grid_(grid), model_(new QtGridModel(grid, this)) {
  setModel(model_);
  ConfigureHeaders();
  ConfigureBehaviour();
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { StoreSelection(); });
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
  CloseEditor(indexWidget(currentIndex()), true);
}

void QtGridView::CloseEditor(QWidget* editor, bool commit) {
  if (editor == nullptr) return;
  if (commit) commitData(editor);
  closeEditor(editor,
              commit ? QAbstractItemDelegate::NoHint : QAbstractItemDelegate::RevertModelCache);
}

bool QtGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  const bool wasEditing = IsEditing();
  if (!QTableView::edit(index, trigger, event)) return false;
  if (wasEditing || !IsEditing()) return true;
  entry_ = trigger == AnyKeyPressed;
  if (!entry_) {
    // In place the text stays and the caret goes to its end, ready to go on typing.
    if (auto* line = qobject_cast<QLineEdit*>(indexWidget(index))) {
      line->deselect();
      line->end(false);
    }
  }
  return true;
}

bool QtGridView::EditorKey(QWidget* editor, const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = ModifiersOf(event);
  const int key = event.key();
  const bool tab = IsTab(key) && tabKeyNavigation();
  const bool enter =
      IsEnter(key) && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier);
  if (tab || enter) {
    CloseEditor(editor, true);
    Navigate(event);
    return true;
  }
  if (modifiers != Qt::NoModifier) return false;
  const bool moves = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                     key == Qt::Key_PageDown ||
                     (entry_ && (key == Qt::Key_Left || key == Qt::Key_Right));
  if (!moves) return false;
  CloseEditor(editor, true);
  QKeyEvent move(QEvent::KeyPress, key, Qt::NoModifier);
  QTableView::keyPressEvent(&move);
  return true;
}

bool QtGridView::Navigate(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = ModifiersOf(event);
  const int key = event.key();
  if (IsEnter(key) && modifiers == Qt::NoModifier) {
    // Down, back to where a row typed with Tab began.
    const QModelIndex current = currentIndex();
    MoveTo(current.row() + 1, tabStart_ >= 0 ? tabStart_ : current.column());
    return true;
  }
  if (IsEnter(key) && modifiers == Qt::ShiftModifier) {
    MoveBy(-1, 0);
    return true;
  }
  if (!IsTab(key) || !tabKeyNavigation()) return false;
  if ((modifiers & Qt::ControlModifier) != 0) {
    // Out of the grid to the window's other controls, in their tab order.
    QWidget::focusNextPrevChild(!IsBackward(event));
    return true;
  }
  if ((modifiers & ~Qt::ShiftModifier) != Qt::NoModifier) return false;
  TabBy(IsBackward(event) ? -1 : 1);
  return true;
}

void QtGridView::keyPressEvent(QKeyEvent* event) {
  const bool plain = ModifiersOf(*event) == Qt::NoModifier;
  const QModelIndex current = currentIndex();
  if (plain && !IsEditing() && current.isValid() &&
      (model_->flags(current) & Qt::ItemIsEditable) != 0) {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        QAbstractItemView::edit(current);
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
  if (!IsEditing() && current.isValid() && Navigate(*event)) {
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void QtGridView::ShowRequestedCell() {
  const auto request = grid_.TakeCellToShow();
  if (!request) return;
  const QModelIndex cell = model_->index(request->row - 1, request->col - 1);
  if (!cell.isValid()) return;
  setCurrentIndex(cell);
  // A scroll to a cell in view changes nothing but still lays the view out anew, which takes
  // milliseconds in a full grid.
  if (!viewport()->rect().contains(visualRect(cell))) scrollTo(cell);
}

void QtGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (!tabbing_) tabStart_ = -1;
  StoreSelection();
}

void QtGridView::MoveBy(int rows, int cols) {
  const QModelIndex current = currentIndex();
  MoveTo(current.row() + rows, current.column() + cols);
}

void QtGridView::MoveTo(int row, int col) {
  const QModelIndex target =
      model_->index(std::clamp(row, 0, std::max(0, model_->rowCount() - 1)),
                    std::clamp(col, 0, std::max(0, model_->columnCount() - 1)));
  if (!target.isValid()) return;
  selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
  scrollTo(target);
}

void QtGridView::TabBy(int cols) {
  if (tabStart_ < 0) tabStart_ = currentIndex().column();
  tabbing_ = true;
  MoveBy(0, cols);
  tabbing_ = false;
}

void QtGridView::StoreSelection() {
  // The view shows grid row and column 1 as its first row and column.
  const QModelIndex current = currentIndex();
  TGridRect rect;
  bool any = false;
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    if (!range.isValid()) continue;
    const TGridRect part{range.left() + 1, range.top() + 1, range.right() + 1, range.bottom() + 1};
    if (!any) {
      rect = part;
      any = true;
      continue;
    }
    rect = {std::min(rect.Left, part.Left), std::min(rect.Top, part.Top),
            std::max(rect.Right, part.Right), std::max(rect.Bottom, part.Bottom)};
  }
  if (!any && current.isValid()) {
    rect = {current.column() + 1, current.row() + 1, current.column() + 1, current.row() + 1};
  }
  grid_.Selection = rect;
}

void QtGridView::FocusFirstCell() {
  // The focused cell is drawn selected from the start, as a cell the user has moved to.
  const QModelIndex first = model_->index(0, 0);
  if (first.isValid()) setCurrentIndex(first);
}

}  // namespace platform
