// The clipboard of tavrel-solve: nobody else shares it, so it holds the input where the caller
// keeps it (no copy of a text of megabytes) and then the text Copy gives it.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/Backends.h"

// input must outlive the clipboard; it opens always.
class ToolClipboard final : public platform::ClipboardBackend {
 public:
  explicit ToolClipboard(std::string_view input) : input_(input) {}
  void Open() override {}
  void Close() override {}
  int FormatCount() override { return 1; }
  bool HasText() override { return true; }
  std::string_view Text() override { return copied_ ? std::string_view(output) : input_; }
  void SetText(std::string_view cp1251Text) override { TakeText(std::string(cp1251Text)); }
  bool IsInput() override { return true; }
  void TakeText(std::string&& cp1251Text) override {
    output = std::move(cp1251Text);
    copied_ = true;
  }

  std::string output;

 private:
  std::string_view input_;
  bool copied_ = false;
};
