/*
 * Owns the program's forms from creation to shut-down and passes start-up and the event loop to
 * the installed backends.
 */
#include "platform/Application.h"

#include "platform/Backends.h"
#include "platform/Controls.h"
#include "platform/ShowError.h"

namespace {
TApplication theApplication;
}

TApplication* Application = &theApplication;

TApplication::TApplication() = default;
TApplication::~TApplication() = default;

void TApplication::Adopt(std::unique_ptr<TForm> form) {
  TForm* created = form.get();
  forms_.push_back(std::move(form));
  // Runs before CreateForm calls DoCreate, so the first form's handler already finds MainForm set.
  if (MainForm == nullptr) MainForm = created;
}

void TApplication::Initialize() {
  platform::CurrentBackends().eventLoop->Initialize();
}

void TApplication::Run() {
  if (MainForm != nullptr) platform::CurrentBackends().eventLoop->Run(*MainForm);
}

void TApplication::ShowException(const Exception& error) {
  ShowExceptionBox(error, Title);
}

void TApplication::DestroyForms() {
  // Newest first, and all before clear() frees any form, so a handler can still reach the others.
  for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) (*it)->DoDestroy();
  forms_.clear();
  MainForm = nullptr;
}
