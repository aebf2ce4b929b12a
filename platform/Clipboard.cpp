/*
 * Passes clipboard calls to the current backend, which is opened and closed only by the outermost
 * of nested opens. Methods that read or replace the contents hold a ClipboardOpen of their own, so
 * they work alone or inside a caller's longer open. Text is cut at its first NUL byte in both
 * directions.
 */
#include "platform/Clipboard.h"

#include <algorithm>
#include <cstring>
#include <utility>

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
  // Keeps the backend open past the end of TextView's own guard, until the copy is made.
  ClipboardOpen open(*this);
  return std::string(TextView());
}

bool TClipboard::IsInput() {
  return Backend().IsInput();
}

std::string_view TClipboard::TextView() {
  ClipboardOpen open(*this);
  const std::string_view text = Backend().Text();
  return text.substr(0, text.find('\0'));
}

void TClipboard::SetTextBuf(const char* text) {
  ClipboardOpen open(*this);
  Backend().SetText(text ? std::string_view(text, std::strlen(text)) : std::string_view());
}

void TClipboard::SetText(std::string text) {
  ClipboardOpen open(*this);
  // Without a NUL, find gives npos, the largest value, and the size stays.
  text.resize(std::min(text.size(), text.find('\0')));
  Backend().TakeText(std::move(text));
}

TClipboard* Clipboard() {
  static TClipboard clipboard;
  return &clipboard;
}
