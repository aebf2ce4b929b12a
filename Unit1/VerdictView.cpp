/*
 * Puts a verdict on the screen: the sentence from VerdictText goes into the label, and the cells
 * it concerns are marked in the grid with a tip each. ShowVerdict wipes the old marks before
 * MarkGrid sets new ones, and StripExponents tidies the numbers of the caption only.
 */
#include "Unit1/VerdictView.h"

#include "Unit1/Verdict.h"
#include "Unit1/VerdictText.h"

namespace {

void MarkGrid(TStringGrid& grid, const Verdict& verdict, std::uint32_t cols) {
  const auto rows = static_cast<int>(verdict.shownRows);
  // The three free lists run in parallel: entry k of each belongs to the same unknown. The column
  // marked and the unknown named are separate values, so neither may be derived from the other.
  for (std::size_t k = 0; k < verdict.freeColumns.size(); ++k) {
    const std::string hint = FreeColumnHint(verdict.freeUnknowns[k], verdict.freeValues[k]);
    const int col = static_cast<int>(verdict.freeColumns[k]) + 1;
    for (int r = 1; r <= rows; ++r) grid.SetCellMark(r, col, CellMarkKind::Free, hint);
  }
  const std::string contradiction = ContradictionHint();
  for (const std::uint32_t row : verdict.contradictionRows) {
    for (std::uint32_t c = 1; c <= cols; ++c) {
      grid.SetCellMark(static_cast<int>(row) + 1, static_cast<int>(c), CellMarkKind::Contradiction,
                       contradiction);
    }
  }
  // The empty cells that end the system are marked only when filled cells lie outside it.
  if (!verdict.outside.cells.empty()) {
    const std::string hint = OutsideCellHint(verdict.outside);
    for (const GridCell& cell : verdict.outside.cells) {
      grid.SetCellMark(static_cast<int>(cell.row), static_cast<int>(cell.col),
                       CellMarkKind::Outside, hint);
    }
    for (const GridCell& cell : verdict.outside.ends) {
      grid.SetCellMark(static_cast<int>(cell.row), static_cast<int>(cell.col),
                       CellMarkKind::Outside, ExtentEndHint());
    }
  }
  for (const ShownPivot& pivot : verdict.residuePivots) {
    grid.SetCellMark(static_cast<int>(pivot.row) + 1, static_cast<int>(pivot.col) + 1,
                     CellMarkKind::Residue, ResiduePivotHint(pivot.value));
  }
}

}  // namespace

void ShowVerdict(TStringGrid& grid, TLabel& line, const Verdict* verdict) {
  grid.ClearCellMarks();
  line.Caption = verdict != nullptr ? StripExponents(VerdictLine(*verdict)) : std::string();
  // The extra column is the right-hand side: 3 unknowns make contradiction marks 4 cells wide.
  if (verdict != nullptr) MarkGrid(grid, *verdict, verdict->unknowns + 1);
}

std::string StripExponents(std::string_view text) {
  const auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
  std::string stripped;
  stripped.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    stripped += text[at];
    if ((text[at] != 'e' && text[at] != 'E') || at == 0 || !digit(text[at - 1])) continue;
    std::size_t next = at + 1;
    if (next < text.size() && (text[next] == '-' || text[next] == '+')) stripped += text[next++];
    std::size_t first = next;
    while (first < text.size() && digit(text[first])) ++first;
    if (first == next) {  // no digits: not an exponent
      // Steps back one because the loop adds one; the scan goes on at next, and a sign already
      // copied is not copied again.
      at = next - 1;
      continue;
    }
    // Stops before the last digit, so "000" keeps one zero. In "8,8e-018" next is 5 and first is
    // 8; kept moves to 6 and "18" is appended.
    std::size_t kept = next;
    while (kept + 1 < first && text[kept] == '0') ++kept;
    stripped.append(text.substr(kept, first - kept));
    at = first - 1;
  }
  return stripped;
}
