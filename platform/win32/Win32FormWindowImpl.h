// The Windows form window's state and its parts, shared by the files that implement
// Win32FormWindow: the window, its controls and their texts (Win32FormWindow.cpp), the font,
// the layout and the place on the screen (Win32FormLayout.cpp), and the keys and mnemonics
// (Win32FormKeys.cpp). Not for use outside them.
#pragma once

// The system's declarations first: the others build on them.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/FittedStrips.h"
#include "platform/FormWindow.h"
#include "platform/win32/Win32FormWindow.h"
#include "platform/win32/Win32Grid.h"
#include "platform/win32/Win32Keys.h"

namespace platform {

struct Binding {
  VirtualChord chord;
  KeyScope scope;
  std::function<void()> action;
};

struct Mirrored {
  TControl* control;
  HWND window;
  std::unique_ptr<Win32Grid> grid;
  int id;
};

struct Win32FormWindow::Impl {
  static constexpr wchar_t kFormClass[] = L"TavrelForm";
  static constexpr wchar_t kPanelClass[] = L"TavrelPanel";
  static constexpr int kFirstControlId = 100;  // clear of IDOK and IDCANCEL, which dialog keys send
  static constexpr int kIconResource = 1;
  static constexpr UINT kToolTipWidth = 480;

  static std::wstring WindowText(HWND window);
  static std::string FromWide(const std::wstring& text);
  static UINT WindowDpi(HWND window);

  explicit Impl(TForm& shown);
  ~Impl();

  int Scaled(int designed) const { return static_cast<int>(std::lround(designed * scale)); }
  int Unscaled(int pixels) const { return static_cast<int>(std::lround(pixels / scale)); }
  const Mirrored* Find(const TControl* control) const;
  void Mirror(TControl& control, HWND parent);
  // The form laid out at this client size in pixels, the fitted strips first; returns how much
  // higher they became in designed units (negative when lower).
  int LayOut(int clientWidth, int clientHeight);
  // The strips of FittedStrips.h, measured as the static controls draw their text.
  void FitStripTo(TLabel& label);
  int FitStrips();
  // Laid out at the current client size; a strip that became higher or lower changes the
  // window's height by as much, so that the other controls keep their sizes. A resize by the
  // user goes through LayOut alone and leaves the change to the client filler.
  void Refit();
  void PlaceOnScreen();
  void ApplyFont();
  void AddToolTip(HWND window, const std::wstring& text);
  void CommitEdits();
  bool IsEditingCell() const;
  void OnCommand(int id, int code);
  void Activate(const Mirrored& entry);
  bool PreTranslate(MSG& msg);
  // The control whose window (or a window inside it, as a grid's editor) has the focus.
  const TControl* ControlOf(HWND window) const;
  // WM_ACTIVATE: the focus goes back to the control that had it (TabStops.h), not to the frame.
  void OnActivate(bool active);

  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  TForm& form;
  HWND hwnd = nullptr;
  HWND tips = nullptr;
  HFONT font = nullptr;
  double scale = 1.0;
  std::vector<Mirrored> mirrored;  // in the order of the tab stops
  std::vector<Binding> bindings;
  std::vector<std::pair<unsigned char, const TControl*>> mnemonics;  // folded letters
  std::vector<TLabel*> labels;         // whose OnInvalidate this window set
  std::vector<TButton*> buttons;       // the same
  std::vector<TCheckBox*> checkBoxes;  // the same
  bool beside = false;                 // shown beside the main window: a close only hides it
  std::vector<FittedStrip> fitted;
  const TControl* hadFocus = nullptr;  // when the window was last left
  bool laidOut = false;                // set once the window is complete and laid out
  CommandRoles roles;
};

}  // namespace platform
