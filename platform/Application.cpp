/*
 * Passes start-up and the event loop on to the installed backends, reports exceptions in a message
 * box and takes the forms down at the end.
 */
#include "platform/Application.h"

#include "platform/Backends.h"
#include "platform/WinApi.h"

namespace {
TApplication theApplication;
}

TApplication* Application = &theApplication;

void TApplication::Initialize() {
  platform::CurrentBackends().eventLoop->Initialize();
}

void TApplication::Run() {
  if (MainForm != nullptr) platform::CurrentBackends().eventLoop->Run(*MainForm);
}

void TApplication::ShowException(const Exception& error) {
  std::string text = error.Message();
  // Compared unsigned, so Cyrillic letters, bytes above 127, also get the full stop; a text ending
  // in "!" (33, below 46) does not.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  MessageBoxA(nullptr, text.c_str(), Title.c_str(), MB_ICONERROR);
}

void TApplication::DestroyForms() {
  // Last created goes first; all forms still exist while the handlers run.
  for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) (*it)->DoDestroy();
  forms_.clear();
  MainForm = nullptr;
}
