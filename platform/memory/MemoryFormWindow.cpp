/*
 * Plays a form's window without a screen: key bindings, mnemonics, control texts and one open cell
 * editor are plain data, and calls stand in for the user's actions. EditCell holds a typed text
 * apart from the grid until CommitEdits writes it. A key that is allowed during an edit, a
 * mnemonic and the next EditCell all commit first, so what they start reads the grid with the edit
 * in it. Key actions and commits run inside Guarded.
 */
#include "platform/memory/MemoryFormWindow.h"

#include <utility>

namespace platform {

namespace {

// The letters of both cases in Windows-1251: Latin, Russian and Ё.
unsigned char Folded(unsigned char byte) {
  if (byte >= 'A' && byte <= 'Z') return static_cast<unsigned char>(byte + ('a' - 'A'));
  // The capitals lie 0x20 below their small letters, 0xC0 to 0xE0 for one; Ё at 0xA8 is outside
  // that range and has its own line.
  if (byte >= 0xC0 && byte <= 0xDF) return static_cast<unsigned char>(byte + 0x20);
  if (byte == 0xA8) return 0xB8;
  return byte;
}

bool SameLetter(char a, char b) {
  return Folded(static_cast<unsigned char>(a)) == Folded(static_cast<unsigned char>(b));
}

bool IsIn(const TControl& control, const TForm& form) {
  const TControl* root = &control;
  while (root->Parent() != nullptr) root = root->Parent();
  return root == &form;
}

TControl* Find(TControl& root, const TControl* wanted) {
  // Only addresses are compared and wanted is never read, so a pointer to a control that has left
  // the tree just gives null. The result is writable, unlike the pointer kept in Texts.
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

}  // namespace

void MemoryFormWindow::BindKey(std::string_view keys, KeyScope scope,
                               std::function<void()> action) {
  bindings_.push_back({std::string(keys), scope, std::move(action)});
}

bool MemoryFormWindow::SetMnemonic(const TControl& control, std::string_view letter) {
  const bool clickable = dynamic_cast<const TButton*>(&control) != nullptr ||
                         dynamic_cast<const TCheckBox*>(&control) != nullptr;
  // A refusal leaves the control's earlier mnemonic as it was. The letter must also occur in the
  // caption, in either case, so an empty caption takes none.
  if (!clickable || !IsIn(control, form_) || letter.size() != 1 || letter[0] == '&') return false;
  for (const char ch : control.Caption) {
    if (SameLetter(ch, letter[0])) {
      TextsOf(control).mnemonic = std::string(letter);
      return true;
    }
  }
  return false;
}

void MemoryFormWindow::SetToolTip(const TControl& control, std::string_view text) {
  if (IsIn(control, form_)) TextsOf(control).toolTip = std::string(text);
}

void MemoryFormWindow::SetAccessibleName(const TControl& control, std::string_view name) {
  if (IsIn(control, form_)) TextsOf(control).accessibleName = std::string(name);
}

void MemoryFormWindow::CommitEdits() {
  if (editor_.grid == nullptr) return;
  // The editor is closed before the grid is written, so an OnUserEdit handler that gets back here
  // finds no edit and cannot commit this one twice.
  Editor editor = std::move(editor_);
  editor_ = {};
  // As a toolkit's grid view writes an edit: a text that stays the same is no edit.
  Guarded([&] {
    const TCellText cell = editor.grid->At(editor.row, editor.col);
    if (cell == editor.text) return;
    // The cell reads through the grid, so the old text must be copied before the assignment
    // replaces it.
    const std::string previous = cell;
    cell = editor.text;
    if (editor.grid->OnUserEdit) editor.grid->OnUserEdit(editor.row, editor.col, previous);
  });
}

bool MemoryFormWindow::Press(std::string_view keys) {
  for (const Binding& binding : bindings_) {
    if (binding.keys != keys) continue;
    if (IsEditingCell()) {
      // The first binding of these keys decides: during an edit the key is left to the editor, and
      // later bindings of the same keys are not tried.
      if (binding.scope == KeyScope::kOutsideCellEditors) return false;
      CommitEdits();
    }
    Guarded(binding.action);
    return true;
  }
  return false;
}

bool MemoryFormWindow::PressMnemonic(std::string_view letter) {
  if (letter.size() != 1) return false;
  for (const Texts& texts : texts_) {
    if (texts.mnemonic.empty() || !SameLetter(texts.mnemonic[0], letter[0])) continue;
    // Texts stay listed after their control has left the form; such a mnemonic counts as not
    // handled.
    TControl* control = Find(form_, texts.control);
    if (control == nullptr) return false;
    CommitEdits();
    if (auto* button = dynamic_cast<TButton*>(control)) button->Click();
    if (auto* checkBox = dynamic_cast<TCheckBox*>(control)) checkBox->Checked = !checkBox->Checked;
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
  // The edit still open, if there is one, goes into its own cell before the editor is pointed at
  // the new one.
  CommitEdits();
  editor_.grid = &grid;
  editor_.col = col;
  editor_.row = row;
  editor_.text = std::move(text);
}

MemoryFormWindow::Texts& MemoryFormWindow::TextsOf(const TControl& control) {
  for (Texts& texts : texts_) {
    if (texts.control == &control) return texts;
  }
  return texts_.emplace_back(Texts{&control, {}, {}, {}});
}

// Looks without adding an entry, as TextsOf would, so that asking for a text changes nothing; null
// means none was ever set.
const MemoryFormWindow::Texts* MemoryFormWindow::FindTexts(const TControl& control) const {
  for (const Texts& texts : texts_) {
    if (texts.control == &control) return &texts;
  }
  return nullptr;
}

std::unique_ptr<FormWindow> MemoryWindows::Create(TForm& form) {
  return std::make_unique<MemoryFormWindow>(form);
}

void MemoryWindows::Run(FormWindow& window) {
  // Counted even when onRun is unset; the run lasts just as long as onRun does.
  ++runs;
  auto* memory = dynamic_cast<MemoryFormWindow*>(&window);
  if (onRun && memory != nullptr) onRun(*memory);
}

}  // namespace platform
