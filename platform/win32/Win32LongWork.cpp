#include "platform/win32/Win32LongWork.h"

// The system's declarations first: the others build on them.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <atomic>
#include <chrono>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "platform/Cp1251.h"
#include "platform/win32/Win32Text.h"

namespace platform {

namespace {

constexpr auto kCancel = cp1251::FromUtf8("Отмена");
// Work that ends sooner is never shown: the window only waits for it.
constexpr auto kShownAfter = std::chrono::milliseconds(333);
constexpr UINT kPollMilliseconds = 30;
constexpr int kSteps = 1000;
constexpr int kBarId = 100;
constexpr UINT_PTR kPollTimer = 1;

// What the work's thread and the window's share.
struct Shared {
  std::atomic<int> done{0};  // in kSteps
  std::atomic<bool> stop{false};
  std::atomic<bool> finished{false};
  std::exception_ptr failure;  // written before finished
};

struct Box {
  Shared* shared;
  std::wstring caption;
};

// The box in dialog units, made in memory: a progress bar above a Cancel button.
class BoxTemplate {
 public:
  BoxTemplate() {
    Long(DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    Long(0);
    words_.insert(words_.end(), {2, 0, 0, 180, 46, 0, 0, 0, 8});  // items, place; no menu or text
    Text(L"MS Shell Dlg");
    Item(WS_CHILD | WS_VISIBLE | PBS_SMOOTH, {7, 7, 166, 10}, kBarId, PROGRESS_CLASSW);
    Item(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, {62, 24, 56, 14}, IDCANCEL,
         L"Button");
  }
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  struct Place {
    WORD x, y, width, height;
  };
  void Long(DWORD value) { words_.insert(words_.end(), {LOWORD(value), HIWORD(value)}); }
  void Text(const wchar_t* text) {
    for (; *text != 0; ++text) words_.push_back(static_cast<WORD>(*text));
    words_.push_back(0);
  }
  // Each item starts on a double word; its text is set once the box is up.
  void Item(DWORD style, Place place, WORD id, const wchar_t* windowClass) {
    if (words_.size() % 2 != 0) words_.push_back(0);
    Long(style);
    Long(0);
    words_.insert(words_.end(), {place.x, place.y, place.width, place.height, id});
    Text(windowClass);
    words_.insert(words_.end(), {0, 0});  // no text, no creation data
  }
  std::vector<WORD> words_;
};

INT_PTR CALLBACK BoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto* shown = reinterpret_cast<const Box*>(lParam);
      ::SetWindowLongPtrW(box, DWLP_USER, reinterpret_cast<LONG_PTR>(shown->shared));
      ::SetWindowTextW(box, shown->caption.c_str());
      ::SetDlgItemTextW(box, IDCANCEL, ToWide(kCancel.view()).c_str());
      ::SendDlgItemMessageW(box, kBarId, PBM_SETRANGE32, 0, kSteps);
      ::SetTimer(box, kPollTimer, kPollMilliseconds, nullptr);
      return TRUE;
    }
    case WM_TIMER: {
      const auto* shared = reinterpret_cast<const Shared*>(::GetWindowLongPtrW(box, DWLP_USER));
      ::SendDlgItemMessageW(box, kBarId, PBM_SETPOS, shared->done.load(std::memory_order_relaxed),
                            0);
      if (shared->finished.load(std::memory_order_acquire)) {
        ::KillTimer(box, kPollTimer);
        ::EndDialog(box, IDOK);
      }
      return TRUE;
    }
    case WM_COMMAND:
      // The button, Escape and the close button all come here; the box stays up, the window
      // still kept from input, until the work has seen the request and ended.
      if (LOWORD(wParam) == IDCANCEL) {
        auto* shared = reinterpret_cast<Shared*>(::GetWindowLongPtrW(box, DWLP_USER));
        shared->stop.store(true, std::memory_order_relaxed);
        ::EnableWindow(::GetDlgItem(box, IDCANCEL), FALSE);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

bool WaitUntilFinished(const Shared& shared, std::chrono::steady_clock::duration limit) {
  const auto start = std::chrono::steady_clock::now();
  while (!shared.finished.load(std::memory_order_acquire)) {
    if (std::chrono::steady_clock::now() - start >= limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace

void Win32LongWork::Run(std::string_view caption, const LongWork& work) {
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
  if (!WaitUntilFinished(shared, kShownAfter)) {
    HWND owner = ::GetActiveWindow();
    HWND focus = ::GetFocus();
    const BoxTemplate layout;
    Box shown{&shared, ToWide(caption)};
    // The system disables the owner while the box is up and enables it again after.
    const INT_PTR result =
        ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), layout.Get(), owner, BoxProcedure,
                                  reinterpret_cast<LPARAM>(&shown));
    // Without a box the work still runs to its end, only unseen.
    if (result == -1) WaitUntilFinished(shared, std::chrono::steady_clock::duration::max());
    if (focus != nullptr && ::IsWindow(focus)) ::SetFocus(focus);
  }
  worker.join();
  if (shared.failure) std::rethrow_exception(shared.failure);
}

}  // namespace platform
