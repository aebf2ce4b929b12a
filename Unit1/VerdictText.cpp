/*
 * Turns a solved Verdict into words: the status sentence, the list of warnings, the grid's tool
 * tips and a key: value report. The phrases are Windows-1251 constants, and the helpers fill their
 * "%s" holes, choose singular or plural, and turn 0-based indexes into the 1-based numbers a
 * reader sees. VerdictLine and VerdictReport both take their warnings from WarningTexts, so the
 * two outputs word them alike except for how the stable method is offered. The functions only read
 * the verdict and keep no state between calls. The report alone converts its warnings to UTF-8.
 */
#include "Unit1/VerdictText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Vvodchisel/Vvodchisel.h"
#include "platform/Cp1251.h"

namespace {

// These phrases hold Windows-1251 bytes and can be joined only with text in that encoding or with
// plain ASCII, such as numbers and labels. A "%s" marks where Fill puts its text; it is not a
// printf format.
constexpr auto kUnique = cp1251::FromUtf8("Одно решение");
constexpr auto kNone = cp1251::FromUtf8("Решений нет");
constexpr auto kInfinite = cp1251::FromUtf8("Бесконечно много решений");
constexpr auto kEmpty = cp1251::FromUtf8("Нет системы");
constexpr auto kRank = cp1251::FromUtf8("ранг ");
constexpr auto kOneContradicts = cp1251::FromUtf8("уравнение %s противоречит остальным");
constexpr auto kSomeContradict = cp1251::FromUtf8("уравнения %s противоречат остальным");
constexpr auto kOneFree = cp1251::FromUtf8("%s свободная");
constexpr auto kSomeFree = cp1251::FromUtf8("%s свободные");
constexpr auto kResidual = cp1251::FromUtf8("Невязка ");
constexpr auto kCondition = cp1251::FromUtf8("Обусловленность ");
// The estimate covers only the pivots' rows and columns when the matrix is not square and
// regular: the whole matrix's condition is then not that number.
constexpr auto kBlockCondition = cp1251::FromUtf8("Обусловленность ведущего блока ");
// With no solution the relative residual can be tiny only because the values are huge: the
// line says what they are instead of a number that reads as "they fit".
constexpr auto kNotASolution = cp1251::FromUtf8("Значения в таблице — не решение.");
constexpr auto kDigits =
    cp1251::FromUtf8(" (верны около %s из 14 цифр относительно наибольшего значения)");
// No digit is vouched for: nothing to say it of.
constexpr auto kNoDigits = cp1251::FromUtf8(" (верных цифр нет)");
constexpr auto kAttention = cp1251::FromUtf8("Внимание: ");
constexpr auto kMore = cp1251::FromUtf8(", …");

constexpr auto kEmptyWarning = cp1251::FromUtf8("ячейка (1, 1) пуста — решать нечего");
constexpr auto kOneResidue =
    cp1251::FromUtf8("ведущий элемент в строке %s — остаток округления, а не данные");
constexpr auto kSomeResidues =
    cp1251::FromUtf8("ведущие элементы в строках %s — остатки округления, а не данные");
constexpr auto kManyFromResidue = cp1251::FromUtf8(": таблица показывает одно из решений");
constexpr auto kNoneFromResidue = cp1251::FromUtf8(": у системы нет решений");
constexpr auto kOneSmallPivot = cp1251::FromUtf8(
    "ведущий элемент в строке %s мал для своего столбца — значения могут быть неточны");
constexpr auto kSomeSmallPivots = cp1251::FromUtf8(
    "ведущие элементы в строках %s малы для своих столбцов — значения могут быть неточны");
constexpr auto kLargeResidualWarning =
    cp1251::FromUtf8("невязка велика — значения не удовлетворяют системе");
constexpr auto kIllConditionedWarning =
    cp1251::FromUtf8("обусловленность больше %s — значениям нельзя доверять");
// The one pattern with two holes: the equation goes into the first and the unknown into the
// second, so rewording must keep that order.
constexpr auto kUncertainWarning =
    cp1251::FromUtf8("ранг под сомнением: ведущий элемент в уравнении %s при %s близок к допуску");
constexpr auto kStoppedWarning =
    cp1251::FromUtf8("при решении произошло переполнение — значений в таблице нет");
constexpr auto kOneOutside = cp1251::FromUtf8("ячейка %s вне системы");
constexpr auto kSomeOutside = cp1251::FromUtf8("вне системы ячейки %s");
constexpr auto kEndedBy = cp1251::FromUtf8(": систему ограничивает пустая ячейка ");
constexpr auto kEndedByBoth = cp1251::FromUtf8(": систему ограничивают пустые ячейки ");
constexpr auto kAnd = cp1251::FromUtf8(" и ");
constexpr auto kOutsideHint = cp1251::FromUtf8(
    "Эта ячейка вне системы: Решить её не читает, систему ограничивает пустая ячейка ");
constexpr auto kEndHint =
    cp1251::FromUtf8("Пустая ячейка: здесь кончается система, ячейки за ней не читаются");
// Cells the warning names before it only counts.
constexpr std::size_t kOutsideNamed = 3;
constexpr auto kOfferWindow = cp1251::FromUtf8("; выбор главного элемента: Alt+Г");
constexpr auto kOfferTool = cp1251::FromUtf8("; решите с --stable");
// An exact answer is right for the numbers as typed; what it cannot say is how far it moves
// when they are a little off.
constexpr auto kExactIllConditionedWarning = cp1251::FromUtf8(
    "система плохо обусловлена: изменение данных в последних цифрах может изменить ответ");

constexpr auto kFreeHint = cp1251::FromUtf8(
    " — свободная неизвестная: её можно выбрать любой; таблица показывает решение при ");
constexpr auto kContradictionHint = cp1251::FromUtf8(
    "Эта строка читается как 0 = b при b не равном 0: уравнения противоречат друг другу");
constexpr auto kResidueHint = cp1251::FromUtf8(
    "Ведущий элемент здесь был остатком ошибок округления (%s), а не данными: значения этой "
    "строки ненадёжны");

// Items shown in a list before it is cut short.
constexpr std::size_t kListedItems = 8;

// Unknowns are counted from 0 in the verdict and from 1 in text: 0 gives "X1". The result is plain
// ASCII, so the UTF-8 report can use it without conversion.
std::string Label(std::uint32_t unknown) {
  return "X" + IntToText(static_cast<std::int32_t>(unknown) + 1);
}

std::string Number(std::uint32_t zeroBased) {
  return IntToText(static_cast<std::int32_t>(zeroBased) + 1);
}

// Replaces the one "%s" of pattern with text.
std::string Fill(std::string_view pattern, const std::string& text) {
  // The pattern must contain "%s". Without it find returns npos, npos + 2 wraps round to 1, and
  // the pattern would be repeated from its second character. Only the first hole is filled; a
  // later one stays for another call.
  const std::size_t at = pattern.find("%s");
  return std::string(pattern.substr(0, at)) + text + std::string(pattern.substr(at + 2));
}

// Joins the names of the items with ", " and stops after kListedItems. Ten items give eight names
// followed by ", …", while exactly eight are listed in full with no ellipsis.
template <class Name>
std::string List(const std::vector<std::uint32_t>& items, Name&& name) {
  std::string text;
  for (std::size_t i = 0; i < items.size() && i < kListedItems; ++i) {
    if (i > 0) text += ", ";
    text += name(items[i]);
  }
  if (items.size() > kListedItems) text += kMore.view();
  return text;
}

// One or many: the singular pattern for one item.
template <class Name>
std::string Counted(std::string_view one, std::string_view some,
                    const std::vector<std::uint32_t>& items, Name&& name) {
  return Fill(items.size() == 1 ? one : some, List(items, name));
}

// Infinities are spelled out here, so FormatNumber does not get them. NaN is not caught:
// VerdictLine tests the condition number for it before coming here.
std::string Short(double value) {
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return FormatNumber(value, 2);
}

// Keeps the order of the pivots and their 0-based rows; Number adds the one when the list is
// written.
std::vector<std::uint32_t> RowsOf(const std::vector<ShownPivot>& pivots) {
  std::vector<std::uint32_t> rows;
  for (const ShownPivot& pivot : pivots) rows.push_back(pivot.row);
  return rows;
}

// What the grid then shows: a residue taken for a pivot hides the other solutions or the
// contradiction.
std::string ResidueWarning(const Verdict& verdict) {
  std::string text =
      Counted(kOneResidue.view(), kSomeResidues.view(), RowsOf(verdict.residuePivots), Number);
  // The tail depends on the kind found once the residue is discounted. A unique result gets none,
  // and the text then ends with the statement about the pivots.
  if (verdict.kind == SolutionKind::kInfinite) text += kManyFromResidue.view();
  if (verdict.kind == SolutionKind::kNone) text += kNoneFromResidue.view();
  return text;
}

// Both texts begin with "; ", so they are meant to be appended to a finished warning and not to
// stand alone.
std::string Offer(StableOffer offer) {
  return offer == StableOffer::kWindow ? kOfferWindow.str() : kOfferTool.str();
}

// The threshold as a power of ten, "1e12", the same in every locale.
std::string IllConditionedWarning() {
  // The logarithm of a power of ten may come out a hair low. For 1e12, a result just under 12
  // would be cut to 11 by a plain cast; lround gives 12. A threshold that is not a power of ten
  // would be shown as the nearest one.
  const auto exponent = static_cast<int>(std::lround(std::log10(Verdict::kIllConditioned)));
  return Fill(kIllConditionedWarning.view(), "1e" + IntToText(exponent));
}

std::string UncertainWarning(const Verdict& verdict) {
  // The first pass inserts only digits, so the next "%s" that Fill finds is the pattern's own
  // second hole.
  const std::string text = Fill(kUncertainWarning.view(), Number(verdict.uncertainAt.equation));
  return Fill(text, Label(verdict.uncertainAt.unknown));
}

// Cell coordinates are written as they are, with no one added: unlike pivot rows, a GridCell
// already holds the grid's own numbering, and VerdictView marks the cell with the same values.
std::string CellText(const GridCell& cell) {
  return "(" + IntToText(static_cast<std::int32_t>(cell.row)) + ", " +
         IntToText(static_cast<std::int32_t>(cell.col)) + ")";
}

std::string EndsText(const ExtentOutside& outside) {
  std::string text;
  for (std::size_t i = 0; i < outside.ends.size(); ++i) {
    text += (i > 0 ? kAnd.str() : std::string()) + CellText(outside.ends[i]);
  }
  return text;
}

// Names at most kOutsideNamed cells, then gives the total. With a count of 5 the list reads like
// "(1, 4), (1, 5), (2, 4), … (5)": the last number counts all the cells outside, not just the
// unnamed ones.
std::string OutsideWarning(const ExtentOutside& outside) {
  std::string cells;
  for (std::size_t i = 0; i < std::min(outside.cells.size(), kOutsideNamed); ++i) {
    cells += (i > 0 ? ", " : "") + CellText(outside.cells[i]);
  }
  if (outside.count > kOutsideNamed) {
    cells += kMore.str() + " (" + IntToText(static_cast<std::int32_t>(outside.count)) + ")";
  }
  // Singular or plural follows count, the full total, and not the number of cells named.
  std::string text = Fill(outside.count == 1 ? kOneOutside.view() : kSomeOutside.view(), cells);
  // The cells that end the system are named only when there are some; the warning otherwise stops
  // after the list.
  if (!outside.ends.empty()) {
    text += (outside.ends.size() == 1 ? kEndedBy.str() : kEndedByBoth.str()) + EndsText(outside);
  }
  return text;
}

std::string WarningText(const Verdict& verdict, VerdictWarning warning) {
  // There is no default case, so a compiler that checks enum switches can point out a new warning
  // without a text. A value outside the enum gives an empty string.
  switch (warning) {
    case VerdictWarning::kEmptyExtent:
      return kEmptyWarning.str();
    case VerdictWarning::kResiduePivot:
      return ResidueWarning(verdict);
    case VerdictWarning::kSmallDataPivot:
      return Counted(kOneSmallPivot.view(), kSomeSmallPivots.view(),
                     RowsOf(verdict.smallDataPivots), Number);
    case VerdictWarning::kLargeResidual:
      return kLargeResidualWarning.str();
    case VerdictWarning::kIllConditioned:
      // An exact answer has no rounding error to warn of, so its text speaks of sensitivity to the
      // data; otherwise the text names the threshold that was passed.
      return verdict.exact ? kExactIllConditionedWarning.str() : IllConditionedWarning();
    case VerdictWarning::kUncertainRank:
      return UncertainWarning(verdict);
    case VerdictWarning::kStoppedSolve:
      return kStoppedWarning.str();
    case VerdictWarning::kCellsOutside:
      return OutsideWarning(verdict.outside);
  }
  return {};
}

// The warnings after which the stable method is worth offering, when the positional one made
// the grid: values that may be, or are, wrong.
bool Offers(const Verdict& verdict, VerdictWarning warning) {
  // Ill-conditioning, residue pivots, an uncertain rank and cells outside the system bring no
  // offer, whichever method was used.
  return verdict.method == ShownMethod::kPositional &&
         (warning == VerdictWarning::kSmallDataPivot || warning == VerdictWarning::kLargeResidual ||
          warning == VerdictWarning::kStoppedSolve);
}

// Returns the sentence without its full stop, because VerdictLine either closes it or goes on. The
// rank is part of every result but the empty one.
std::string ResultText(const Verdict& verdict) {
  const std::string rank = std::string(kRank.view()) + IntToText(static_cast<int>(verdict.rank));
  switch (verdict.kind) {
    case SolutionKind::kEmpty:
      return kEmpty.str();
    case SolutionKind::kUnique:
      return kUnique.str() + ", " + rank;
    case SolutionKind::kNone:
      return kNone.str() + ": " +
             Counted(kOneContradicts.view(), kSomeContradict.view(), verdict.contradictions,
                     Number) +
             "; " + rank;
    case SolutionKind::kInfinite:
      return kInfinite.str() + ": " +
             Counted(kOneFree.view(), kSomeFree.view(), verdict.freeUnknowns, Label) + "; " + rank;
  }
  return {};
}

const char* KindKey(SolutionKind kind) {
  switch (kind) {
    case SolutionKind::kUnique:
      return "unique";
    case SolutionKind::kNone:
      return "none";
    case SolutionKind::kInfinite:
      return "infinite";
    // Leaves the switch to share the final return, which also covers a value outside the enum.
    case SolutionKind::kEmpty:
      break;
  }
  return "empty";
}

// NaN stands for "no value" and becomes "-". Both infinities are written "inf", without a sign.
// The longest "%.1e" output, such as "-1.8e+308", is far shorter than the buffer.
std::string Scientific(double value) {
  if (std::isnan(value)) return "-";
  if (std::isinf(value)) return "inf";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1e", value);
  return buffer;
}

// Unlike List, this does not cut the list short, so a script gets every item.
template <class Name>
std::string SpacedOrDash(const std::vector<std::uint32_t>& items, Name&& name) {
  if (items.empty()) return "-";
  std::string text;
  for (const std::uint32_t item : items) {
    // Empty text serves as the test for the first item, which works because Label and Number do
    // not return an empty string.
    if (!text.empty()) text += ' ';
    text += name(item);
  }
  return text;
}

}  // namespace

std::vector<std::string> WarningTexts(const Verdict& verdict, StableOffer offer) {
  std::vector<std::string> texts;
  // One past the last index means that no warning calls for the offer.
  std::size_t offering = verdict.warnings.size();
  for (std::size_t k = 0; k < verdict.warnings.size(); ++k) {
    // One text is pushed for each warning, even an empty one, so index k means the same in both
    // lists.
    texts.push_back(WarningText(verdict, verdict.warnings[k]));
    // A later match replaces an earlier one. With a small pivot, ill-conditioning and a large
    // residual in that order, offering goes from 0 to 2 and only the third text gets the offer.
    if (Offers(verdict, verdict.warnings[k])) offering = k;
  }
  // Once, after the last warning that calls for it.
  if (offering < texts.size()) texts[offering] += Offer(offer);
  return texts;
}

std::string VerdictLine(const Verdict& verdict, StableOffer offer) {
  std::string line = ResultText(verdict) + ".";
  if (verdict.kind != SolutionKind::kEmpty) {
    if (!verdict.valuesShown) {
      // Nothing of the grid to judge.
    } else if (verdict.kind == SolutionKind::kNone) {
      line += " " + kNotASolution.str();
    } else {
      line += " " + std::string(kResidual.view()) + Short(verdict.residual) + ".";
    }
    if (!std::isnan(verdict.condition)) {
      // Full rank both ways means a square, regular matrix. Three equations in three unknowns of
      // rank 3 are whole; four equations in three unknowns of rank 3 are not, and the number is
      // then given for the leading block.
      const bool whole = verdict.rank == verdict.equations && verdict.rank == verdict.unknowns;
      line += " " + std::string(whole ? kCondition.view() : kBlockCondition.view()) +
              Short(verdict.condition);
      // Zero digits and a positive number have different texts; a negative value means there is no
      // statement about digits, and neither is added.
      if (verdict.digits == 0) line += kNoDigits.view();
      if (verdict.digits > 0) line += Fill(kDigits.view(), IntToText(verdict.digits));
      line += ".";
    }
  }
  const std::vector<std::string> warnings = WarningTexts(verdict, offer);
  if (verdict.kind != SolutionKind::kEmpty && !warnings.empty()) {
    line += " " + std::string(kAttention.view());
    for (std::size_t i = 0; i < warnings.size(); ++i) line += (i > 0 ? "; " : "") + warnings[i];
    line += ".";
  } else if (!warnings.empty()) {
    // The line is built anew, because the one so far already ends in a full stop. Only the first
    // warning is used here: "Нет системы: ячейка (1, 1) пуста — решать нечего."
    line = kEmpty.str() + ": " + warnings.front() + ".";
  }
  return line;
}

std::string VerdictReport(const Verdict& verdict) {
  std::string report;
  report += std::string("result: ") + KindKey(verdict.kind) + "\n";
  report += "rank: " + std::to_string(verdict.rank) + "\n";
  report += "unknowns: " + std::to_string(verdict.unknowns) + "\n";
  report += "free: " + SpacedOrDash(verdict.freeUnknowns, Label) + "\n";
  report += "contradictions: " + SpacedOrDash(verdict.contradictions, Number) + "\n";
  // The residual is reported whenever values are shown, even for a system without solutions, where
  // VerdictLine writes a sentence in its place.
  report +=
      "residual: " + (verdict.valuesShown ? Scientific(verdict.residual) : std::string("-")) + "\n";
  report += "condition: " + Scientific(verdict.condition) + "\n";
  report += std::string("condition-of: ") +
            (std::isnan(verdict.condition) ? "-"
             : verdict.conditionOfAll      ? "all"
                                           : "pivot-block") +
            "\n";
  if (verdict.digits >= 0) {
    report += "digits: " + std::to_string(verdict.digits) + "\n";
  }
  // The place of doubt is read only when its warning is in the list; otherwise the line is left
  // out altogether.
  if (std::find(verdict.warnings.begin(), verdict.warnings.end(), VerdictWarning::kUncertainRank) !=
      verdict.warnings.end()) {
    report += "uncertain: equation " + Number(verdict.uncertainAt.equation) + ", " +
              Label(verdict.uncertainAt.unknown) + "\n";
  }
  for (const std::string& warning : WarningTexts(verdict, StableOffer::kTool)) {
    // The warnings come in Windows-1251 and are converted one by one. The rest of the report is
    // ASCII and needs no conversion.
    report += "warning: " + cp1251::ToUtf8(warning) + "\n";
  }
  return report;
}

// Names the unknown twice, once as the subject and once with the value the grid used, here to 14
// digits where the status line keeps 2.
std::string FreeColumnHint(std::uint32_t unknown, double shown) {
  return Label(unknown) + std::string(kFreeHint.view()) + Label(unknown) + " = " +
         FormatNumber(shown, 14);
}

std::string ContradictionHint() {
  return kContradictionHint.str();
}

std::string ResiduePivotHint(double pivot) {
  return Fill(kResidueHint.view(), Short(pivot));
}

std::string OutsideCellHint(const ExtentOutside& outside) {
  return kOutsideHint.str() + EndsText(outside);
}

std::string ExtentEndHint() {
  return kEndHint.str();
}
