// The modal message box on the screen: one OK button, the icon of the type, owned by the
// program's window (OwnerWindow) and so centred on it.
#pragma once

#include "platform/Backends.h"

class QWidget;

namespace platform {

// The window a box belongs to: the active modal box or window, else the program's window that
// is shown; null when there is none.
QWidget* OwnerWindow();

class QtMessageBox : public MessageBoxBackend {
 public:
  void Show(std::string_view text, std::string_view caption, unsigned type) override;
};

}  // namespace platform
