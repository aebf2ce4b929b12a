/*
 * Turns a verdict on a linear system into a grid of numbers and a summary of texts, either as a
 * general solution or as a least-squares fit. WriteAnswerTable resets the summary, then either
 * takes its line from the verdict and returns false with the table untouched, or hands over to the
 * writer for the asked kind. Both writers solve first, then size the table, then fill it, with
 * headers in row 0 and the unknowns' labels in column 0, so value i stands in row i + 1. The
 * grid's texts are in cp1251, while text added to the report is converted to UTF-8.
 * AnswerValueCells later finds the answer's cells from the labels left in the table.
 */
#include "Unit1/AnswerTable.h"

#include <algorithm>
#include <cstdio>

#include "Preobrazovaniechisel/NumberChars.h"
#include "Unit1/GeneralSolution.h"
#include "Unit1/LeastSquares.h"
#include "Unit1/VerdictText.h"
#include "Vvodchisel/Vvodchisel.h"
#include "platform/Cp1251.h"

namespace {

constexpr std::int32_t kDigits = 14;
constexpr auto kEquation = cp1251::FromUtf8("Уравнение");
constexpr auto kResidual = cp1251::FromUtf8("Невязка");
constexpr auto kGeneralLine = cp1251::FromUtf8("Общее решение: x = x0 + ");
constexpr auto kAnyNumbers = cp1251::FromUtf8(" — любые числа.");
constexpr auto kUniqueLine = cp1251::FromUtf8("Одно решение: x = x0.");
constexpr auto kBestFit = cp1251::FromUtf8(
    "Наименьшие квадраты: x — наилучшее приближение (наименьшая сумма квадратов невязок, из "
    "таких x — наименьшей длины), а не решение: системе не удовлетворяет ни один x.");
constexpr auto kConsistentFit = cp1251::FromUtf8(
    "Наименьшие квадраты: система совместна, и x — её решение (из решений — наименьшей "
    "длины).");
constexpr auto kRelativeResidual = cp1251::FromUtf8(" Относительная невязка |Ax - b| / |b| = ");
constexpr auto kRank = cp1251::FromUtf8(", ранг ");
constexpr auto kAttention = cp1251::FromUtf8("Внимание: ");
// %s and %r are marks for Fill, not printf formats: %s takes the rank the decomposition finds
// itself, and %r, which stands twice, the rank x was computed for.
constexpr auto kUncertain = cp1251::FromUtf8(
    "ранг не определён надёжно: разложение находит %s, оценка решения — %r; x вычислен для "
    "ранга %r");

// Unknowns are counted from 0 in the code and from 1 on the screen: 0 gives X1.
std::string Label(std::uint32_t unknown) {
  return "X" + IntToText(static_cast<std::int32_t>(unknown) + 1);
}

std::string Number(double value) {
  return FormatNumber(value, kDigits);
}

// A number for the report: its 14 digits with '.' whatever the locale's decimal character.
std::string ReportNumber(double value) {
  std::string text = Number(value);
  std::replace(text.begin(), text.end(), GetNumberChars()->decimalSeparator, '.');
  return text;
}

// The rows go first, so the width changes with none in place and the rows are then added anew. The
// writers do not fill every cell, and AnswerValueCells relies on unlabelled rows being empty in
// column 0.
void Resize(TStringGrid& table, std::uint32_t rows, std::uint32_t cols) {
  table.SetRowCount(0);
  table.SetColCount(static_cast<int>(cols));
  table.SetRowCount(static_cast<int>(rows));
}

void WriteLabels(TStringGrid& table, std::uint32_t unknowns) {
  table.At(0, 0) = "X";
  for (std::uint32_t j = 0; j < unknowns; ++j) table.At(static_cast<int>(j) + 1, 0) = Label(j);
}

// The table must already have at least count + 1 rows, as row 0 is the header.
void WriteColumn(TStringGrid& table, int col, const double* values, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i)
    table.At(static_cast<int>(i) + 1, col) = Number(values[i]);
}

// "t1·v1 + t2·v2: X2 = t1, X4 = t2 — любые числа."
std::string GeneralLine(const std::vector<std::uint32_t>& freeUnknowns) {
  if (freeUnknowns.empty()) return kUniqueLine.str();
  std::string sum;
  std::string choices;
  for (std::size_t j = 0; j < freeUnknowns.size(); ++j) {
    const std::string t = "t" + IntToText(static_cast<std::int32_t>(j) + 1);
    // \xB7 is the middle dot in cp1251; v is not a hexadecimal digit, so the escape ends before
    // it.
    sum += (j > 0 ? " + " : "") + t + "\xB7v" + IntToText(static_cast<std::int32_t>(j) + 1);
    choices += (j > 0 ? ", " : "") + Label(freeUnknowns[j]) + " = " + t;
  }
  return kGeneralLine.str() + sum + ": " + choices + std::string(kAnyNumbers.view());
}

// Needs a verdict with a system, which WriteAnswerTable checks beforehand. Column 1 holds x0 and
// column j + 2 the direction of parameter j: 4 unknowns with 2 of them free give 5 rows and 4
// columns.
bool WriteGeneral(const Verdict& verdict, TStringGrid& table, AnswerSummary& summary) {
  const GeneralSolution answer = SolveGeneral(*verdict.system, verdict.freeUnknowns);
  const auto directions = static_cast<std::uint32_t>(answer.freeUnknowns.size());
  Resize(table, answer.unknowns + 1, directions + 2);
  WriteLabels(table, answer.unknowns);
  table.At(0, 1) = "x0";
  WriteColumn(table, 1, answer.particular.data(), answer.unknowns);
  for (std::uint32_t j = 0; j < directions; ++j) {
    const int col = static_cast<int>(j) + 2;
    // The header ties the parameter to the unknown it stands for, such as t1 (X2), in the same
    // order as in the summary's line.
    table.At(0, col) = "t" + IntToText(static_cast<std::int32_t>(j) + 1) + " (" +
                       Label(answer.freeUnknowns[j]) + ")";
    WriteColumn(table, col, answer.Direction(j), answer.unknowns);
  }
  summary.line = GeneralLine(answer.freeUnknowns);
  return true;
}

// Replaces every occurrence of mark, which must be two characters long, since that many are cut
// out. The search restarts from the beginning each time, so text must not contain mark, or the
// loop would not end.
std::string Fill(std::string pattern, const char* mark, const std::string& text) {
  for (std::size_t at = pattern.find(mark); at != std::string::npos; at = pattern.find(mark)) {
    pattern.replace(at, 2, text);
  }
  return pattern;
}

std::string UncertainText(const LeastSquaresSolution& answer) {
  return Fill(Fill(kUncertain.str(), "%s", IntToText(static_cast<std::int32_t>(answer.ownRank))),
              "%r", IntToText(static_cast<std::int32_t>(answer.rank)));
}

std::string LeastSquaresLine(const Verdict& verdict, const LeastSquaresSolution& answer) {
  std::string line = verdict.kind == SolutionKind::kNone ? kBestFit.str() : kConsistentFit.str();
  line += std::string(kRelativeResidual.view()) + FormatNumber(answer.relativeResidual, 2) +
          std::string(kRank.view()) + IntToText(static_cast<std::int32_t>(answer.rank)) + ".";
  if (answer.RankUncertain()) line += " " + kAttention.str() + UncertainText(answer) + ".";
  return line;
}

// The verdict's report with the residual of the least-squares x in place of the grid's, each
// equation's after it, and a warning when the rank is in doubt.
std::string LeastSquaresReport(const Verdict& verdict, const LeastSquaresSolution& answer) {
  std::string report = VerdictReport(verdict);
  const std::size_t at = report.find("residual: ");
  // With no line break after the residual, end is npos and the replacement runs to the end of the
  // report. With no residual at all, end goes unused.
  const std::size_t end = report.find('\n', at);
  char relative[32];
  std::snprintf(relative, sizeof relative, "%.1e", answer.relativeResidual);
  // The old line's own break stays after the inserted text, so none is added here. Residuals 0.5
  // and -0.5 give a second line "residuals: 0.5 -0.5".
  std::string lines = std::string("residual: ") + relative + "\nresiduals:";
  for (const double r : answer.residuals) lines += " " + ReportNumber(r);
  if (at != std::string::npos) report.replace(at, end - at, lines);
  if (answer.RankUncertain()) report += "warning: " + cp1251::ToUtf8(UncertainText(answer)) + "\n";
  return report;
}

bool WriteLeastSquares(const Verdict& verdict, TStringGrid& table, AnswerSummary& summary) {
  const LeastSquaresSolution answer = SolveLeastSquares(*verdict.system, verdict.rank);
  const auto unknowns = static_cast<std::uint32_t>(answer.x.size());
  const auto equations = static_cast<std::uint32_t>(answer.residuals.size());
  // The unknowns and the equations share the rows, so the longer list sets the height: 2 unknowns
  // and 3 equations make 4 rows, the last without a label or an x.
  Resize(table, std::max(unknowns, equations) + 1, 4);
  WriteLabels(table, unknowns);
  table.At(0, 1) = "x";
  WriteColumn(table, 1, answer.x.data(), unknowns);
  table.At(0, 2) = kEquation.str();
  table.At(0, 3) = kResidual.str();
  for (std::uint32_t i = 0; i < equations; ++i) {
    table.At(static_cast<int>(i) + 1, 2) = IntToText(static_cast<std::int32_t>(i) + 1);
  }
  WriteColumn(table, 3, answer.residuals.data(), equations);
  summary.line = LeastSquaresLine(verdict, answer);
  summary.report = LeastSquaresReport(verdict, answer);
  if (answer.RankUncertain()) summary.warning = UncertainText(answer);
  return true;
}

}  // namespace

// A least-squares answer is offered for a contradictory system or one with more equations than
// unknowns, even if consistent. WriteAnswerTable is less strict: a general answer to a system with
// one solution is still written, as x0 alone.
bool AnswerApplies(const Verdict& verdict, AnswerKind kind) {
  if (!verdict.system || verdict.unknowns == 0) return false;
  if (kind == AnswerKind::kGeneral) return verdict.kind == SolutionKind::kInfinite;
  return verdict.kind == SolutionKind::kNone || verdict.equations > verdict.unknowns;
}

bool WriteAnswerTable(const Verdict& verdict, AnswerKind kind, TStringGrid& table,
                      AnswerSummary& summary) {
  summary = AnswerSummary{};
  const bool none = kind == AnswerKind::kGeneral && verdict.kind == SolutionKind::kNone;
  if (!verdict.system || verdict.unknowns == 0 || none) {
    // The verdict's result alone, up to its first full stop: what follows is on the grid.
    const std::string line = VerdictLine(verdict);
    summary.line = line.substr(0, std::min(line.size(), line.find(". ") + 1));
    return false;
  }
  if (kind == AnswerKind::kGeneral) {
    if (!WriteGeneral(verdict, table, summary)) return false;
    // Only the general answer takes the verdict's report as it stands; WriteLeastSquares puts its
    // own residuals into it.
    summary.report = VerdictReport(verdict);
    return true;
  }
  return WriteLeastSquares(verdict, table, summary);
}

TGridRect AnswerValueCells(const TStringGrid& table, AnswerKind kind) {
  if (kind == AnswerKind::kGeneral) return {0, 0, table.ColCount() - 1, table.RowCount() - 1};
  // Equations may outnumber unknowns, so the last row is sought upwards by its label; row 0 stops
  // the search. With 2 unknowns and 3 equations it goes from 3 to 2, and the rectangle keeps the
  // labels and x but not the equation numbers and residuals.
  int last = table.RowCount() - 1;
  while (last > 0 && table.Text(last, 0).empty()) --last;
  return {0, 0, std::min(1, table.ColCount() - 1), last};
}
