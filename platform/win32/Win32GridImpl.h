// The Windows grid's state and its parts, shared by the files that implement Win32Grid: the
// window and its messages (Win32Grid.cpp), geometry and scrolling (Win32GridLayout.cpp), drawing
// (Win32GridPaint.cpp), keys, mouse and the focused cell (Win32GridInput.cpp), and the cell
// editor (Win32GridEditor.cpp). Not for use outside them.
#pragma once

// The system's declarations first: the others build on them.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/GridKeys.h"
#include "platform/StringGrid.h"
#include "platform/win32/Win32Grid.h"

namespace platform {

struct Win32Grid::Impl {
  static constexpr wchar_t kClassName[] = L"TavrelGrid";
  static constexpr int kTextMargin = 2;     // designed pixels left of a cell's text
  static constexpr int kDividerReach = 3;   // designed pixels either side of a divider that grab it
  static constexpr int kMinColWidth = 4;    // designed pixels
  static constexpr UINT kRefusalTimer = 1;  // hides the editor's refusal
  static constexpr UINT kRefusalShownFor = 4000;  // ms
  static constexpr UINT kDragScrollTimer = 2;     // scrolls while a drag is past the edge
  static constexpr UINT kDragScrollEvery = 50;    // ms
  static constexpr UINT_PTR kEditorSubclass = 1;

  static std::wstring WindowText(HWND window);
  static int TextWidth(HDC dc, const std::wstring& text);
  // A cell holds one line: what follows a tab or a line break is not the cell's.
  static std::size_t FirstBreak(const std::wstring& text);

  Impl(TStringGrid& store, HWND parent, int id);
  ~Impl();

  // Geometry, in pixels of the screen.
  int Scaled(int designed) const { return static_cast<int>(std::lround(designed * scale)); }
  RECT Client() const {
    RECT r{};
    ::GetClientRect(hwnd, &r);
    return r;
  }
  int ClientWidth() const { return static_cast<int>(Client().right); }
  int ClientHeight() const { return static_cast<int>(Client().bottom); }
  int FixedWidth() const { return widths.empty() ? 0 : widths[0]; }
  int VisibleRows() const;
  int VisibleColsFrom(int first) const;
  int MaxTopRow() const;
  int MaxLeftCol() const;
  RECT CellRect(int col, int row) const;
  bool HitTest(int x, int y, int& col, int& row) const;
  int DividerAt(int x, int y) const;  // the data column whose right divider is at x; -1 if none
  bool IsElided(HDC dc, int col, int row) const;
  int TextRoom(int col) const;  // the width a cell's text may take
  // What a cell shows: its text, shortened to fit (a number as NumberElision.h says, any other
  // text in the middle); a data cell's number sits at the right.
  struct ShownText {
    std::wstring text;
    bool number = false;
  };
  ShownText Shown(HDC dc, int col, int row) const;
  std::string ToolTipAt(int x, int y) const;

  void Paint(HDC dc);
  void PaintCell(HDC dc, int col, int row);
  // The lines between data cells: the system's shadow colour, darker where the cells'
  // background needs it (Colours.h).
  static COLORREF LineColour();
  // The marks' tints on the system's window colours, by CellMarkKind (Colours.h).
  static std::array<COLORREF, kMarkKinds> Tints();
  void UpdateScrollBars();
  void Clamp();
  void EnsureVisible(int col, int row);
  // The focused cell; with extend the selection keeps its other corner, else it is this cell.
  void MoveTo(int col, int row, bool extend = false);
  void LeaveGrid(bool backward);
  bool IsSelected(int col, int row) const;
  void StoreSelection();
  void Scroll(int bar, int code);
  void Refresh();
  void Reshape();
  void ShowRequestedCell();
  void MarkRequestedCells();

  // The grid's keys (GridKeys.h) outside the editor and in it; true when the editor's was taken.
  void OnKeyDown(WPARAM key);
  bool EditorKey(WPARAM key);
  void Apply(const GridAction& action);
  static KeyChord KeyOf(WPARAM key);
  bool PasteIntoEditor();
  void OnChar(wchar_t ch);
  void OnButtonDown(int x, int y, bool shift);
  void OnDoubleClick(int x, int y);
  void OnMouseMove(int x, int y);
  // A selecting drag at (x, y) past the edge of the cells in sight: extends the selection one
  // cell beyond it, scrolling it into sight; false, with nothing done, inside the cells.
  bool DragPastEdge(int x, int y);
  void DragScrollTick();
  // The menu of GridMenu.h at a point of the screen; (-1, -1) from the keyboard, at the cell.
  void OnContextMenu(int x, int y);
  void FitColumn(int col);
  void SetCellText(int col, int row, std::string text);

  // An entry (replacement given: what is typed replaces the text, arrows commit) or an edit in
  // place (the cell's text with the caret at its end).
  void OpenEditor(const std::wstring* replacement);
  void Commit(bool refocus);
  void Cancel();
  void CheckEditorChange(const std::wstring& before, DWORD selection);
  void ShowRefusal(const std::wstring& character);
  void HideRefusal();

  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK EditorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR self);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  // WM_GETOBJECT: the grid as an accessible table of cells (Win32GridAccessible.cpp).
  LRESULT AccessibleObject(WPARAM wParam, LPARAM lParam);

  TStringGrid& grid;
  HWND hwnd = nullptr;
  HWND editor = nullptr;
  HWND tip = nullptr;      // the cells' tool tip
  HWND refusal = nullptr;  // the editor's balloon
  HFONT font = nullptr;
  COLORREF lineColour = 0;  // while painting
  std::array<COLORREF, kMarkKinds> tints{};
  double scale = 1.0;
  int col = 1;
  int row = 1;
  int leftCol = 1;
  int topRow = 1;
  int rowHeight = 0;
  std::vector<int> widths;  // of every column, the fixed one first
  bool editing = false;
  bool entry = false;  // the open editor was started by typing
  int anchorCol = 1;   // the selection's corner opposite the focused cell
  int anchorRow = 1;
  int tabStart = -1;  // the column where the current run of Tab moves began
  bool tabbing = false;
  bool selecting = false;                  // the left button is held on a cell
  std::function<bool(CommandRole)> roles;  // the window's
  std::function<bool(CommandRole)> hasRole;
  int dragCol = -1;
  int dragStartX = 0;
  int dragStartWidth = 0;
  int tipCol = -1;
  int tipRow = -1;
  std::wstring tipText;
  std::wstring refusalText;
};

}  // namespace platform
