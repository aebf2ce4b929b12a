// Drives windows of this thread with the messages the user's input makes, and reads back what
// they show: for the tests of the Windows backend. Window handles are passed as void*. Every
// input is processed (ProcessPendingMessages) before the call returns.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Colours.h"

namespace platform::driver {

struct Modifiers {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

void Pump();
void* Focused();
void Focus(void* window);
// Keys pressed and released on the focused window, named as FormWindow::BindKey names them
// ("Ctrl+V", "Return", "Ctrl+Enter" for the keypad's, "Shift+Tab", "PgDown", "F2").
void Press(std::string_view keys);
// Each character as the keyboard layout makes it, to the window that has the focus then.
void Type(std::wstring_view text);
// Alt with a letter of the user's layout.
void PressAlt(wchar_t letter);
void Click(void* window);  // the left button at the window's centre
void ClickAt(void* window, int x, int y);
void ShiftClickAt(void* window, int x, int y);  // the left button with Shift held
void DoubleClickAt(void* window, int x, int y);
void Drag(void* window, int fromX, int fromY, int toX);
// The left button pressed at the first point, held through the others, and released at the last
// unless held.
void DragAlong(void* window, const std::vector<std::pair<int, int>>& points, bool held = false);
void ScrollPageDown(void* window);
// The mouse over a point of window, and the tool tip window tip shown there at once.
void ShowToolTipAt(void* window, void* tip, int x, int y);

std::wstring Text(void* window);
// The height in pixels the window's whole text takes, broken into lines at spaces to fit its
// client width, in the window's font.
int WrappedTextHeight(void* window);
void SetText(void* window, std::wstring_view text);
bool IsVisible(void* window);
bool IsEnabled(void* window);
bool IsChecked(void* window);  // a check box's
Rect ClientRect(void* window);
Rect BoundsInParent(void* window);
void SetClientSize(void* window, int width, int height);
// The smallest size the window can be dragged to, frame included.
Rect MinimumSize(void* window);

// What the window shows at a point of its client area, and the system's colours that the grid
// is drawn in.
platform::Rgb PixelAt(void* window, int x, int y);
struct Palette {
  platform::Rgb shadow, window, windowText;
};
Palette SystemPalette();

// What a screen reader is told and reads: the windows whose name changed (EVENT_OBJECT_NAMECHANGE)
// since WatchNameChanges, and what a window's accessible object says of a child (0 for itself):
// its name, its role and how many children the object has; empty and 0 where it offers none.
void WatchNameChanges();
std::vector<void*> TakeNameChanges();  // and stops watching
struct Accessible {
  std::wstring name;
  long role = 0;
  long children = 0;
};
Accessible AccessibleOf(void* window, long child);

// The system clipboard.
void SetClipboardUnicode(std::wstring_view text);
void SetClipboardAnsi(std::string_view bytes);  // CF_TEXT only, in the system's code page
void SetClipboardPicture();
void ClearClipboard();
std::wstring ClipboardUnicode();
int ClipboardFormats();

// Runs show, which opens a modal box of the system; the box is read and closed with OK as soon
// as it is up.
struct Box {
  bool shown = false;
  std::wstring title;
  std::wstring text;
  bool ownerDisabled = false;
  int buttons = 0;
};
Box CloseBoxShownBy(const std::function<void()>& show);
// Runs show, which opens a modal box of the system; as soon as the box is up it is read (its
// first button's text in text) and left as the user leaves it: a click on that button, Escape,
// or its close button. The box is left once; show must close it.
enum class Leave { kClick, kEscape, kClose };
Box LeaveBoxShownBy(Leave how, const std::function<void()>& show);
// Whether the window and the top-level window it is in take the user's input.
bool TakesInput(void* window);

// Runs open, which opens a popup menu; the texts of its items are read and the item at index
// chosen with the keyboard as soon as it is up.
struct Menu {
  bool shown = false;
  std::vector<std::wstring> items;
};
Menu ChooseFromMenuOpenedBy(int index, const std::function<void()>& open);
void RightClickAt(void* window, int x, int y);

// Runs run, which shows a form window and processes messages until it closes; the first form
// window seen shown is read and closed.
struct Shown {
  bool closed = false;
  std::wstring title;
  Rect client;
};
Shown CloseFormShownBy(const std::function<void()>& run);

}  // namespace platform::driver
