// The outside things the program talks to, each behind a small interface. The desktop program
// installs the Qt implementations; tests and the command-line tool install in-memory ones.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TForm;

namespace platform {

class FormWindow;

class MessageBoxBackend {
 public:
  virtual ~MessageBoxBackend() = default;
  // Shows a modal box and returns when the user has closed it. Texts are Windows-1251.
  virtual void Show(std::string_view text, std::string_view caption, unsigned type) = 0;
};

class LocaleBackend {
 public:
  virtual ~LocaleBackend() = default;
  // The user's decimal separator text, or false when the locale cannot be read.
  virtual bool DecimalSeparator(std::string& separator) = 0;
};

class ClipboardBackend {
 public:
  virtual ~ClipboardBackend() = default;
  virtual void Open() = 0;  // throws Exception when the clipboard cannot be opened
  virtual void Close() = 0;
  virtual int FormatCount() = 0;
  virtual bool HasText() = 0;
  // The clipboard's text as Windows-1251 bytes, complete (the caller cuts it at a NUL); valid
  // until the next call on the backend.
  virtual std::string_view Text() = 0;
  virtual void SetText(std::string_view cp1251Text) = 0;
  // The same for a text the caller gives away: a backend that keeps its text in memory takes
  // it without a copy.
  virtual void TakeText(std::string&& cp1251Text) { SetText(cp1251Text); }
  // Whether the text stands in for the clipboard's, read from a file: messages then speak of
  // the input text.
  virtual bool IsInput() { return false; }
};

class EventLoopBackend {
 public:
  virtual ~EventLoopBackend() = default;
  virtual void Initialize() {}
  // Shows the main form and processes events until it is closed.
  virtual void Run(TForm& mainForm) = 0;
};

// The toolkit's windows: a front end that adds keys or other conventions to a form's window
// creates it here, adds to it and then runs it.
class WindowBackend {
 public:
  virtual ~WindowBackend() = default;
  // A window that shows form, not yet on the screen; the form must outlive it.
  virtual std::unique_ptr<FormWindow> Create(TForm& form) = 0;
  // Shows the window and processes events until it is closed.
  virtual void Run(FormWindow& window) = 0;
  // Shows a window beside the one that runs, in front, and returns at once; closing it only
  // hides it, and it never keeps the program from ending.
  virtual void Show(FormWindow& window) = 0;
};

// Work long enough that the user wants to watch it and may stop it.
using LongWorkProgress = std::function<bool(double done)>;
using LongWork = std::function<void(const LongWorkProgress& progress)>;
class LongWorkBackend {
 public:
  virtual ~LongWorkBackend() = default;
  // Runs work and returns when it has ended; what work throws is raised here. work gets a
  // progress call to make between its steps with the share done (0 to 1), which returns false
  // once the user asked to stop. work may run on another thread while this one shows its
  // progress and keeps the window from other commands, so it must not touch the window.
  virtual void Run(std::string_view caption, const LongWork& work) = 0;
};

struct Backends {
  MessageBoxBackend* messageBox = nullptr;
  LocaleBackend* locale = nullptr;
  ClipboardBackend* clipboard = nullptr;
  EventLoopBackend* eventLoop = nullptr;
  WindowBackend* windows = nullptr;
  LongWorkBackend* longWork = nullptr;  // null: the work runs here, never stopped
};

// The backends in force; in-memory ones until others are installed.
Backends& CurrentBackends();
void InstallBackends(const Backends& backends);

// Runs work through the long-work backend in force, or here when there is none.
void RunLongWork(std::string_view caption, const LongWork& work);

}  // namespace platform
