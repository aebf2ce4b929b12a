// Long work on the screen: short work shows nothing, long work a modal progress box whose
// Cancel stops it, and what the work throws reaches the caller.
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/qt/QtLongWork.h"
#include "tests/gui/WindowTest.h"

namespace {

class LongWorkTest : public WindowTest {};

TEST_F(LongWorkTest, ShortWorkShowsNothing) {
  platform::QtLongWork longWork;
  int steps = 0;
  longWork.Run("x", [&](const platform::LongWorkProgress& progress) {
    for (int i = 0; i < 10; ++i) steps += progress(i / 10.0) ? 1 : 0;
  });
  EXPECT_EQ(steps, 10);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The box's Cancel button and Escape each stop the work.
TEST_F(LongWorkTest, CancelStopsLongWork) {
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "Cancel");
    platform::QtLongWork longWork;
    std::atomic<bool> shown{false};
    bool stopped = false;
    // The box is found and cancelled from the window's own loop, as the user would.
    QTimer::singleShot(600, [&] {
      auto* box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
      shown = box != nullptr;
      if (box == nullptr) return;
      if (escape) {
        QTest::keyClick(box, Qt::Key_Escape);
      } else if (auto* button = box->findChild<QPushButton*>()) {
        button->click();
      }
    });
    const auto start = std::chrono::steady_clock::now();
    longWork.Run("x", [&](const platform::LongWorkProgress& progress) {
      while (std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        if (!progress(0.5)) {
          stopped = true;
          return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(stopped);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

TEST_F(LongWorkTest, WhatTheWorkThrowsReachesTheCaller) {
  platform::QtLongWork longWork;
  EXPECT_THROW(
      longWork.Run("x",
                   [](const platform::LongWorkProgress&) { throw std::runtime_error("failed"); }),
      std::runtime_error);
}

}  // namespace
