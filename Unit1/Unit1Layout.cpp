// The designed window: positions and sizes in pixels at 96 dots per inch.
#include "Unit1/AnswerWindow.h"
#include "Unit1/Unit1.h"
#include "Unit1/WorksheetState.h"
#include "platform/Cp1251.h"

namespace {

constexpr auto kCaption = cp1251::FromUtf8("Tavrel");
constexpr auto kSort = cp1251::FromUtf8("Сортировать переменные");
constexpr auto kClear = cp1251::FromUtf8("Очистить");
constexpr auto kPaste = cp1251::FromUtf8("Вставить");
constexpr auto kSolve = cp1251::FromUtf8("Решить");
constexpr auto kCopy = cp1251::FromUtf8("Копировать");
constexpr auto kPivoting = cp1251::FromUtf8("Выбор главного элемента");
constexpr auto kExact = cp1251::FromUtf8("Точно");
constexpr auto kFractions = cp1251::FromUtf8("Дроби");
constexpr auto kGeneral = cp1251::FromUtf8("Общее решение");
constexpr auto kLeastSquares = cp1251::FromUtf8("Наименьшие квадраты");

// Below the designed panel: the row of the pivoting check box, under the sort check box, with
// the answers' buttons at its right, and the status strip, two lines of text high at least inside
// margins as wide as the grid's, so that the line lies under the whole grid. The window and its
// minimum grow by both, and by more where a status line needs more lines (the backend fits a
// word-wrapped strip to its text).
constexpr int kMethodRowHeight = 29;
constexpr int kStripMargin = 8;
constexpr int kLineHeight = 34;
constexpr int kStripHeight = kLineHeight + 2 * kStripMargin;
constexpr int kAdded = kMethodRowHeight + kStripHeight;

template <class T>
T* Place(TForm& form, TControl* parent, const char* name, int left, int top, int width, int height,
         TAlign align, int tabOrder) {
  T* control = form.Make<T>(parent);
  control->Name = name;
  control->Left = left;
  control->Top = top;
  control->Width = width;
  control->Height = height;
  control->Align = align;
  control->TabOrder = tabOrder;
  return control;
}

TButton* PlaceButton(TForm& form, TControl* parent, const char* name, int left, int tabOrder,
                     std::string caption) {
  TButton* button = Place<TButton>(form, parent, name, left, 0, 75, 25, TAlign::alNone, tabOrder);
  button->Caption = std::move(caption);
  return button;
}

}  // namespace

TfrmTavrel::TfrmTavrel() {
  Name = "frmTavrel";
  Caption = kCaption.str();
  Left = 192;
  Top = 114;
  ClientWidth = Width = 561;
  ClientHeight = Height = 238 + kAdded;
  MinWidth = 569;
  MinHeight = 232 + kAdded;
  OnCreate = [this](TObject* sender) { FormCreate(sender); };
  OnDestroy = [this](TObject* sender) { FormDestroy(sender); };

  // Children are listed in the order the alignment claims space: the bottom strips first, the
  // added ones lowest. Tab follows the screen: the grid, the row of the sort check box and the
  // buttons, the row of the pivoting check box and the answers' buttons, then the status strip.
  pnSostoyanie = Place<TPanel>(*this, this, "pnSostoyanie", 0, 238 + kMethodRowHeight, 561,
                               kStripHeight, TAlign::alBottom, 3);
  pnSostoyanie->BevelOuter = false;
  pnSostoyanie->BorderWidth = kStripMargin;
  lbItog = Place<TLabel>(*this, pnSostoyanie, "lbItog", kStripMargin, kStripMargin,
                         561 - 2 * kStripMargin, kLineHeight, TAlign::alClient, 0);
  lbItog->WordWrap = true;
  pnMetod =
      Place<TPanel>(*this, this, "pnMetod", 0, 238, 561, kMethodRowHeight, TAlign::alBottom, 2);
  pnMetod->BevelOuter = false;
  // Under the sort check box, at its left.
  ckGlavnyi = Place<TCheckBox>(*this, pnMetod, "ckGlavnyi", 16, 6, 184, 17, TAlign::alNone, 0);
  ckGlavnyi->Caption = kPivoting.str();
  ckTochno = Place<TCheckBox>(*this, pnMetod, "ckTochno", 204, 6, 68, 17, TAlign::alNone, 1);
  ckTochno->Caption = kExact.str();
  ckDrobi = Place<TCheckBox>(*this, pnMetod, "ckDrobi", 272, 6, 72, 17, TAlign::alNone, 2);
  ckDrobi->Caption = kFractions.str();
  ckDrobi->Enabled = false;  // until «Точно» is ticked
  // No answer applies before a Solve: the panel of their buttons starts with no width.
  pnOtvety =
      Place<TPanel>(*this, pnMetod, "pnOtvety", 561, 0, 0, kMethodRowHeight, TAlign::alRight, 3);
  pnOtvety->BevelOuter = false;
  bnObshchee = PlaceButton(*this, pnOtvety, "bnObshchee", 4, 0, kGeneral.str());
  bnObshchee->Top = 2;
  bnObshchee->Width = 110;
  bnObshchee->Enabled = false;
  bnKvadraty = PlaceButton(*this, pnOtvety, "bnKvadraty", 118, 1, kLeastSquares.str());
  bnKvadraty->Top = 2;
  bnKvadraty->Width = 145;
  bnKvadraty->Enabled = false;
  pnUpravlenie = Place<TPanel>(*this, this, "pnUpravlenie", 0, 201, 561, 37, TAlign::alBottom, 1);
  pnUpravlenie->BevelOuter = false;
  pnUpravlenie->BorderWidth = 4;
  pnKnopki = Place<TPanel>(*this, pnUpravlenie, "pnKnopki", 228, 4, 329, 29, TAlign::alRight, 1);
  pnKnopki->BevelOuter = false;
  bnOchistit = PlaceButton(*this, pnKnopki, "bnOchistit", 0, 0, kClear.str());
  bnVstavit = PlaceButton(*this, pnKnopki, "bnVstavit", 80, 1, kPaste.str());
  bnReshit = PlaceButton(*this, pnKnopki, "bnReshit", 160, 2, kSolve.str());
  bnKopirovat = PlaceButton(*this, pnKnopki, "bnKopirovat", 240, 3, kCopy.str());
  ckSortirovat =
      Place<TCheckBox>(*this, pnUpravlenie, "ckSortirovat", 16, 8, 169, 17, TAlign::alNone, 0);
  ckSortirovat->Caption = kSort.str();
  pnDannie = Place<TPanel>(*this, this, "pnDannie", 0, 0, 561, 201, TAlign::alClient, 0);
  pnDannie->BevelOuter = false;
  pnDannie->BorderWidth = 8;
  gdSistema = Place<TStringGrid>(*this, pnDannie, "gdSistema", 8, 8, 545, 185, TAlign::alClient, 0);
  gdSistema->SetColCount(1 + static_cast<int>(kColCapacity));
  gdSistema->SetRowCount(1 + static_cast<int>(kRowCapacity));
  gdSistema->FixedCols = 1;
  gdSistema->FixedRows = 1;
  gdSistema->DefaultRowHeight = 19;
  gdSistema->DefaultColWidth = 64;
  gdSistema->ScrollBars = TScrollStyle::ssBoth;
  // Entry as in a spreadsheet: Tab moves between cells, Shift and the mouse mark a rectangle.
  // Columns can be widened: a value longer than the designed width is then seen whole.
  gdSistema->Options = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine |
                       goDrawFocusSelected | goEditing | goColSizing | goTabs | goRangeSelect;

  bnOchistit->OnClick = [this](TObject* sender) { bnOchistitClick(sender); };
  bnVstavit->OnClick = [this](TObject* sender) { bnVstavitClick(sender); };
  bnReshit->OnClick = [this](TObject* sender) { bnReshitClick(sender); };
  bnKopirovat->OnClick = [this](TObject* sender) { bnKopirovatClick(sender); };
  bnObshchee->OnClick = [this](TObject* sender) { bnObshcheeClick(sender); };
  bnKvadraty->OnClick = [this](TObject* sender) { bnKvadratyClick(sender); };
  ckGlavnyi->OnClick = [this](TObject* sender) { ckMetodClick(sender); };
  ckTochno->OnClick = [this](TObject* sender) { ckMetodClick(sender); };
}
