// The main form: its controls, its event handlers and the answers' windows it opens, nothing
// else. Each handler calls the operation that does the work, then shows the verdict on what the
// grid now holds.
#pragma once

#include <memory>

#include "platform/Controls.h"
#include "platform/StringGrid.h"

struct AnswerWindow;
struct WorksheetFields;

class TfrmTavrel : public TForm {
 public:
  TfrmTavrel();  // creates the controls in the designed layout (Unit1Layout.cpp)

  TPanel* pnUpravlenie;
  TPanel* pnKnopki;
  TButton* bnOchistit;
  TButton* bnVstavit;
  TButton* bnReshit;
  TButton* bnKopirovat;
  TCheckBox* ckSortirovat;
  TPanel* pnDannie;
  TStringGrid* gdSistema;
  // The strip below the designed controls: the methods' check boxes and the status line. At
  // most one method is ticked; the fractions are offered only with the exact one.
  TPanel* pnSostoyanie;
  TPanel* pnMetod;
  TCheckBox* ckGlavnyi;
  TCheckBox* ckTochno;
  TCheckBox* ckDrobi;
  TLabel* lbItog;
  // At the strip's right end: the answers after a verdict, shown when they apply.
  TPanel* pnOtvety;
  TButton* bnObshchee;
  TButton* bnKvadraty;

  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void bnOchistitClick(TObject* Sender);
  void bnVstavitClick(TObject* Sender);
  void bnReshitClick(TObject* Sender);
  void bnKopirovatClick(TObject* Sender);
  void bnObshcheeClick(TObject* Sender);
  void bnKvadratyClick(TObject* Sender);
  void ckMetodClick(TObject* Sender);  // both methods' boxes

  ~TfrmTavrel() override;
  // The answers' own windows, made when first asked for.
  std::unique_ptr<AnswerWindow> otvetObshchee;
  std::unique_ptr<AnswerWindow> otvetKvadraty;
};

extern TfrmTavrel* frmTavrel;

// The status line, the grid's marks and the answers offered for the verdict in state; without
// one, the paste's note.
void ShowWorksheetVerdict(TfrmTavrel& form, const WorksheetFields& state);
