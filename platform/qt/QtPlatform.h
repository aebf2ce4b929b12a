// The Qt backends of the platform: message box, locale, clipboard and event loop, installed for
// the lifetime of the object. The only part of the program that includes Qt.
#pragma once

#include <memory>

namespace platform {

class QtPlatform {
 public:
  QtPlatform(int& argc, char** argv);
  ~QtPlatform();
  QtPlatform(const QtPlatform&) = delete;
  QtPlatform& operator=(const QtPlatform&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
