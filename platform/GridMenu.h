// The grid's context menu, once for every window backend: the window's roles (FormWindow.h)
// that a right click on the grid, the menu key or Shift+F10 offers, each with its text and the
// keys that do the same. A backend shows the items whose role the window has.
#pragma once

#include <string_view>

#include "platform/Cp1251.h"
#include "platform/FormWindow.h"

namespace platform {

struct GridMenuItem {
  CommandRole role;
  std::string_view text;  // Windows-1251
  std::string_view keys;  // as BindKey names them, shown beside the text
};

inline constexpr auto kMenuPaste = cp1251::FromUtf8("Вставить");
inline constexpr auto kMenuCopy = cp1251::FromUtf8("Копировать");
inline constexpr auto kMenuClear = cp1251::FromUtf8("Очистить ячейки");

inline constexpr GridMenuItem kGridMenu[] = {
    {CommandRole::kPaste, kMenuPaste.view(), "Ctrl+V"},
    {CommandRole::kCopy, kMenuCopy.view(), "Ctrl+C"},
    {CommandRole::kClearCells, kMenuClear.view(), "Del"},
};

}  // namespace platform
