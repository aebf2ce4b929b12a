// The modal message box on the screen: no owner window, one OK button, the icon of the type.
#pragma once

#include "platform/Backends.h"

namespace platform {

class QtMessageBox : public MessageBoxBackend {
 public:
  void Show(std::string_view text, std::string_view caption, unsigned type) override;
};

}  // namespace platform
