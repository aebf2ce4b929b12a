// The form window's keys, roles and mnemonics, matched in the message loop before the focused
// control sees a key.
#include <optional>
#include <string>

#include "platform/Captions.h"
#include "platform/Cp1251.h"
#include "platform/win32/Win32FormWindowImpl.h"
#include "platform/win32/Win32Guard.h"
#include "platform/win32/Win32Text.h"

namespace platform {

namespace {

// The letter of a typed character as mnemonics compare letters; 0 for one that Windows-1251
// lacks.
unsigned char LetterOf(wchar_t ch) {
  // A '?' from the conversion is taken as a real one only when the typed character was itself a
  // '?'.
  const char byte = cp1251::FromUnicode(ch);
  return byte == '?' && ch != L'?' ? 0 : FoldedLetter(static_cast<unsigned char>(byte));
}

// Messages are addressed to the focused child, so the form is looked for at the root of its
// parents. The class name is compared before the user data is read, because another window's user
// data is no Impl. The result is also null once the form's destructor has zeroed that data.
Win32FormWindow::Impl* FormOf(HWND window) {
  HWND root = window != nullptr ? ::GetAncestor(window, GA_ROOT) : nullptr;
  if (root == nullptr) return nullptr;
  wchar_t name[32] = {};
  ::GetClassNameW(root, name, 32);
  if (std::wstring_view(name) != Win32FormWindow::Impl::kFormClass) return nullptr;
  return reinterpret_cast<Win32FormWindow::Impl*>(::GetWindowLongPtrW(root, GWLP_USERDATA));
}

}  // namespace

void Win32FormWindow::Impl::Activate(const Mirrored& entry) {
  if (auto* checkBox = dynamic_cast<TCheckBox*>(entry.control)) {
    // A check box's letter toggles it where the user types: the keyboard stays there, an open
    // cell editor having handed its text over.
    if (!checkBox->Enabled) return;
    // The edit is handed over before the state changes, so that what Choose sets off sees the
    // cell's new text.
    RunGuarded([this] { CommitEdits(); });
    // BM_SETCHECK sends no BN_CLICKED, so OnCommand does not hear of this change and Choose is
    // called here.
    const bool checked = ::SendMessageW(entry.window, BM_GETCHECK, 0, 0) != BST_CHECKED;
    ::SendMessageW(entry.window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    checkBox->Choose(checked);
    return;
  }
  ::SetFocus(entry.window);
  ::SendMessageW(entry.window, BM_CLICK, 0, 0);
}

// Returns true when the message is used up. The bound keys come first, then the mnemonics, then
// the dialog keys (Tab, arrows, Enter and the like) that IsDialogMessageW handles.
bool Win32FormWindow::Impl::PreTranslate(MSG& msg) {
  if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && !bindings.empty()) {
    const VirtualChord chord =
        ChordOfKeyMessage(static_cast<unsigned>(msg.wParam), static_cast<long long>(msg.lParam));
    for (const Binding& binding : bindings) {
      if (binding.chord != chord) continue;
      if (IsEditingCell()) {
        // Leaves at once, past the dialog keys as well, so that the cell editor gets the key by
        // the ordinary dispatch.
        if (binding.scope == KeyScope::kOutsideCellEditors) return false;
        RunGuarded([this] { CommitEdits(); });
      }
      const std::function<void()>& action = binding.action;
      RunGuarded([&action] { action(); });
      return true;
    }
  }
  if (msg.message == WM_SYSCHAR) {
    const unsigned char letter = LetterOf(static_cast<wchar_t>(msg.wParam));
    for (const auto& [key, control] : mnemonics) {
      if (letter == 0 || key != letter) continue;
      if (const Mirrored* entry = Find(control)) Activate(*entry);
      // The first control registered for a letter takes it; a later one with the same letter is
      // not reached.
      return true;
    }
  }
  return ::IsDialogMessageW(hwnd, &msg) != FALSE;
}

// An unreadable chord gives false and binds nothing. Bindings are tried in the order they were
// added, so for one chord the earlier binding wins.
bool Win32FormWindow::BindKey(std::string_view keys, KeyScope scope, std::function<void()> action) {
  const std::optional<VirtualChord> chord = ParseVirtualChord(keys);
  if (!chord) return false;
  impl_->bindings.push_back({*chord, scope, std::move(action)});
  return true;
}

void Win32FormWindow::SetRole(CommandRole role, std::function<void()> action) {
  impl_->roles.Set(role, std::move(action));
}

bool Win32FormWindow::SetMnemonic(const TControl& control, std::string_view letter) {
  const Mirrored* entry = impl_->Find(&control);
  const std::optional<std::string> marked = MarkMnemonic(control.Caption, letter);
  // Checked before anything changes: on false neither the window's text nor the list of mnemonics
  // is touched.
  if (entry == nullptr || !marked ||
      (dynamic_cast<const TButton*>(&control) == nullptr &&
       dynamic_cast<const TCheckBox*>(&control) == nullptr)) {
    return false;
  }
  ::SetWindowTextW(entry->window, ToWide(*marked).c_str());
  impl_->mnemonics.emplace_back(FoldedLetter(static_cast<unsigned char>(letter[0])), &control);
  return true;
}

void ProcessMessage(const void* message) {
  // A copy, because PreTranslate and the calls after it take a message that is not const.
  MSG msg = *static_cast<const MSG*>(message);
  Win32FormWindow::Impl* form = FormOf(msg.hwnd);
  // A key message used up here is not translated, so no character message follows from it and the
  // focused control sees neither.
  if (form != nullptr && form->PreTranslate(msg)) return;
  ::TranslateMessage(&msg);
  ::DispatchMessageW(&msg);
}

bool ProcessPendingMessages() {
  MSG msg{};
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // PeekMessageW has already taken WM_QUIT off the queue, so the false is what tells the caller
    // that the program is to end.
    if (msg.message == WM_QUIT) return false;
    ProcessMessage(&msg);
  }
  return true;
}

}  // namespace platform
