#include "app/WinMain.h"

#include <new>

#include "Unit1/Unit1.h"
#include "platform/Application.h"
#include "platform/Cp1251.h"

namespace {
constexpr auto kTitle = cp1251::FromUtf8("Tavrel");

void RunApplication() {
  Application->Initialize();
  Application->Title = kTitle.str();
  Application->CreateForm(frmTavrel);
  Application->Run();
}
}  // namespace

int WinMain(void*, void*, char*, int) {
  try {
    try {
      RunApplication();
    } catch (const Exception&) {
      throw;
    } catch (const std::bad_alloc&) {
      throw Exception(OutOfMemoryMessage());
    } catch (...) {
      // Anything that is not an exception object is shown as an exception with no message.
      throw Exception();
    }
  } catch (const Exception& error) {
    Application->ShowException(error);
  }
  return 0;
}
