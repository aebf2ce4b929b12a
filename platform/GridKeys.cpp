#include "platform/GridKeys.h"

#include <algorithm>

#include "platform/StringGrid.h"

namespace platform {

namespace {

GridAction Move(GridMove move, bool extend = false) {
  return {GridActionKind::kMove, move, extend};
}

bool Is(const KeyChord& chord, std::string_view name) {
  return SameKeyName(chord.key, name);
}

bool IsReturn(const KeyChord& chord) {
  return Is(chord, "Return") || Is(chord, "Enter");
}

// Up, Down and the Page keys: moves in an editor of either kind.
bool MovesAcrossRows(const KeyChord& chord) {
  return Is(chord, "Up") || Is(chord, "Down") || Is(chord, "PgUp") || Is(chord, "PgDown");
}

GridAction EditorAction(const KeyChord& chord, CellEditor editor) {
  const bool plain = !chord.ctrl && !chord.shift;
  if (Is(chord, "Esc") && plain) return {GridActionKind::kCancel};
  if (!plain) return {};
  // Left and Right move the caret in place; in an entry they commit and move, as the others.
  const bool sideways = Is(chord, "Left") || Is(chord, "Right");
  if (!MovesAcrossRows(chord) && !(sideways && editor == CellEditor::kEntry)) return {};
  return GridActionFor(chord, CellEditor::kClosed, {});
}

GridAction CellAction(const KeyChord& chord, const GridKeyOptions& options) {
  const bool plain = !chord.ctrl && !chord.shift;
  if ((Is(chord, "F2") || IsReturn(chord)) && plain && options.editing) {
    return {GridActionKind::kEdit};
  }
  if ((Is(chord, "Del") || Is(chord, "Delete")) && plain && options.editing) {
    return {GridActionKind::kClear};
  }
  const bool extend = chord.shift && !chord.ctrl && options.rangeSelect;
  const struct {
    std::string_view key;
    GridMove plain, ctrl;
  } moves[] = {
      {"Left", GridMove::kLeft, GridMove::kLeft},
      {"Right", GridMove::kRight, GridMove::kRight},
      {"Up", GridMove::kUp, GridMove::kUp},
      {"Down", GridMove::kDown, GridMove::kDown},
      {"PgUp", GridMove::kPageUp, GridMove::kPageUp},
      {"PgDown", GridMove::kPageDown, GridMove::kPageDown},
      {"Home", GridMove::kRowStart, GridMove::kFirstCell},
      {"End", GridMove::kRowEnd, GridMove::kLastCell},
  };
  for (const auto& move : moves) {
    if (Is(chord, move.key)) return Move(chord.ctrl ? move.ctrl : move.plain, extend);
  }
  return {};
}

}  // namespace

GridKeyOptions KeyOptionsOf(const TStringGrid& grid) {
  return {(grid.Options & goEditing) != 0, (grid.Options & goTabs) != 0,
          (grid.Options & goRangeSelect) != 0};
}

GridAction GridActionFor(const KeyChord& chord, CellEditor editor, const GridKeyOptions& options) {
  if (chord.alt) return {};
  const bool open = editor != CellEditor::kClosed;
  if (IsReturn(chord) && !chord.ctrl) {
    if (!open && !chord.shift && options.editing) return {GridActionKind::kEdit};
    return Move(chord.shift ? GridMove::kUp : GridMove::kNextLine);
  }
  if (Is(chord, "Tab") && options.tabs) {
    if (chord.ctrl) return {GridActionKind::kLeave, GridMove::kDown, false, chord.shift};
    return Move(chord.shift ? GridMove::kTabLeft : GridMove::kTabRight);
  }
  return open ? EditorAction(chord, editor) : CellAction(chord, options);
}

GridStep StepOf(GridMove move, GridCell from, GridCell last, int page, int tabStart) {
  GridCell to = from;
  int run = -1;
  switch (move) {
    case GridMove::kLeft:
      --to.col;
      break;
    case GridMove::kRight:
      ++to.col;
      break;
    case GridMove::kUp:
      --to.row;
      break;
    case GridMove::kDown:
      ++to.row;
      break;
    case GridMove::kPageUp:
      to.row -= page;
      break;
    case GridMove::kPageDown:
      to.row += page;
      break;
    case GridMove::kRowStart:
      to.col = 1;
      break;
    case GridMove::kRowEnd:
      to.col = last.col;
      break;
    case GridMove::kFirstCell:
      to = {1, 1};
      break;
    case GridMove::kLastCell:
      to = last;
      break;
    case GridMove::kNextLine:
      to = {from.row + 1, tabStart >= 0 ? tabStart : from.col};
      break;
    case GridMove::kTabLeft:
    case GridMove::kTabRight:
      run = tabStart >= 0 ? tabStart : from.col;
      to.col += move == GridMove::kTabLeft ? -1 : 1;
      break;
  }
  to.row = std::clamp(to.row, 1, std::max(1, last.row));
  to.col = std::clamp(to.col, 1, std::max(1, last.col));
  return {to, run};
}

}  // namespace platform
