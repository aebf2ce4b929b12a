/*
 * Both functions complete their texts and pass them to the ANSI message box.
 */
#include "platform/ShowError.h"

#include "platform/Cp1251.h"
#include "platform/Exception.h"
#include "platform/WinApi.h"

namespace {
constexpr auto kDefaultCaption = cp1251::FromUtf8("Ошибка");
}

void ShowError(const char* text, const char* caption) {
  if (caption == nullptr || caption[0] == '\0') caption = kDefaultCaption.c_str();
  MessageBoxA(nullptr, text ? text : "", caption, MB_ICONERROR);
}

void ShowExceptionBox(const Exception& error, const std::string& caption) {
  std::string text = error.Message();
  // Without the cast, Cyrillic letters would be negative where char is signed and get no period.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_ICONERROR);
}
