// The answers' windows: each answer after a verdict (the general solution, least squares) gets
// a window of its own beside the system, with the line that says what the table is, the table
// and its Copy. A window of its own, rather than a pane or a second sheet, keeps the system in
// view, at its full width, while the answer is read and compared with it, and lets each be
// sized and placed apart; the worksheet's layout stays as designed.
#pragma once

#include <memory>

#include "Unit1/AnswerTable.h"
#include "platform/Controls.h"
#include "platform/FormWindow.h"
#include "platform/StringGrid.h"

class TfrmTavrel;

// The answer's form: its controls and its one handler.
class TfrmOtvet : public TForm {
 public:
  explicit TfrmOtvet(AnswerKind kind);  // the designed layout, captioned with the answer's name

  TPanel* pnPoyasnenie;
  TLabel* lbPoyasnenie;
  TPanel* pnDannie;
  TStringGrid* gdOtvet;
  TPanel* pnUpravlenie;
  TPanel* pnKnopki;
  TButton* bnKopirovat;

  void bnKopirovatClick(TObject* Sender);
};

// The answer's form and, once shown, its window.
struct AnswerWindow {
  explicit AnswerWindow(AnswerKind kind) : form(kind) {}
  TfrmOtvet form;
  std::unique_ptr<platform::FormWindow> window;  // before the form goes
  ~AnswerWindow() { window.reset(); }
};

// The answer's table to verdict written into slot's form (made the first time) and its window
// shown in front. A verdict without that answer (see AnswerApplies) changes nothing; the
// worksheet, its grid and its history are never touched.
void ShowAnswer(const Verdict* verdict, AnswerKind kind, std::unique_ptr<AnswerWindow>& slot);

// The answers the status strip offers for verdict: each button enabled, and shown in the
// strip, when its answer applies; the strip's panel as wide as the buttons it shows.
void OfferAnswers(TfrmTavrel& form, const Verdict* verdict);
