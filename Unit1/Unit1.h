// The main form: its controls and six event handlers, nothing else. Each handler calls the
// operation that does the work, then shows the verdict on what the grid now holds.
#pragma once

#include "platform/Controls.h"
#include "platform/StringGrid.h"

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
  // The strip below the designed controls: the stable method's check box and the status line.
  TPanel* pnSostoyanie;
  TPanel* pnMetod;
  TCheckBox* ckGlavnyi;
  TLabel* lbItog;

  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void bnOchistitClick(TObject* Sender);
  void bnVstavitClick(TObject* Sender);
  void bnReshitClick(TObject* Sender);
  void bnKopirovatClick(TObject* Sender);
};

extern TfrmTavrel* frmTavrel;
