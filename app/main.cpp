// The desktop program: the Qt backends, the units, WinMain, and the shut-down.
#include "app/WinMain.h"
#include "platform/Application.h"
#include "platform/FloatingPoint.h"
#include "platform/qt/QtPlatform.h"
#include "Unit1/Startup.h"

int main(int argc, char** argv) {
  SetExtendedPrecision();
  platform::QtPlatform qt(argc, argv);
  StartUnits();
  WinMain(nullptr, nullptr, nullptr, 0);
  Application->DestroyForms();
  StopUnits();
  return 0;
}
