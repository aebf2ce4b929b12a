#include "platform/qt/QtGridView.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QToolTip>
#include <algorithm>

#include "platform/GridKeys.h"
#include "platform/GridMenu.h"
#include "platform/qt/QtCellDelegate.h"
#include "platform/qt/QtGridModel.h"
#include "platform/qt/QtText.h"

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

// The portable chord of a key event; its key is empty for a key that the grid has no use for.
KeyChord ChordOf(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  KeyChord chord{(modifiers & Qt::ControlModifier) != 0,
                 (modifiers & Qt::ShiftModifier) != 0,
                 (modifiers & Qt::AltModifier) != 0,
                 {}};
  const struct {
    int key;
    std::string_view name;
  } names[] = {
      {Qt::Key_Return, "Return"},   {Qt::Key_Enter, "Enter"}, {Qt::Key_Tab, "Tab"},
      {Qt::Key_Backtab, "Tab"},     {Qt::Key_Escape, "Esc"},  {Qt::Key_F2, "F2"},
      {Qt::Key_Delete, "Del"},      {Qt::Key_Left, "Left"},   {Qt::Key_Right, "Right"},
      {Qt::Key_Up, "Up"},           {Qt::Key_Down, "Down"},   {Qt::Key_PageUp, "PgUp"},
      {Qt::Key_PageDown, "PgDown"}, {Qt::Key_Home, "Home"},   {Qt::Key_End, "End"},
  };
  for (const auto& entry : names) {
    if (event.key() == entry.key) chord.key = entry.name;
  }
  // Shift+Tab comes as Backtab, with or without Shift among the modifiers.
  if (event.key() == Qt::Key_Backtab) chord.shift = true;
  return chord;
}

// The moves that the view's own cursor keys make, its page and its rectangles included.
bool IsCursorKey(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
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
    // A tip still up shows a text the command may have changed; the next hover asks anew.
    if (QToolTip::isVisible()) QToolTip::hideText();
    model_->Refresh();
    ShowRequestedCell();
    MarkRequestedCells();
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
  const GridAction action = GridActionFor(
      ChordOf(event), entry_ ? CellEditor::kEntry : CellEditor::kInPlace, KeyOptionsOf(grid_));
  switch (action.kind) {
    case GridActionKind::kCancel:
      CloseEditor(editor, false);
      return true;
    case GridActionKind::kMove:
    case GridActionKind::kLeave:
      CloseEditor(editor, true);
      Apply(action, event);
      return true;
    default:
      return false;
  }
}

void QtGridView::Apply(const GridAction& action, const QKeyEvent& event) {
  if (action.kind == GridActionKind::kLeave) {
    // Out of the grid to the window's other controls, in their tab order.
    QWidget::focusNextPrevChild(!action.backward);
    return;
  }
  if (IsCursorKey(event)) {
    // The view's own cursor action, which keeps its page and its rectangles.
    QKeyEvent move(QEvent::KeyPress, event.key(), event.modifiers());
    QTableView::keyPressEvent(&move);
    return;
  }
  const QModelIndex current = currentIndex();
  const GridCell last{std::max(1, model_->rowCount()), std::max(1, model_->columnCount())};
  const GridStep step =
      StepOf(action.move, {current.row() + 1, current.column() + 1}, last, 1, tabStart_);
  tabbing_ = true;
  MoveTo(step.to.row - 1, step.to.col - 1);
  tabbing_ = false;
  tabStart_ = step.tabStart;
}

void QtGridView::keyPressEvent(QKeyEvent* event) {
  const QModelIndex current = currentIndex();
  const GridAction action =
      current.isValid() && !IsEditing()
          ? GridActionFor(ChordOf(*event), CellEditor::kClosed, KeyOptionsOf(grid_))
          : GridAction{};
  const bool editable = (model_->flags(current) & Qt::ItemIsEditable) != 0;
  switch (action.kind) {
    case GridActionKind::kEdit:
      if (!editable) break;
      QAbstractItemView::edit(current);
      event->accept();
      return;
    case GridActionKind::kClear:
      if (!editable) break;
      if (!OnRole || !OnRole(CommandRole::kClearCells)) {
        model_->setData(current, QString(), Qt::EditRole);
      }
      event->accept();
      return;
    case GridActionKind::kMove:
    case GridActionKind::kLeave:
      Apply(action, *event);
      event->accept();
      return;
    default:
      break;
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

void QtGridView::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  if (!OnRole || !HasRole) return;
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const GridMenuItem& item : kGridMenu) {
    if (!HasRole(item.role)) continue;
    QAction* action = menu->addAction(ToQString(item.text));
    action->setShortcut(QKeySequence(QString::fromLatin1(item.keys.data(), item.keys.size()),
                                     QKeySequence::PortableText));
    action->setObjectName(QStringLiteral("grid-role-%1").arg(static_cast<int>(item.role)));
    const CommandRole role = item.role;
    // Queued: the menu is closed and gone by the time the command runs and may show a box.
    connect(
        action, &QAction::triggered, this, [this, role] { OnRole(role); }, Qt::QueuedConnection);
  }
  if (menu->isEmpty()) {
    delete menu;
    return;
  }
  menu->popup(event->globalPos());
}

void QtGridView::MarkRequestedCells() {
  const auto cells = grid_.TakeCellsToMark();
  if (!cells) return;
  const QModelIndex first = model_->index(cells->Top - 1, cells->Left - 1);
  const QModelIndex last = model_->index(cells->Bottom - 1, cells->Right - 1);
  if (!first.isValid() || !last.isValid()) return;
  selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
  selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
}

void QtGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (!tabbing_) tabStart_ = -1;
  StoreSelection();
}

void QtGridView::MoveTo(int row, int col) {
  const QModelIndex target =
      model_->index(std::clamp(row, 0, std::max(0, model_->rowCount() - 1)),
                    std::clamp(col, 0, std::max(0, model_->columnCount() - 1)));
  if (!target.isValid()) return;
  selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
  scrollTo(target);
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
