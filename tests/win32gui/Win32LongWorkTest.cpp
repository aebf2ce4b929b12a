// Long work in the window: short work shows nothing, long work a modal progress box that keeps
// the window from input and whose Cancel, Escape and close each stop it, leaving the focus where
// it was; what the work throws reaches the caller.
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/Cp1251.h"
#include "platform/win32/Win32LongWork.h"
#include "tests/win32gui/Win32WindowTest.h"

namespace {

class Win32LongWorkTest : public Win32WindowTest {
 protected:
  void* GridHandle() const { return Handle(Form().gdSistema); }
};

// Steps until the user stops it, or for at most 20 s; whether it was stopped.
bool StepUntilStopped(const platform::LongWorkProgress& progress) {
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
    if (!progress(0.5)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

TEST_F(Win32LongWorkTest, ShortWorkShowsNothing) {
  platform::Win32LongWork longWork;
  int steps = 0;
  const driver::Box box = driver::LeaveBoxShownBy(driver::Leave::kClick, [&] {
    longWork.Run("x", [&](const platform::LongWorkProgress& progress) {
      for (int i = 0; i < 10; ++i) steps += progress(i / 10.0) ? 1 : 0;
    });
  });
  EXPECT_EQ(steps, 10);
  EXPECT_FALSE(box.shown);
}

TEST_F(Win32LongWorkTest, CancelEscapeAndCloseStopLongWork) {
  const struct {
    driver::Leave how;
    const char* name;
  } ways[] = {{driver::Leave::kClick, "Cancel"},
              {driver::Leave::kEscape, "Escape"},
              {driver::Leave::kClose, "close"}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    driver::Focus(GridHandle());
    platform::Win32LongWork longWork;
    bool stopped = false;
    const auto start = std::chrono::steady_clock::now();
    const driver::Box box = driver::LeaveBoxShownBy(way.how, [&] {
      longWork.Run(cp1251::FromUtf8("Решение").view(),
                   [&](const platform::LongWorkProgress& progress) {
                     stopped = StepUntilStopped(progress);
                   });
    });
    EXPECT_TRUE(box.shown);
    EXPECT_EQ(box.title, L"Решение");
    EXPECT_EQ(box.text, L"Отмена");
    EXPECT_EQ(box.buttons, 1);
    EXPECT_TRUE(box.ownerDisabled);
    EXPECT_TRUE(stopped);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    driver::Pump();
    EXPECT_TRUE(driver::TakesInput(GridHandle()));
    EXPECT_EQ(driver::Focused(), GridHandle());
  }
}

// Thrown at once, and thrown while the box is up: the box goes and the caller gets the error.
TEST_F(Win32LongWorkTest, WhatTheWorkThrowsReachesTheCaller) {
  for (const auto after : {std::chrono::milliseconds(0), std::chrono::milliseconds(600)}) {
    SCOPED_TRACE(after.count());
    driver::Focus(GridHandle());
    platform::Win32LongWork longWork;
    EXPECT_THROW(longWork.Run("x",
                              [after](const platform::LongWorkProgress&) {
                                std::this_thread::sleep_for(after);
                                throw std::runtime_error("failed");
                              }),
                 std::runtime_error);
    driver::Pump();
    EXPECT_TRUE(driver::TakesInput(GridHandle()));
    EXPECT_EQ(driver::Focused(), GridHandle());
  }
}

}  // namespace
