// Entry in the grid as in a spreadsheet, key by key: one table of cases that the memory, Qt and
// Windows windows each run through a driver of their own, checking after every step where the
// focus is, whether an editor is open and what the cells hold.
//
// Keys are named as FormWindow::BindKey names them ("Shift+Tab", "Enter" for the keypad's).
// "Backtab" is Tab as a Qt keyboard sends it with Shift; the other drivers press Tab
// (KeysOnOtherBackends).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace entry_keys {

enum class Editor { kNone, kEntry, kInPlace };

// One thing the user does: keys, a text typed character by character, or a double click on a
// cell.
struct Input {
  const char* keys = nullptr;
  const char* text = nullptr;
  int doubleClickRow = 0, doubleClickCol = 0;
};

inline Input Key(const char* keys) {
  return {keys};
}
inline Input Text(const char* text) {
  return {nullptr, text};
}
inline Input DoubleClick(int row, int col) {
  return {nullptr, nullptr, row, col};
}

// The keys a driver without a Backtab of its own presses for keys.
inline std::string KeysOnOtherBackends(std::string_view keys) {
  std::string pressed(keys);
  if (const std::size_t at = pressed.find("Backtab"); at != std::string::npos) {
    pressed.replace(at, 7, "Tab");
  }
  return pressed;
}

// A row some way down the grid: how far Page Down goes depends on the window's height.
constexpr int kAPageDown = 0;

struct Step {
  Input input;
  int row, col;  // the focused cell afterwards, in grid rows and columns (or kAPageDown)
  Editor editor;
  // Rows 1 to 3 and columns 1 to 3 afterwards: rows split by '/', cells by ' ', '_' for an
  // empty cell; null when the step changes no cell.
  const char* sheet = nullptr;
  const char* focus = "gdSistema";  // the control with the focus (an open editor is the grid's)
};

struct KeyCase {
  const char* name;
  int row, col;                                                    // the focused cell at the start
  std::vector<std::pair<std::pair<int, int>, const char*>> cells;  // (row, col) and text
  std::vector<Step> steps;
};

// Rows 1 to 3 of columns 1 to 3 as Step::sheet spells them; cell(row, col) gives a cell's text.
template <class Cell>
std::string Sheet(const Cell& cell) {
  std::string sheet;
  for (int r = 1; r <= 3; ++r) {
    for (int c = 1; c <= 3; ++c) {
      const std::string text = cell(r, c);
      sheet += text.empty() ? "_" : text;
      if (c < 3) sheet += ' ';
    }
    if (r < 3) sheet += '/';
  }
  return sheet;
}

inline std::vector<KeyCase> KeyCases() {
  using E = Editor;
  return {
      {"typing starts an entry that an arrow commits",
       1,
       1,
       {},
       {{Text("5"), 1, 1, E::kEntry, "_ _ _/_ _ _/_ _ _"},
        {Key("Right"), 1, 2, E::kNone, "5 _ _/_ _ _/_ _ _"},
        {Text("6"), 1, 2, E::kEntry},
        {Key("Down"), 2, 2, E::kNone, "5 6 _/_ _ _/_ _ _"},
        {Text("7"), 2, 2, E::kEntry},
        {Key("Left"), 2, 1, E::kNone, "5 6 _/_ 7 _/_ _ _"},
        {Text("8"), 2, 1, E::kEntry},
        {Key("Up"), 1, 1, E::kNone, "5 6 _/8 7 _/_ _ _"}}},
      {"typing replaces the cell's text",
       1,
       1,
       {{{1, 1}, "12"}},
       {{Text("3"), 1, 1, E::kEntry, "12 _ _/_ _ _/_ _ _"},
        {Key("Return"), 2, 1, E::kNone, "3 _ _/_ _ _/_ _ _"}}},
      {"F2 edits in place, where Left and Right move the caret",
       1,
       1,
       {{{1, 1}, "12"}},
       {{Key("F2"), 1, 1, E::kInPlace},
        {Key("Left"), 1, 1, E::kInPlace},
        {Text("5"), 1, 1, E::kInPlace},
        {Key("Right"), 1, 1, E::kInPlace},
        {Text("0"), 1, 1, E::kInPlace, "12 _ _/_ _ _/_ _ _"},
        {Key("Down"), 2, 1, E::kNone, "1520 _ _/_ _ _/_ _ _"}}},
      {"Enter on a cell edits in place; in the editor it commits and moves down",
       1,
       2,
       {{{1, 2}, "7"}},
       {{Key("Return"), 1, 2, E::kInPlace},
        {Key("Left"), 1, 2, E::kInPlace},
        {Text("-"), 1, 2, E::kInPlace},
        {Key("Enter"), 2, 2, E::kNone, "_ -7 _/_ _ _/_ _ _"}}},  // the keypad's
      {"a double click edits in place",
       3,
       3,
       {{{1, 2}, "8"}},
       {{DoubleClick(1, 2), 1, 2, E::kInPlace},
        {Text("1"), 1, 2, E::kInPlace},
        {Key("Left"), 1, 2, E::kInPlace},
        {Key("Return"), 2, 2, E::kNone, "_ 81 _/_ _ _/_ _ _"}}},
      {"Shift+Enter commits and moves up, also outside an editor",
       3,
       1,
       {},
       {{Text("4"), 3, 1, E::kEntry},
        {Key("Shift+Return"), 2, 1, E::kNone, "_ _ _/_ _ _/4 _ _"},
        {Key("Shift+Return"), 1, 1, E::kNone}}},
      {"Tab commits and moves right; Enter goes to where the typed row began",
       1,
       1,
       {},
       {{Text("2"), 1, 1, E::kEntry},
        {Key("Tab"), 1, 2, E::kNone, "2 _ _/_ _ _/_ _ _"},
        {Text("1"), 1, 2, E::kEntry},
        {Key("Tab"), 1, 3, E::kNone, "2 1 _/_ _ _/_ _ _"},
        {Text("5"), 1, 3, E::kEntry},
        {Key("Return"), 2, 1, E::kNone, "2 1 5/_ _ _/_ _ _"},
        {Text("1"), 2, 1, E::kEntry},
        {Key("Tab"), 2, 2, E::kNone, "2 1 5/1 _ _/_ _ _"},
        {Key("Right"), 2, 3, E::kNone},
        {Key("Return"), 2, 3, E::kInPlace},  // an arrow ended the typed row
        {Key("Return"), 3, 3, E::kNone}}},
      {"Shift+Tab commits and moves left, and stays at the first column",
       2,
       2,
       {},
       {{Text("3"), 2, 2, E::kEntry},
        {Key("Shift+Tab"), 2, 1, E::kNone, "_ _ _/_ 3 _/_ _ _"},
        {Key("Shift+Tab"), 2, 1, E::kNone},
        {Key("Tab"), 2, 2, E::kNone},
        {Key("Shift+Backtab"), 2, 1, E::kNone},
        {Text("9"), 2, 1, E::kEntry},
        {Key("Shift+Backtab"), 2, 1, E::kNone, "_ _ _/9 3 _/_ _ _"}}},
      {"Tab stays in the grid at the last column",
       1,
       513,
       {},
       {{Key("Tab"), 1, 513, E::kNone},
        {Key("Right"), 1, 513, E::kNone},
        {Key("Shift+Tab"), 1, 512, E::kNone}}},
      {"Ctrl+Tab and Ctrl+Shift+Tab commit and leave the grid",
       1,
       1,
       {},
       {{Text("9"), 1, 1, E::kEntry},
        {Key("Ctrl+Tab"), 1, 1, E::kNone, "9 _ _/_ _ _/_ _ _", "ckSortirovat"},
        {Key("Shift+Tab"), 1, 1, E::kNone, nullptr},  // back along the tab order
        {Key("Down"), 2, 1, E::kNone},
        {Text("8"), 2, 1, E::kEntry},
        // «Дроби», offered only with «Точно», is no stop
        {Key("Ctrl+Shift+Backtab"), 2, 1, E::kNone, "9 _ _/8 _ _/_ _ _", "ckTochno"},
        {Key("Tab"), 2, 1, E::kNone}}},  // round the end, to the grid
      {"Escape drops the entry and the edit in place",
       1,
       1,
       {{{1, 1}, "12"}},
       {{Text("3"), 1, 1, E::kEntry},
        {Key("Esc"), 1, 1, E::kNone, "12 _ _/_ _ _/_ _ _"},
        {Key("F2"), 1, 1, E::kInPlace},
        {Text("4"), 1, 1, E::kInPlace},
        {Key("Esc"), 1, 1, E::kNone, "12 _ _/_ _ _/_ _ _"},
        {Key("Esc"), 1, 1, E::kNone}}},
      {"Home goes to the row's first column, Ctrl+Home to cell (1, 1)",
       3,
       3,
       {},
       {{Key("Home"), 3, 1, E::kNone},
        {Key("Right"), 3, 2, E::kNone},
        {Key("Down"), 4, 2, E::kNone},
        {Key("Ctrl+Home"), 1, 1, E::kNone}}},
      {"End goes to the row's last column, Ctrl+End to the last cell",
       2,
       2,
       {},
       {{Key("End"), 2, 513, E::kNone}, {Key("Ctrl+End"), 512, 513, E::kNone}}},
      {"Delete empties the focused cell",
       1,
       1,
       {{{1, 1}, "12"}, {{1, 2}, "3"}},
       {{Key("Del"), 1, 1, E::kNone, "_ 3 _/_ _ _/_ _ _"}}},
      {"Page Down commits an entry and moves",
       1,
       1,
       {},
       {{Text("1"), 1, 1, E::kEntry},
        {Key("PgDown"), kAPageDown, 1, E::kNone, "1 _ _/_ _ _/_ _ _"}}},
  };
}

}  // namespace entry_keys
