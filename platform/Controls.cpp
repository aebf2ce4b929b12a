/*
 * Lays out a tree of controls and runs their event handlers. Setting a control's bounds aligns its
 * children, which sets their bounds in turn, so one call on the form reaches the whole tree. A
 * click or a changed check box goes through Dispatch, which shows what the handler throws and then
 * invalidates from the topmost control down, so that the views' OnInvalidate callbacks run.
 */
#include "platform/Controls.h"

#include <algorithm>
#include <new>

#include "platform/Application.h"
#include "platform/Cp1251.h"
#include "platform/ShowError.h"

TControl::TControl(TControl* parent) : parent_(parent) {
  if (parent_ != nullptr) parent_->children_.push_back(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  Left = left;
  Top = top;
  Width = width;
  Height = height;
  AlignControls();
}

int FreeWidth(const TControl& control) {
  const TControl* parent = control.Parent();
  if (parent == nullptr) return control.Width;
  // With a parent 300 wide, a border of 8 and a control at 10, right starts at 292 and the result
  // is 282; a sibling beside it at 200 lowers right to 196 and the result to 186.
  int right = parent->Width - parent->BorderWidth;
  const int bottom = control.Top + control.Height;
  for (const TControl* sibling : parent->Children()) {
    if (sibling == &control || sibling->Left < control.Left + control.Width) continue;
    const bool beside = sibling->Top < bottom && control.Top < sibling->Top + sibling->Height;
    if (beside) right = std::min(right, sibling->Left - kSiblingGap);
  }
  return std::max(control.Width, right - control.Left);
}

void TControl::AlignControls() {
  TRect area{BorderWidth, BorderWidth, std::max(0, Width - 2 * BorderWidth),
             std::max(0, Height - 2 * BorderWidth)};
  auto place = [](TControl* child, const TRect& r) {
    child->SetBounds(r.left, r.top, std::max(0, r.width), std::max(0, r.height));
  };
  // Each pass takes its strips off area, so the order decides who gets the corners: in 300 by 200
  // without a border, a top strip of 30 spans all 300, a left one of 50 then gets a height of 170,
  // and the client 250 by 170. Children of the same alignment stack in order of creation.
  for (TAlign pass :
       {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
    for (TControl* child : children_) {
      if (child->Align != pass) continue;
      switch (pass) {
        case TAlign::alTop:
          place(child, {area.left, area.top, area.width, child->Height});
          area.top += child->Height;
          area.height -= child->Height;
          break;
        case TAlign::alBottom:
          place(child,
                {area.left, area.top + area.height - child->Height, area.width, child->Height});
          area.height -= child->Height;
          break;
        case TAlign::alLeft:
          place(child, {area.left, area.top, child->Width, area.height});
          area.left += child->Width;
          area.width -= child->Width;
          break;
        case TAlign::alRight:
          place(child,
                {area.left + area.width - child->Width, area.top, child->Width, area.height});
          area.width -= child->Width;
          break;
        default:
          place(child, area);
          break;
      }
    }
  }
  // Aligned children have laid out their own children through SetBounds; those with alNone keep
  // their bounds, and only their insides still need it.
  for (TControl* child : children_) {
    if (child->Align == TAlign::alNone) child->AlignControls();
  }
}

void TControl::Invalidate() {
  for (TControl* child : children_) child->Invalidate();
}

void TLabel::Invalidate() {
  if (OnInvalidate) OnInvalidate();
  TControl::Invalidate();
}

void TButton::Invalidate() {
  if (OnInvalidate) OnInvalidate();
}

void TButton::Click() {
  if (!Enabled) return;
  TControl* form = this;
  while (form->Parent() != nullptr) form = form->Parent();
  Dispatch(OnClick, this, form);
}

void TCheckBox::Invalidate() {
  if (OnInvalidate) OnInvalidate();
}

void TCheckBox::Choose(bool checked) {
  if (!Enabled) return;
  // Set before the dispatch, so OnClick already reads the new state.
  Checked = checked;
  TControl* form = this;
  while (form->Parent() != nullptr) form = form->Parent();
  Dispatch(OnClick, this, form);
}

TForm::TForm() : TControl(nullptr) {}

TForm::~TForm() = default;

void TForm::SetClientSize(int width, int height) {
  ClientWidth = width;
  ClientHeight = height;
  SetBounds(Left, Top, width, height);
}

void TForm::DoCreate() {
  AlignControls();
  if (OnCreate) OnCreate(this);
}

void TForm::DoDestroy() {
  if (destroyed_) return;
  // Set before the handler runs, so a nested call or one after an exception does not run it again.
  destroyed_ = true;
  if (OnDestroy) OnDestroy(this);
}

void Dispatch(const TNotifyEvent& handler, TObject* sender, TControl* form) {
  try {
    if (handler) handler(sender);
  } catch (const Exception& error) {
    ShowExceptionBox(error, Application->Title);
  } catch (const std::bad_alloc&) {
    ShowExceptionBox(Exception(OutOfMemoryMessage()), Application->Title);
  } catch (...) {
    ShowExceptionBox(Exception(), Application->Title);
  }
  // Reached after a failed handler too, since it may have changed data before it threw.
  if (form != nullptr) form->Invalidate();
}

std::string OutOfMemoryMessage() {
  return cp1251::FromUtf8("Недостаточно памяти").str();
}
