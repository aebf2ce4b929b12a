// The GUI tests share one application object on the Qt backends; without a display named they
// run offscreen, also when the test list is read at build time.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/FloatingPoint.h"
#include "platform/qt/QtPlatform.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  platform::QtPlatform qt(argc, argv);
  SetExtendedPrecision();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
