/*
 * Runs the thread's message loop for a form's window, either made here for the main form or
 * created earlier through Create, passing each message to ProcessMessage.
 */
#include "platform/win32/Win32EventLoop.h"

#include <windows.h>

#include "platform/win32/Win32FormWindow.h"

namespace platform {

namespace {
void ShowAndRun(Win32FormWindow& window) {
  window.Show(SW_SHOWDEFAULT);
  // GetMessageW returns 0 for WM_QUIT and -1 on an error; both end the loop.
  MSG msg{};
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) ProcessMessage(&msg);
}
}  // namespace

void Win32EventLoop::Run(TForm& mainForm) {
  Win32FormWindow window(mainForm);
  ShowAndRun(window);
}

std::unique_ptr<FormWindow> Win32Windows::Create(TForm& form) {
  return std::make_unique<Win32FormWindow>(form);
}

void Win32Windows::Run(FormWindow& window) {
  ShowAndRun(dynamic_cast<Win32FormWindow&>(window));
}

void Win32Windows::Show(FormWindow& window) {
  dynamic_cast<Win32FormWindow&>(window).ShowBeside();
}

}  // namespace platform
