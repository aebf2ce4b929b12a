// In-memory backends: the tests and the command-line tool run the program's form on these.
#pragma once

#include <string>
#include <vector>

#include "platform/Backends.h"
#include "platform/memory/MemoryFormWindow.h"

namespace platform {

// Records every box instead of showing it; never blocks.
class RecordingMessageBox : public MessageBoxBackend {
 public:
  struct Box {
    std::string caption;
    std::string text;
    unsigned type = 0;
  };
  void Show(std::string_view text, std::string_view caption, unsigned type) override;
  std::vector<Box> boxes;
};

// A locale with a fixed answer.
class FixedLocale : public LocaleBackend {
 public:
  explicit FixedLocale(std::string separator = ",", bool readable = true)
      : separator_(std::move(separator)), readable_(readable) {}
  bool DecimalSeparator(std::string& separator) override;

 private:
  std::string separator_;
  bool readable_;
};

// A clipboard in memory: empty, holding a picture only, or holding any byte string as text.
class MemoryClipboard : public ClipboardBackend {
 public:
  enum class Content { kEmpty, kPicture, kText };
  void Open() override;
  void Close() override;
  int FormatCount() override;
  bool HasText() override;
  std::string_view Text() override;
  void SetText(std::string_view cp1251Text) override;
  void TakeText(std::string&& cp1251Text) override;

  void SetEmpty();
  void SetPicture();
  void SetBytes(std::string bytes);

  Content content = Content::kEmpty;
  std::string bytes;
  bool failOpen = false;  // Open throws, as a clipboard held by another program does
  int openCount = 0;      // opens minus closes seen by the backend
};

class NullEventLoop : public EventLoopBackend {
 public:
  void Run(TForm&) override {}
};

// One set of in-memory backends, installed for the lifetime of the object.
class MemoryPlatform {
 public:
  MemoryPlatform();
  ~MemoryPlatform();
  RecordingMessageBox messageBox;
  FixedLocale locale;
  MemoryClipboard clipboard;
  NullEventLoop eventLoop;
  MemoryWindows windows;

 private:
  Backends previous_;
};

}  // namespace platform
