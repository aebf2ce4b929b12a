#include "Unit1/AnswerWindow.h"

#include <cassert>

#include "Unit1/Copy.h"
#include "Unit1/Unit1.h"
#include "platform/Backends.h"
#include "platform/Cp1251.h"

namespace {

constexpr auto kGeneralCaption = cp1251::FromUtf8("Общее решение");
constexpr auto kLeastSquaresCaption = cp1251::FromUtf8("Наименьшие квадраты");
constexpr auto kCopy = cp1251::FromUtf8("Копировать");
constexpr auto kCopyLetter = cp1251::FromUtf8("К");
constexpr auto kCopyTip = cp1251::FromUtf8("Копировать таблицу в буфер обмена (Ctrl+C, Alt+К)");

// Beyond any panel's width: a control there is clipped away.
constexpr int kOutOfSight = 4000;

template <class T>
T* Place(TForm& form, TControl* parent, const char* name, TRect bounds, TAlign align,
         int tabOrder) {
  T* control = form.Make<T>(parent);
  control->Name = name;
  control->SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
  control->Align = align;
  control->TabOrder = tabOrder;
  return control;
}

TPanel* PlacePanel(TForm& form, TControl* parent, const char* name, TRect bounds, TAlign align,
                   int tabOrder, int border) {
  auto* panel = Place<TPanel>(form, parent, name, bounds, align, tabOrder);
  panel->BevelOuter = false;
  panel->BorderWidth = border;
  return panel;
}

// The window the first time, with its Copy on Ctrl+C and Alt+К.
void OpenWindow(AnswerWindow& answer) {
  answer.window = platform::CurrentBackends().windows->Create(answer.form);
  TButton& copy = *answer.form.bnKopirovat;
  [[maybe_unused]] const bool bound =
      answer.window->BindKey("Ctrl+C", platform::KeyScope::kAnywhere, [&copy] { copy.Click(); });
  assert(bound);  // every backend knows Ctrl+C
  answer.window->SetMnemonic(copy, kCopyLetter.view());
  answer.window->SetToolTip(copy, kCopyTip.view());
}

}  // namespace

TfrmOtvet::TfrmOtvet(AnswerKind kind) {
  Name = "frmOtvet";
  Caption = kind == AnswerKind::kGeneral ? kGeneralCaption.str() : kLeastSquaresCaption.str();
  // Beside the main window's designed place, where the screen has room for both.
  Left = 777;
  Top = 114;
  ClientWidth = Width = 640;
  ClientHeight = Height = 320;
  MinWidth = 320;
  MinHeight = 200;
  // The bottom strip first, then the line along the top: the order alignment claims space.
  pnUpravlenie = PlacePanel(*this, this, "pnUpravlenie", {0, 283, 640, 37}, TAlign::alBottom, 2, 4);
  pnKnopki = PlacePanel(*this, pnUpravlenie, "pnKnopki", {557, 4, 79, 29}, TAlign::alRight, 0, 0);
  bnKopirovat = Place<TButton>(*this, pnKnopki, "bnKopirovat", {4, 0, 75, 25}, TAlign::alNone, 0);
  bnKopirovat->Caption = kCopy.str();
  pnPoyasnenie = PlacePanel(*this, this, "pnPoyasnenie", {0, 0, 640, 34}, TAlign::alTop, 0, 4);
  lbPoyasnenie =
      Place<TLabel>(*this, pnPoyasnenie, "lbPoyasnenie", {4, 4, 632, 26}, TAlign::alClient, 0);
  lbPoyasnenie->WordWrap = true;
  pnDannie = PlacePanel(*this, this, "pnDannie", {0, 34, 640, 249}, TAlign::alClient, 1, 8);
  gdOtvet = Place<TStringGrid>(*this, pnDannie, "gdOtvet", {8, 8, 624, 233}, TAlign::alClient, 0);
  gdOtvet->SetColCount(2);
  gdOtvet->SetRowCount(2);
  gdOtvet->FixedRows = 1;
  gdOtvet->FixedCols = 1;
  gdOtvet->DefaultRowHeight = 19;
  // Room for a value of 14 significant digits with its sign and exponent.
  gdOtvet->DefaultColWidth = 140;
  gdOtvet->ScrollBars = TScrollStyle::ssBoth;
  // Read, marked and copied; never edited: the answer follows from the system alone.
  gdOtvet->Options = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine |
                     goDrawFocusSelected | goColSizing | goRangeSelect;
  bnKopirovat->OnClick = [this](TObject* sender) { bnKopirovatClick(sender); };
}

void TfrmOtvet::bnKopirovatClick(TObject*) {
  SetClipboardText(CellsText(*gdOtvet, {0, 0, gdOtvet->ColCount() - 1, gdOtvet->RowCount() - 1}));
}

void ShowAnswer(const Verdict* verdict, AnswerKind kind, std::unique_ptr<AnswerWindow>& slot) {
  if (verdict == nullptr || !AnswerApplies(*verdict, kind)) return;
  if (!slot) slot = std::make_unique<AnswerWindow>(kind);
  TfrmOtvet& form = slot->form;
  AnswerSummary summary;
  if (!WriteAnswerTable(*verdict, kind, *form.gdOtvet, summary)) return;
  form.lbPoyasnenie->Caption = summary.line;
  form.gdOtvet->RequestShowAt(1, 1);
  if (!slot->window) OpenWindow(*slot);
  // The answer's window is not the form whose handler runs: it is told here.
  form.Invalidate();
  platform::CurrentBackends().windows->Show(*slot->window);
}

void OfferAnswers(TfrmTavrel& form, const Verdict* verdict) {
  int width = 0;
  for (auto [button, kind] : {std::pair{form.bnObshchee, AnswerKind::kGeneral},
                              std::pair{form.bnKvadraty, AnswerKind::kLeastSquares}}) {
    button->Enabled = verdict != nullptr && AnswerApplies(*verdict, kind);
    // One that does not apply stands beyond the panel's width, out of sight.
    button->Left = button->Enabled ? width + 4 : kOutOfSight;
    if (button->Enabled) width += 4 + button->Width;
  }
  form.pnOtvety->Width = width == 0 ? 0 : width + 4;
  form.bnObshchee->Invalidate();
  form.bnKvadraty->Invalidate();
}
