// Extended precision and the floating-point errors. The arithmetic of the number text and the
// solver runs in the x87 80-bit format; a result that is stored as a double goes through
// StoreDouble, which raises the platform's error where the stored value would overflow.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "platform/Exception.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 extended format with a 64-bit significand");

class EMathError : public Exception {
 public:
  using Exception::Exception;
};
class EOverflow : public EMathError {
 public:
  EOverflow();
  // The overflow's own message with more said after it.
  explicit EOverflow(std::string message) : EMathError(std::move(message)) {}
};
class EZeroDivide : public EMathError {
 public:
  EZeroDivide();
};
class EInvalidOp : public EMathError {
 public:
  EInvalidOp();
};

[[noreturn]] void RaiseOverflow();
[[noreturn]] void RaiseInvalidOp();

// Rounds an extended result to the double it is stored as. An infinite result is an overflow,
// a NaN an invalid operation; both end the command that computes them.
inline double StoreDouble(long double x) {
  const double stored = static_cast<double>(x);
  if (!std::isfinite(stored)) [[unlikely]] {
    if (std::isnan(stored)) RaiseInvalidOp();
    RaiseOverflow();
  }
  return stored;
}

// Sets the calling thread's x87 control word to 64-bit precision and round-to-nearest (the
// process's start-up state on Linux, set again so that nothing inherited can change the results;
// a thread that Windows starts has 53-bit precision).
void SetExtendedPrecision();

// The only code that reads or sets the processor's floating-point control and status: the
// layers above name what they need, each operation acts on the calling thread only.
namespace platform {

// The settings that decide how the calling thread rounds: the x87 control word and the SSE
// control and status register.
struct FloatingPointControl {
  std::uint32_t x87 = 0;
  std::uint32_t sse = 0;
  bool operator==(const FloatingPointControl&) const = default;
};

FloatingPointControl CurrentFloatingPointControl();
// Makes the calling thread round as control says; writes only what differs.
void ApplyFloatingPointControl(const FloatingPointControl& control);

// The x87 exception flags: cleared before a run of stores, then asked whether one of them
// overflowed (from finite operands the only way a stored result is not finite).
void ClearX87ExceptionFlags();
bool X87OverflowRaised();

}  // namespace platform
