#include "platform/FloatingPoint.h"

#include <fpu_control.h>
#include <xmmintrin.h>

#include "platform/Cp1251.h"

namespace {
constexpr auto kOverflow = cp1251::FromUtf8("Переполнение при вычислении с плавающей точкой");
constexpr auto kZeroDivide = cp1251::FromUtf8("Деление на ноль при вычислении с плавающей точкой");
constexpr auto kInvalidOp = cp1251::FromUtf8("Недопустимая операция с плавающей точкой");

// The overflow bit of the x87 status word.
constexpr std::uint16_t kX87Overflow = 0x08;

std::uint16_t X87Control() {
  fpu_control_t word;
  _FPU_GETCW(word);
  return static_cast<std::uint16_t>(word);
}

void SetX87Control(std::uint16_t word) {
  fpu_control_t value = word;
  _FPU_SETCW(value);
}
}  // namespace

EOverflow::EOverflow() : EMathError(kOverflow.str()) {}
EZeroDivide::EZeroDivide() : EMathError(kZeroDivide.str()) {}
EInvalidOp::EInvalidOp() : EMathError(kInvalidOp.str()) {}

void RaiseOverflow() {
  throw EOverflow();
}
void RaiseInvalidOp() {
  throw EInvalidOp();
}

void SetExtendedPrecision() {
  fpu_control_t word;
  _FPU_GETCW(word);
  word = (word & ~(_FPU_EXTENDED | _FPU_DOUBLE | _FPU_SINGLE)) | _FPU_EXTENDED;
  word = (word & ~(_FPU_RC_DOWN | _FPU_RC_UP | _FPU_RC_ZERO)) | _FPU_RC_NEAREST;
  _FPU_SETCW(word);
}

namespace platform {

FloatingPointControl CurrentFloatingPointControl() {
  return {X87Control(), _mm_getcsr()};
}

void ApplyFloatingPointControl(const FloatingPointControl& control) {
  const auto x87 = static_cast<std::uint16_t>(control.x87);
  if (X87Control() != x87) SetX87Control(x87);
  if (_mm_getcsr() != control.sse) _mm_setcsr(control.sse);
}

void ClearX87ExceptionFlags() {
  asm volatile("fnclex" ::: "memory");
}

bool X87OverflowRaised() {
  std::uint16_t status = 0;
  asm volatile("fnstsw %0" : "=am"(status) : : "memory");
  return (status & kX87Overflow) != 0;
}

}  // namespace platform
