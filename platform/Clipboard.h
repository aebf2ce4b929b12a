// The clipboard object of the logic. Open and Close are counted: nested opens close the
// clipboard only at the outermost Close.
#pragma once

#include <string>
#include <string_view>

class TClipboard {
 public:
  void Open();
  void Close();
  int FormatCount();
  bool HasFormat(unsigned format);
  // The text up to its first NUL byte; empty when the clipboard holds no text.
  std::string AsText();
  // The same without a copy: valid until the next call on the clipboard, and only while it
  // stays open.
  std::string_view TextView();
  // Replaces the whole contents by the zero-terminated text.
  void SetTextBuf(const char* text);
  // The same for a text given away: the clipboard may keep it without a copy.
  void SetText(std::string text);
  // Whether the text is a file read in the clipboard's place (see ClipboardBackend::IsInput).
  bool IsInput();

 private:
  int openCount_ = 0;
};

TClipboard* Clipboard();

// Keeps the clipboard open for a scope, closing it on every way out.
class ClipboardOpen {
 public:
  explicit ClipboardOpen(TClipboard& clipboard) : clipboard_(clipboard) { clipboard_.Open(); }
  ~ClipboardOpen() { clipboard_.Close(); }
  ClipboardOpen(const ClipboardOpen&) = delete;
  ClipboardOpen& operator=(const ClipboardOpen&) = delete;

 private:
  TClipboard& clipboard_;
};
