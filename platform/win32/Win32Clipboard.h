// The system clipboard through its own interface: opened for each use by a hidden window of the
// program (the owner of what Copy puts there), text read as Unicode (CF_UNICODETEXT, or CF_TEXT
// in the system's code page where only that is offered) and written as Unicode. A character
// that Windows-1251 lacks is kept as an escape that SetText turns back into it; other minus
// signs are '-'.
#pragma once

#include "platform/Backends.h"

namespace platform {

class Win32Clipboard : public ClipboardBackend {
 public:
  Win32Clipboard();
  ~Win32Clipboard() override;
  Win32Clipboard(const Win32Clipboard&) = delete;
  Win32Clipboard& operator=(const Win32Clipboard&) = delete;

  // Retries for a moment while another program holds the clipboard, then throws Exception.
  void Open() override;
  void Close() override;
  // The number of formats on offer, those the system converts to included.
  int FormatCount() override;
  bool HasText() override;
  std::string_view Text() override;
  // Empties the clipboard and puts the text there; an empty text leaves it empty.
  void SetText(std::string_view cp1251Text) override;

 private:
  void* owner_;       // a message-only window
  std::string text_;  // the last text read
  bool open_ = false;
};

}  // namespace platform
