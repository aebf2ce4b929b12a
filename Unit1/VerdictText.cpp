/*
 * Turns a Verdict into the status line, the key: value report and the grid's tool tips. The
 * Russian wording is Windows-1251 constants whose gaps are filled by Fill, List and Counted; the
 * report uses English keys and converts its warnings to UTF-8. VerdictLine and VerdictReport both
 * take their warnings from WarningTexts, so the two word them alike. Row and unknown indices stay
 * 0-based until Label or Number adds 1, and no state is kept between calls.
 */
#include "Unit1/VerdictText.h"

#include <cmath>
#include <cstdio>

#include "Vvodchisel/Vvodchisel.h"
#include "platform/Cp1251.h"

namespace {

constexpr auto kUnique = cp1251::FromUtf8("Одно решение");
constexpr auto kNone = cp1251::FromUtf8("Решений нет");
constexpr auto kInfinite = cp1251::FromUtf8("Бесконечно много решений");
constexpr auto kEmpty = cp1251::FromUtf8("Нет системы");
constexpr auto kRank = cp1251::FromUtf8("ранг ");
// The %s here and below is a gap for Fill, not a printf conversion, so it takes text that is
// already formatted.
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
constexpr auto kDigits = cp1251::FromUtf8(" (верны около %s из 14 цифр)");
constexpr auto kAttention = cp1251::FromUtf8("Внимание: ");
constexpr auto kMore = cp1251::FromUtf8(", …");

constexpr auto kEmptyWarning = cp1251::FromUtf8("ячейка (1, 1) пуста — решать нечего");
constexpr auto kOneResidue =
    cp1251::FromUtf8("ведущий элемент в строке %s — остаток округления, а не данные");
constexpr auto kSomeResidues =
    cp1251::FromUtf8("ведущие элементы в строках %s — остатки округления, а не данные");
constexpr auto kLargeResidualWarning =
    cp1251::FromUtf8("невязка велика — значения не удовлетворяют системе");
constexpr auto kIllConditionedWarning =
    cp1251::FromUtf8("обусловленность больше 1e12 — значениям нельзя доверять");

constexpr auto kFreeHint = cp1251::FromUtf8(
    " — свободная неизвестная: её можно выбрать любой; таблица показывает решение при ");
constexpr auto kContradictionHint = cp1251::FromUtf8(
    "Эта строка читается как 0 = b при b не равном 0: уравнения противоречат друг другу");
constexpr auto kResidueHint = cp1251::FromUtf8(
    "Ведущий элемент здесь был остатком ошибок округления (%s), а не данными: значения этой "
    "строки ненадёжны");

// Items shown in a list before it is cut short.
constexpr std::size_t kListedItems = 8;

// Unknown 0 reads as X1, matching the 1-based numbering the user sees.
std::string Label(std::uint32_t unknown) {
  return "X" + IntToText(static_cast<std::int32_t>(unknown) + 1);
}

std::string Number(std::uint32_t zeroBased) {
  return IntToText(static_cast<std::int32_t>(zeroBased) + 1);
}

// Replaces the one "%s" of pattern with text.
std::string Fill(std::string_view pattern, const std::string& text) {
  // The pattern must contain a "%s": without one, find gives npos, at + 2 wraps round to 1, and
  // the pattern would be appended again minus its first character. The inserted text is not
  // searched, so a "%s" inside it stays as it is.
  const std::size_t at = pattern.find("%s");
  return std::string(pattern.substr(0, at)) + text + std::string(pattern.substr(at + 2));
}

// Joins at most kListedItems names with commas. Ten items give eight names and then ", …"; exactly
// eight give no ellipsis.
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
  // An empty list also takes the plural pattern, with nothing in its gap.
  return Fill(items.size() == 1 ? one : some, List(items, name));
}

// Infinities are spelled out here and never reach FormatNumber; a NaN does, which is why
// VerdictLine tests the condition for NaN before calling this.
std::string Short(double value) {
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return FormatNumber(value, 2);
}

// Names the rows in the order of residuePivots, so a row listed there twice would be named twice.
std::string ResidueWarning(const Verdict& verdict) {
  std::vector<std::uint32_t> rows;
  for (const ShownPivot& pivot : verdict.residuePivots) rows.push_back(pivot.row);
  return Counted(kOneResidue.view(), kSomeResidues.view(), rows, Number);
}

std::string WarningText(const Verdict& verdict, VerdictWarning warning) {
  switch (warning) {
    case VerdictWarning::kEmptyExtent:
      return kEmptyWarning.str();
    case VerdictWarning::kResiduePivot:
      return ResidueWarning(verdict);
    case VerdictWarning::kLargeResidual:
      return kLargeResidualWarning.str();
    case VerdictWarning::kIllConditioned:
      return kIllConditionedWarning.str();
  }
  // Reached only by a value outside the cases above; WarningTexts would then hold an empty entry
  // for it.
  return {};
}

// Gives the result without its closing full stop, which VerdictLine adds. With contradictions {2}
// and rank 2 it reads "Решений нет: уравнение 3 противоречит остальным; ранг 2". An empty system
// returns before the rank is used.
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
    // Leaves the switch to share the final return with any unlisted value, so the report always
    // has a result word.
    case SolutionKind::kEmpty:
      break;
  }
  return "empty";
}

// NaN stands for "no number" and becomes a dash, and both infinities become "inf" without a sign.
// 0.00123 gives "1.2e-03". snprintf takes the decimal point from the C locale in force, so the
// report's '.' depends on LC_NUMERIC.
std::string Scientific(double value) {
  if (std::isnan(value)) return "-";
  if (std::isinf(value)) return "inf";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1e", value);
  return buffer;
}

// Unlike List it never cuts the list short, so a script gets every item: {0, 2} with Label gives
// "X1 X3".
template <class Name>
std::string SpacedOrDash(const std::vector<std::uint32_t>& items, Name&& name) {
  if (items.empty()) return "-";
  std::string text;
  for (const std::uint32_t item : items) {
    // Empty text marks the first item, which works because neither Label nor Number returns an
    // empty string.
    if (!text.empty()) text += ' ';
    text += name(item);
  }
  return text;
}

}  // namespace

std::vector<std::string> WarningTexts(const Verdict& verdict) {
  std::vector<std::string> texts;
  for (const VerdictWarning warning : verdict.warnings) {
    texts.push_back(WarningText(verdict, warning));
  }
  return texts;
}

// Builds the line from left to right: result, residual or the note that the values are no
// solution, condition, warnings.
std::string VerdictLine(const Verdict& verdict) {
  std::string line = ResultText(verdict) + ".";
  if (verdict.kind != SolutionKind::kEmpty) {
    if (verdict.kind == SolutionKind::kNone) {
      line += " " + kNotASolution.str();
    } else {
      line += " " + std::string(kResidual.view()) + Short(verdict.residual) + ".";
    }
    // A NaN condition means there is no estimate, so the whole sentence is left out, digits
    // included.
    if (!std::isnan(verdict.condition)) {
      // Full rank in both directions is needed: 3 equations in 3 unknowns with rank 3 count as
      // whole, while 3 equations in 2 unknowns with rank 2 get the leading block's wording.
      const bool whole = verdict.rank == verdict.equations && verdict.rank == verdict.unknowns;
      line += " " + std::string(whole ? kCondition.view() : kBlockCondition.view()) +
              Short(verdict.condition) +
              Fill(kDigits.view(), IntToText(TrustedDigits(verdict.condition))) + ".";
    }
  }
  const std::vector<std::string> warnings = WarningTexts(verdict);
  if (verdict.kind != SolutionKind::kEmpty && !warnings.empty()) {
    line += " " + std::string(kAttention.view());
    for (std::size_t i = 0; i < warnings.size(); ++i) line += (i > 0 ? "; " : "") + warnings[i];
    line += ".";
  } else if (!warnings.empty()) {
    // Replaces the line instead of extending it, because ResultText's version already ends in a
    // full stop. Only the first warning is used for an empty system.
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
  // The kind is tested first, so an empty system shows a dash whatever value its residual field
  // holds.
  report +=
      "residual: " + (verdict.kind == SolutionKind::kEmpty ? "-" : Scientific(verdict.residual)) +
      "\n";
  report += "condition: " + Scientific(verdict.condition) + "\n";
  for (const std::string& warning : WarningTexts(verdict)) {
    // WarningTexts returns Windows-1251, so each warning must be converted before it joins the
    // UTF-8 report.
    report += "warning: " + cp1251::ToUtf8(warning) + "\n";
  }
  return report;
}

// The constant ends just before the equation, so the label is needed twice: unknown 1 starts the
// tip with "X2" and ends it with "X2 = 0".
std::string FreeColumnHint(std::uint32_t unknown) {
  return Label(unknown) + std::string(kFreeHint.view()) + Label(unknown) + " = 0";
}

std::string ContradictionHint() {
  return kContradictionHint.str();
}

// Shows the pivot's value in the tip, rounded by Short to 2 significant digits.
std::string ResiduePivotHint(double pivot) {
  return Fill(kResidueHint.view(), Short(pivot));
}
