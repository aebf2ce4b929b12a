// The desktop program: the Qt backends, the units, WinMain, and the shut-down.
#include "Unit1/Startup.h"
#include "app/WinMain.h"
#include "platform/Application.h"
#include "platform/FloatingPoint.h"
#include "platform/qt/QtPlatform.h"

int main(int argc, char** argv) {
  // The toolkit comes first; the control word is set once it has started.
  platform::QtPlatform qt(argc, argv);
  SetExtendedPrecision();
  StartUnits();
  WinMain(nullptr, nullptr, nullptr, 0);
  Application->DestroyForms();
  StopUnits();
  return 0;
}
