/*
 * Plays the user's part on a form without a toolkit: key texts, typed characters, double clicks
 * and Alt letters go in, and cell edits, bound actions and clicks come out. Press tries the
 * bindings first and hands other chords to the focused grid's view or to the tab order. Open cell
 * editors are committed before a command runs, so it reads the cells as the user left them.
 * MemoryWindows creates such windows and lets a callback drive one in place of an event loop.
 */
#include "platform/memory/MemoryFormWindow.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/Captions.h"
#include "platform/TabStops.h"

namespace platform {

namespace {

// Bytes above 0x7F are negative where char is signed, so both go through unsigned char before
// folding.
bool SameLetter(char a, char b) {
  return FoldedLetter(static_cast<unsigned char>(a)) == FoldedLetter(static_cast<unsigned char>(b));
}

// Climbs to the topmost parent; a control without a parent is its own root, so the form itself
// counts as inside.
bool IsIn(const TControl& control, const TForm& form) {
  const TControl* root = &control;
  while (root->Parent() != nullptr) root = root->Parent();
  return root == &form;
}

// Depth first. wanted is compared by address and not dereferenced, so a control that has since
// left the form simply gives null.
TControl* Find(TControl& root, const TControl* wanted) {
  if (&root == wanted) return &root;
  for (TControl* child : root.Children()) {
    if (TControl* found = Find(*child, wanted)) return found;
  }
  return nullptr;
}

// Code a toolkit's window calls back into: what escapes is shown as from a handler.
void Guarded(const std::function<void()>& body) {
  Dispatch([&body](TObject*) { body(); }, nullptr, nullptr);
}

// A parent comes before its children, so the front of views is the first grid in this order, where
// the constructor puts the keyboard.
void AddViews(TControl& control, std::vector<std::unique_ptr<MemoryGridView>>& views) {
  if (auto* grid = dynamic_cast<TStringGrid*>(&control)) {
    views.push_back(std::make_unique<MemoryGridView>(*grid));
  }
  for (TControl* child : control.Children()) AddViews(*child, views);
}

}  // namespace

MemoryFormWindow::MemoryFormWindow(TForm& form) : form_(form) {
  AddViews(form_, views_);
  for (const auto& view : views_) view->PlayRole = [this](CommandRole role) { return Play(role); };
  // The keyboard starts in the grid, as in a spreadsheet; a form without one at its first stop.
  focused_ = views_.empty() ? NextTabStop(form_, nullptr, false) : &views_.front()->Grid();
}

// The parse only checks that keys is a chord. The text is stored as spelled and Press compares it
// exactly, so another spelling of the same chord does not find this binding.
bool MemoryFormWindow::BindKey(std::string_view keys, KeyScope scope,
                               std::function<void()> action) {
  if (!ParseKeyChord(keys)) return false;
  bindings_.push_back({std::string(keys), scope, std::move(action)});
  return true;
}

void MemoryFormWindow::SetRole(CommandRole role, std::function<void()> action) {
  roles_.Set(role, std::move(action));
}

// The action is looked up before the commit, so a role without one leaves an open editor as it
// was.
bool MemoryFormWindow::Play(CommandRole role) {
  const std::function<void()>& action = roles_.Of(role);
  if (!action) return false;
  CommitEdits();
  Guarded(action);
  return true;
}

bool MemoryFormWindow::IsEditingCell() const {
  return std::any_of(views_.begin(), views_.end(),
                     [](const auto& view) { return view->Editor() != CellEditor::kClosed; });
}

MemoryGridView* MemoryFormWindow::ViewOf(const TControl* control) const {
  for (const auto& view : views_) {
    if (&view->Grid() == control) return view.get();
  }
  return nullptr;
}

bool MemoryFormWindow::SetMnemonic(const TControl& control, std::string_view letter) {
  const bool clickable = dynamic_cast<const TButton*>(&control) != nullptr ||
                         dynamic_cast<const TCheckBox*>(&control) != nullptr;
  // The checks run before TextsOf, so a refused letter leaves no record behind.
  if (!clickable || !IsIn(control, form_) || !MarkMnemonic(control.Caption, letter)) return false;
  TextsOf(control).mnemonic = std::string(letter);
  return true;
}

void MemoryFormWindow::SetToolTip(const TControl& control, std::string_view text) {
  if (IsIn(control, form_)) TextsOf(control).toolTip = std::string(text);
}

void MemoryFormWindow::SetAccessibleName(const TControl& control, std::string_view name) {
  if (IsIn(control, form_)) TextsOf(control).accessibleName = std::string(name);
}

void MemoryFormWindow::CommitEdits() {
  // Each view has its own guard: an exception from one grid's edit handler does not keep the next
  // grid from committing.
  for (const auto& view : views_) Guarded([&view] { view->Commit(); });
}

void MemoryFormWindow::CancelEdit() {
  for (const auto& view : views_) view->Cancel();
}

bool MemoryFormWindow::Press(std::string_view keys) {
  for (const Binding& binding : bindings_) {
    if (binding.keys != keys) continue;
    if (IsEditingCell()) {
      // Leaves before CommitEdits, so the editor keeps its text and stays open.
      if (binding.scope == KeyScope::kOutsideCellEditors) return false;
      CommitEdits();
    }
    Guarded(binding.action);
    // The action may have asked any grid to show or mark cells, so every view collects its
    // requests once it has ended.
    for (const auto& view : views_) view->TakeRequests();
    return true;
  }
  const std::optional<KeyChord> chord = ParseKeyChord(keys);
  return chord && PressFocused(*chord);
}

bool MemoryFormWindow::PressFocused(const KeyChord& chord) {
  GridAction action;
  if (MemoryGridView* view = ViewOf(focused_)) {
    Guarded([&] { action = view->Press(chord); });
    if (action.kind != GridActionKind::kLeave) return action.kind != GridActionKind::kNone;
  } else if (!SameKeyName(chord.key, "Tab") || chord.ctrl || chord.alt) {
    return false;
  }
  // A leave carries its own direction; on a control that is not a grid, Shift decides, so
  // Shift+Tab on a button goes to the previous stop.
  focused_ = NextTabStop(form_, focused_,
                         action.kind == GridActionKind::kLeave ? action.backward : chord.shift);
  return true;
}

void MemoryFormWindow::Type(std::string_view text) {
  if (MemoryGridView* view = ViewOf(focused_)) view->Type(text);
}

void MemoryFormWindow::DoubleClick(TStringGrid& grid, int row, int col) {
  MemoryGridView* view = ViewOf(&grid);
  if (view == nullptr) return;
  // The open editor may belong to another grid, so all views commit before the keyboard moves.
  CommitEdits();
  focused_ = &grid;
  Guarded([&] { view->DoubleClick({row, col}); });
}

bool MemoryFormWindow::PressMnemonic(std::string_view letter) {
  if (letter.size() != 1) return false;
  for (const Texts& texts : texts_) {
    // A record made for a tool tip or an accessible name has an empty mnemonic, which must be
    // skipped before its first byte is read.
    if (texts.mnemonic.empty() || !SameLetter(texts.mnemonic[0], letter[0])) continue;
    TControl* control = Find(form_, texts.control);
    if (control == nullptr) return false;
    CommitEdits();
    if (auto* button = dynamic_cast<TButton*>(control)) button->Click();
    if (auto* checkBox = dynamic_cast<TCheckBox*>(control)) checkBox->Choose(!checkBox->Checked);
    return true;
  }
  return false;
}

std::string MemoryFormWindow::Mnemonic(const TControl& control) const {
  const Texts* texts = FindTexts(control);
  return texts != nullptr ? texts->mnemonic : std::string();
}

std::string MemoryFormWindow::ToolTip(const TControl& control) const {
  const Texts* texts = FindTexts(control);
  return texts != nullptr ? texts->toolTip : std::string();
}

std::string MemoryFormWindow::AccessibleName(const TControl& control) const {
  const Texts* texts = FindTexts(control);
  return texts != nullptr ? texts->accessibleName : std::string();
}

void MemoryFormWindow::EditCell(TStringGrid& grid, int row, int col, std::string text) {
  // Comes before the lookup, so open edits are stored even when grid is not part of this form.
  CommitEdits();
  MemoryGridView* view = ViewOf(&grid);
  if (view == nullptr) return;
  focused_ = &grid;
  view->OpenEntry({row, col}, std::move(text));
}

// Finds the record by the control's address or appends an empty one. The reference lasts only
// until the next append, which may move the vector's elements.
MemoryFormWindow::Texts& MemoryFormWindow::TextsOf(const TControl& control) {
  for (Texts& texts : texts_) {
    if (texts.control == &control) return texts;
  }
  return texts_.emplace_back(Texts{&control, {}, {}, {}});
}

const MemoryFormWindow::Texts* MemoryFormWindow::FindTexts(const TControl& control) const {
  for (const Texts& texts : texts_) {
    if (texts.control == &control) return &texts;
  }
  return nullptr;
}

std::unique_ptr<FormWindow> MemoryWindows::Create(TForm& form) {
  return std::make_unique<MemoryFormWindow>(form);
}

// The run is counted even when no callback is set or the window is of another type.
void MemoryWindows::Run(FormWindow& window) {
  ++runs;
  auto* memory = dynamic_cast<MemoryFormWindow*>(&window);
  if (onRun && memory != nullptr) onRun(*memory);
}

void MemoryWindows::Show(FormWindow& window) {
  shown.push_back(&window);
}

}  // namespace platform
