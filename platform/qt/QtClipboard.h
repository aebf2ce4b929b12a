// The system clipboard (the CLIPBOARD selection on X11). No data at all is "no format"; text is
// whatever the clipboard offers as plain text, handed to the logic as Windows-1251.
#pragma once

#include "platform/Backends.h"

namespace platform {

class QtClipboard : public ClipboardBackend {
 public:
  // Qt keeps the clipboard available between calls; there is nothing to open or close.
  void Open() override {}
  void Close() override {}
  // The number of MIME formats on offer.
  int FormatCount() override;
  bool HasText() override;
  // A character Windows-1251 lacks is kept as an escape that SetText turns back into it, so a
  // separator made of it is copied back as it came; other minus signs are '-'.
  std::string_view Text() override;
  void SetText(std::string_view cp1251Text) override;

 private:
  std::string text_;  // the last text read
};

}  // namespace platform
