#include "platform/qt/QtLongWork.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

#include "platform/Cp1251.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtText.h"

namespace platform {

namespace {

constexpr auto kCancel = cp1251::FromUtf8("Отмена");
// Work that ends sooner is never shown: the window only waits for it.
constexpr auto kShownAfter = std::chrono::milliseconds(333);
constexpr int kPollMilliseconds = 30;
constexpr int kSteps = 1000;

// What the work's thread and the window's share.
struct Shared {
  std::atomic<int> done{0};  // in kSteps
  std::atomic<bool> stop{false};
  std::atomic<bool> finished{false};
  std::exception_ptr failure;  // written before finished
};

}  // namespace

void QtLongWork::Run(std::string_view caption, const LongWork& work) {
  Shared shared;
  std::thread worker([&shared, &work] {
    try {
      work([&shared](double done) {
        shared.done.store(static_cast<int>(done * kSteps), std::memory_order_relaxed);
        return !shared.stop.load(std::memory_order_relaxed);
      });
    } catch (...) {
      shared.failure = std::current_exception();
    }
    shared.finished.store(true, std::memory_order_release);
  });
  // A short solve leaves no trace on the screen; the window takes no input meanwhile.
  const auto start = std::chrono::steady_clock::now();
  while (!shared.finished.load(std::memory_order_acquire) &&
         std::chrono::steady_clock::now() - start < kShownAfter) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!shared.finished.load(std::memory_order_acquire)) {
    QProgressDialog box(ToQString(caption), ToQString(kCancel.view()), 0, kSteps, OwnerWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setAutoClose(false);
    box.setAutoReset(false);
    box.setMinimumDuration(0);
    QEventLoop loop;
    // The box hides when cancelled: the window waits here for the work's next step, so that
    // no command can start before the work has ended. Escape and the close button reject it.
    const auto stop = [&shared, &loop] {
      shared.stop.store(true, std::memory_order_relaxed);
      while (!shared.finished.load(std::memory_order_acquire)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      loop.quit();
    };
    QObject::connect(&box, &QProgressDialog::canceled, &box, stop);
    QObject::connect(&box, &QDialog::rejected, &box, stop);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &box, [&] {
      box.setValue(shared.done.load(std::memory_order_relaxed));
      if (shared.finished.load(std::memory_order_acquire)) loop.quit();
    });
    box.show();
    poll.start(kPollMilliseconds);
    loop.exec();
  }
  worker.join();
  if (shared.failure) std::rethrow_exception(shared.failure);
}

}  // namespace platform
