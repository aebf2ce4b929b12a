// A modal box of the system, owned by the program's active window so that the window waits for
// it. Texts are Windows-1251, shown as Unicode; the icon bits of the type are the system's.
#pragma once

#include "platform/Backends.h"

namespace platform {

class Win32MessageBox : public MessageBoxBackend {
 public:
  void Show(std::string_view text, std::string_view caption, unsigned type) override;
};

}  // namespace platform
