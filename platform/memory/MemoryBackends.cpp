/*
 * Keeps in plain members what the program shows, copies or asks for, so that the owner of a
 * MemoryPlatform can set the answers beforehand and look at the results afterwards. The
 * constructor puts the set in place of the current backends and the destructor puts those back, so
 * nested sets must end in reverse order.
 */
#include "platform/memory/MemoryBackends.h"

#include <utility>

#include "platform/Cp1251.h"
#include "platform/Exception.h"

namespace platform {

void RecordingMessageBox::Show(std::string_view text, std::string_view caption, unsigned type) {
  boxes.push_back({std::string(caption), std::string(text), type});
}

bool FixedLocale::DecimalSeparator(std::string& separator) {
  if (!readable_) return false;
  separator = separator_;
  return true;
}

void MemoryClipboard::Open() {
  // Thrown before the count goes up: a failed Open needs no Close.
  if (failOpen) throw Exception(cp1251::FromUtf8("Не удалось открыть буфер обмена").str());
  ++openCount;
}

void MemoryClipboard::Close() {
  --openCount;
}

int MemoryClipboard::FormatCount() {
  return content == Content::kEmpty ? 0 : 1;
}

bool MemoryClipboard::HasText() {
  return content == Content::kText;
}

std::string_view MemoryClipboard::Text() {
  // The view points into bytes, so it lasts only until the content is next changed.
  return content == Content::kText ? std::string_view(bytes) : std::string_view();
}

void MemoryClipboard::SetText(std::string_view cp1251Text) {
  SetBytes(std::string(cp1251Text));
}

void MemoryClipboard::TakeText(std::string&& cp1251Text) {
  SetBytes(std::move(cp1251Text));
}

void MemoryClipboard::SetEmpty() {
  content = Content::kEmpty;
  bytes.clear();
}

void MemoryClipboard::SetPicture() {
  content = Content::kPicture;
  bytes.clear();
}

void MemoryClipboard::SetBytes(std::string text) {
  content = Content::kText;
  bytes = std::move(text);
}

MemoryPlatform::MemoryPlatform() : previous_(CurrentBackends()) {
  InstallBackends({&messageBox, &locale, &clipboard, &eventLoop, &windows});
}

MemoryPlatform::~MemoryPlatform() {
  // Runs before the members are destroyed, so the installed pointers are replaced while their
  // targets still exist.
  InstallBackends(previous_);
}

}  // namespace platform
