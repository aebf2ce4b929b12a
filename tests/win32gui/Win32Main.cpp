// The tests of the Windows window share the system's backends, installed once.
#include <gtest/gtest.h>

#include "platform/FloatingPoint.h"
#include "platform/win32/Win32Platform.h"

int main(int argc, char** argv) {
  platform::Win32Platform system;
  SetExtendedPrecision();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
