/*
 * Ties the form's commands to the window's keys and roles and puts an undo history behind them.
 * The constructor wraps the click handlers of three buttons, listens for cell edits, binds the
 * rows of one table and names the controls. A chord or a role then either clicks a button or runs
 * a member function. The wrapped buttons and ClearCells pass through RunTracked, which shows the
 * history the grid and the fields before and after the change, while a cell edit is recorded by
 * itself. Undo and Redo take their steps from that same history.
 */
#include "app/WindowCommands.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <new>
#include <optional>
#include <string>

#include "Unit1/CopySelection.h"
#include "Unit1/Worksheet.h"
#include "platform/Cp1251.h"

namespace {

using Scope = platform::KeyScope;
using Role = platform::CommandRole;

// Converted at compile time to code page 1251, so these texts can use only characters which that
// page has, as it has the « » and · of the tips.
constexpr auto kGridName = cp1251::FromUtf8("Система уравнений");
constexpr auto kDataPanelName = cp1251::FromUtf8("Данные");
constexpr auto kControlPanelName = cp1251::FromUtf8("Управление");
constexpr auto kButtonPanelName = cp1251::FromUtf8("Кнопки");

// Cyrillic letters, even where they look like Latin ones: a Latin О or С typed here would be a
// different character.
constexpr auto kClearLetter = cp1251::FromUtf8("О");
constexpr auto kPasteLetter = cp1251::FromUtf8("В");
constexpr auto kSolveLetter = cp1251::FromUtf8("Р");
constexpr auto kCopyLetter = cp1251::FromUtf8("К");
constexpr auto kSortLetter = cp1251::FromUtf8("С");
constexpr auto kPivotingLetter = cp1251::FromUtf8("Г");
constexpr auto kExactLetter = cp1251::FromUtf8("Т");
constexpr auto kFractionsLetter = cp1251::FromUtf8("Д");
constexpr auto kGeneralLetter = cp1251::FromUtf8("Б");
constexpr auto kLeastSquaresLetter = cp1251::FromUtf8("Н");

// The tips spell out chords and letters by hand. A change to a letter above or to a row of
// Bindings() needs the same change here.
constexpr auto kClearTip = cp1251::FromUtf8("Очистить все ячейки (Alt+О)");
constexpr auto kPasteTip = cp1251::FromUtf8("Вставить числа из буфера обмена (Ctrl+V, Alt+В)");
constexpr auto kSolveTip = cp1251::FromUtf8("Решить систему (Ctrl+Enter, Alt+Р)");
constexpr auto kCopyTip = cp1251::FromUtf8("Копировать таблицу в буфер обмена (Ctrl+C, Alt+К)");
constexpr auto kSortTip =
    cp1251::FromUtf8("После решения вернуть переменные в порядок X1, X2, ... (Alt+С)");
constexpr auto kPivotingTip = cp1251::FromUtf8(
    "Решать методом Гаусса с выбором главного элемента: надёжно и для вырожденных систем (Alt+Г)");
constexpr auto kExactTip = cp1251::FromUtf8(
    "Решать точно, в рациональных числах: числа берутся такими, как записаны (Alt+Т)");
constexpr auto kFractionsTip = cp1251::FromUtf8(
    "Вместе с «Точно»: показывать короткие дроби как p/q; копируются десятичные значения "
    "(Alt+Д)");
constexpr auto kGeneralTip =
    cp1251::FromUtf8("Все решения системы: x = x0 + t1·v1 + ..., в отдельном окне (Ctrl+G, Alt+Б)");
constexpr auto kLeastSquaresTip = cp1251::FromUtf8(
    "Наилучшее приближение по методу наименьших квадратов и невязки уравнений, в отдельном "
    "окне (Ctrl+L, Alt+Н)");
constexpr auto kStatusPanelName = cp1251::FromUtf8("Итог решения");

// After the user changed cells: the verdict and the paste's note were on the cells as they
// were; the step just recorded keeps them. False when there was neither.
bool ForgetStatus(WorksheetFields& state) {
  // Callers redraw the status only on true, so an edit in a sheet without a verdict or note skips
  // that work.
  if (!state.verdict && state.pasteNote.empty()) return false;
  state.verdict.reset();
  state.pasteNote.clear();
  return true;
}

}  // namespace

// The handlers wrapped are those the buttons have at this moment, so the form must have set its
// own before. One assigned to a tracked button later would replace the wrapper, and its changes
// would bypass the history.
WindowCommands::WindowCommands(platform::FormWindow& window, TfrmTavrel& form,
                               WorksheetFields& state)
    : window_(window), form_(form), state_(state) {
  Track(*form_.bnOchistit);
  Track(*form_.bnVstavit);
  Track(*form_.bnReshit);
  // Copy changes no cell and no remembered field: it never makes a step.
  form_.gdSistema->OnUserEdit = [this](int row, int col, const std::string& previous) {
    // Recorded before ForgetStatus, because the step must still see the verdict and the note that
    // an undo brings back.
    history_.RecordCellEdit(*form_.gdSistema, state_, row, col, previous);
    if (ForgetStatus(state_)) {
      ShowWorksheetVerdict(form_, state_);
      form_.lbItog->Invalidate();
      form_.gdSistema->Invalidate();
    }
  };
  BindKeys();
  Describe();
}

// These callbacks hold this, so they must go before the object does. OnUserEdit is left empty, and
// each tracked button gets back the handler that Track saved.
WindowCommands::~WindowCommands() {
  form_.gdSistema->OnUserEdit = nullptr;
  for (auto& [button, handler] : tracked_) button->OnClick = std::move(handler);
}

// Does not go through RunTracked, so an undo makes no step of its own. The history restores the
// cells and the fields first; the verdict is shown from the restored fields.
void WindowCommands::Undo() {
  Dispatch(
      [this](TObject*) {
        history_.Undo(*form_.gdSistema, state_);
        ShowWorksheetVerdict(form_, state_);
      },
      nullptr, &form_);
}

void WindowCommands::Redo() {
  Dispatch(
      [this](TObject*) {
        history_.Redo(*form_.gdSistema, state_);
        ShowWorksheetVerdict(form_, state_);
      },
      nullptr, &form_);
}

void WindowCommands::Copy() {
  TStringGrid& grid = *form_.gdSistema;
  if (grid.Selection.IsOneCell()) {
    form_.bnKopirovat->Click();
    return;
  }
  Dispatch([&grid](TObject*) { CopySelectionToClipboard(grid, grid.Selection); }, nullptr, &form_);
}

// Call it once per button: a second call would wrap the wrapper, and the destructor, restoring in
// order, would put the first wrapper back last.
void WindowCommands::Track(TButton& button) {
  TNotifyEvent handler = button.OnClick;
  tracked_.emplace_back(&button, handler);
  button.OnClick = [this, handler](TObject* sender) {
    RunTracked([&] {
      // A button may have had no handler; then nothing runs between the begin and the end of the
      // command.
      if (handler) handler(sender);
    });
  };
}

void WindowCommands::RunTracked(const std::function<void()>& body) {
  TStringGrid& grid = *form_.gdSistema;
  try {
    history_.BeginCommand(grid, state_);
  } catch (const std::bad_alloc&) {
    // The older steps go too: after a change without a record they would no longer fit the cells.
    history_.Clear();  // the command runs all the same, only it cannot be undone
  }
  // Also when the body throws: what it changed before is a step like any other.
  struct End {
    WindowCommands& self;
    TStringGrid& grid;
    // Reached also when BeginCommand failed and the history was cleared, so EndCommand must cope
    // without a matching begin. It must let no exception out either, since a destructor is
    // noexcept by default.
    ~End() { self.history_.EndCommand(grid, self.state_); }
  } end{*this, grid};
  body();
}

void WindowCommands::MarkExtent() {
  Dispatch(
      [this](TObject*) {
        TStringGrid& grid = *form_.gdSistema;
        ScanExtent(grid);  // as Copy scans it, into the worksheet's fields
        const int cols = static_cast<int>(WorksheetState.usedCols);
        const int rows = static_cast<int>(WorksheetState.usedRows);
        // Data cells start at row 1 and column 1, so the counts are also the last indices: 3 rows
        // of 4 columns give {1, 1, 4, 3}, columns before rows. An empty sheet requests no mark.
        if (rows > 0 && cols > 0) grid.RequestMark({1, 1, cols, rows});
      },
      nullptr, &form_);
}

void WindowCommands::ClearCells() {
  Dispatch(
      [this](TObject*) {
        RunTracked([this] {
          TStringGrid& grid = *form_.gdSistema;
          const TGridRect& cells = grid.Selection;
          bool changed = false;
          // Clamped to the data cells. With 513 rows, a selection from row 0 to 600 clears rows 1
          // to 512; one of row 0 alone gives 1 to 0, and the loop does not run.
          for (int r = std::max(cells.Top, 1); r <= std::min(cells.Bottom, grid.RowCount() - 1);
               ++r) {
            for (int c = std::max(cells.Left, 1); c <= std::min(cells.Right, grid.ColCount() - 1);
                 ++c) {
              // Cells already empty do not count as a change, so Delete over blank cells keeps the
              // verdict.
              if (grid.At(r, c).empty()) continue;
              grid.SetText(r, c, {});
              changed = true;
            }
          }
          // Still inside the tracked body, so that EndCommand sees the fields with the status
          // already gone.
          if (changed && ForgetStatus(state_)) {
            ShowWorksheetVerdict(form_, state_);
            form_.lbItog->Invalidate();
          }
        });
      },
      nullptr, &form_);
}

// A command's keys (none for a command that only plays a role): the button that it clicks or
// the action that it runs, and the role the window gives it. A new command is a row here.
struct WindowCommands::Binding {
  const char* keys;
  Scope scope;
  // Each row sets either action or button. BindKeys prefers the button and otherwise calls action
  // unchecked, so a row with neither would call through a null member pointer.
  void (WindowCommands::*action)();
  TButton* TfrmTavrel::*button;
  std::optional<Role> role;
};

const std::vector<WindowCommands::Binding>& WindowCommands::Bindings() {
  // The rows hold pointers to members, not to objects, so one table, built on the first call,
  // serves every form. A row has one chord; a command with two, such as Redo, takes two rows.
  static const std::vector<Binding> bindings = {
      {"Ctrl+V", Scope::kOutsideCellEditors, nullptr, &TfrmTavrel::bnVstavit, Role::kPaste},
      {"Ctrl+C", Scope::kOutsideCellEditors, &WindowCommands::Copy, nullptr, Role::kCopy},
      {"Ctrl+Return", Scope::kAnywhere, nullptr, &TfrmTavrel::bnReshit, {}},
      {"Ctrl+Enter", Scope::kAnywhere, nullptr, &TfrmTavrel::bnReshit, {}},
      {"Ctrl+Z", Scope::kOutsideCellEditors, &WindowCommands::Undo, nullptr, {}},
      {"Ctrl+Shift+Z", Scope::kOutsideCellEditors, &WindowCommands::Redo, nullptr, {}},
      {"Ctrl+Y", Scope::kOutsideCellEditors, &WindowCommands::Redo, nullptr, {}},
      {"Ctrl+A", Scope::kOutsideCellEditors, &WindowCommands::MarkExtent, nullptr, {}},
      {"Ctrl+G", Scope::kOutsideCellEditors, nullptr, &TfrmTavrel::bnObshchee, {}},
      {"Ctrl+L", Scope::kOutsideCellEditors, nullptr, &TfrmTavrel::bnKvadraty, {}},
      {nullptr, Scope::kOutsideCellEditors, &WindowCommands::ClearCells, nullptr,
       Role::kClearCells},  // Delete, the grid's key
  };
  return bindings;
}

// The views point at string literals and stay valid while the program runs. The row with null keys
// must be skipped, as a string_view cannot be made from null.
std::vector<std::string_view> WindowCommands::CommandKeys() {
  std::vector<std::string_view> keys;
  for (const Binding& binding : Bindings()) {
    if (binding.keys != nullptr) keys.emplace_back(binding.keys);
  }
  return keys;
}

void WindowCommands::BindKeys() {
  for (const Binding& binding : Bindings()) {
    std::function<void()> action;
    if (binding.button != nullptr) {
      // Clicking the button, rather than calling its handler, sends a key the same way as the
      // mouse, through the wrapper that Track installed.
      action = [button = form_.*binding.button] { button->Click(); };
    } else {
      action = [this, member = binding.action] { (this->*member)(); };
    }
    if (binding.keys != nullptr) {
      // The call stands outside the assert because a build with NDEBUG drops the assert's whole
      // expression, and the key would then never be bound.
      [[maybe_unused]] const bool bound = window_.BindKey(binding.keys, binding.scope, action);
      assert(bound && "a chord that the window does not know");
    }
    // The move must stay the last use of action: made before BindKey, it could leave the chord
    // with an empty function. Ctrl+V, for one, needs it for both its key and its role.
    if (binding.role) window_.SetRole(*binding.role, std::move(action));
  }
}

void WindowCommands::Describe() {
  const struct {
    TControl* control;
    std::string_view letter;
    std::string_view tip;
  } described[] = {
      {form_.bnOchistit, kClearLetter.view(), kClearTip.view()},
      {form_.bnVstavit, kPasteLetter.view(), kPasteTip.view()},
      {form_.bnReshit, kSolveLetter.view(), kSolveTip.view()},
      {form_.bnKopirovat, kCopyLetter.view(), kCopyTip.view()},
      {form_.ckSortirovat, kSortLetter.view(), kSortTip.view()},
      {form_.ckGlavnyi, kPivotingLetter.view(), kPivotingTip.view()},
      {form_.ckTochno, kExactLetter.view(), kExactTip.view()},
      {form_.ckDrobi, kFractionsLetter.view(), kFractionsTip.view()},
      {form_.bnObshchee, kGeneralLetter.view(), kGeneralTip.view()},
      {form_.bnKvadraty, kLeastSquaresLetter.view(), kLeastSquaresTip.view()},
  };
  for (const auto& control : described) {
    window_.SetMnemonic(*control.control, control.letter);
    window_.SetToolTip(*control.control, control.tip);
  }
  window_.SetAccessibleName(*form_.gdSistema, kGridName.view());
  window_.SetAccessibleName(*form_.pnDannie, kDataPanelName.view());
  window_.SetAccessibleName(*form_.pnUpravlenie, kControlPanelName.view());
  window_.SetAccessibleName(*form_.pnKnopki, kButtonPanelName.view());
  window_.SetAccessibleName(*form_.pnSostoyanie, kStatusPanelName.view());
}
