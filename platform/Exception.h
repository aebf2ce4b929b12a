// The platform's exception class: the message is a Windows-1251 text, shown to the user as is.
#pragma once

#include <exception>
#include <string>

// The message of a failed allocation (Windows-1251), wherever it is caught.
std::string OutOfMemoryMessage();

class Exception : public std::exception {
 public:
  explicit Exception(std::string message = {}) : message_(std::move(message)) {}
  const std::string& Message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};
