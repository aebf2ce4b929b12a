/*
 * Creates the form, opens a file if one is named, and runs the event loop; an exception from any
 * of these steps ends in the error box.
 */
#include "app/WinMain.h"

#include <new>

#include "Unit1/OpenFile.h"
#include "Unit1/Unit1.h"
#include "platform/Application.h"
#include "platform/Cp1251.h"

namespace {
constexpr auto kTitle = cp1251::FromUtf8("Tavrel");

void RunApplication(const char* file) {
  Application->Initialize();
  Application->Title = kTitle.str();
  Application->CreateForm(frmTavrel);
  if (file != nullptr && *file != '\0') OpenSystemFile(*frmTavrel, file);
  Application->Run();
}
}  // namespace

int WinMain(void*, void*, char* commandLine, int) {
  try {
    try {
      RunApplication(commandLine);
    } catch (const Exception&) {
      // Rethrown unchanged, or the catch-all below would replace it with an exception that has no
      // message.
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
