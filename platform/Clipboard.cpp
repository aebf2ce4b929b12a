#include "platform/Clipboard.h"

#include <cstring>

#include "platform/Backends.h"
#include "platform/WinApi.h"

namespace {
platform::ClipboardBackend& Backend() {
  return *platform::CurrentBackends().clipboard;
}
}  // namespace

void TClipboard::Open() {
  if (openCount_ == 0) Backend().Open();
  ++openCount_;
}

void TClipboard::Close() {
  if (openCount_ == 0) return;
  if (--openCount_ == 0) Backend().Close();
}

int TClipboard::FormatCount() {
  ClipboardOpen open(*this);
  return Backend().FormatCount();
}

bool TClipboard::HasFormat(unsigned format) {
  ClipboardOpen open(*this);
  return format == CF_TEXT && Backend().HasText();
}

std::string TClipboard::AsText() {
  ClipboardOpen open(*this);
  std::string text = Backend().Text();
  const auto nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  return text;
}

void TClipboard::SetTextBuf(const char* text) {
  ClipboardOpen open(*this);
  Backend().SetText(text ? std::string_view(text, std::strlen(text)) : std::string_view());
}

TClipboard* Clipboard() {
  static TClipboard clipboard;
  return &clipboard;
}
