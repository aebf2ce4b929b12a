#include "platform/FloatingPoint.h"

#include <xmmintrin.h>

#include "platform/Cp1251.h"

namespace {
constexpr auto kOverflow = cp1251::FromUtf8("Переполнение при вычислении с плавающей точкой");
constexpr auto kZeroDivide = cp1251::FromUtf8("Деление на ноль при вычислении с плавающей точкой");
constexpr auto kInvalidOp = cp1251::FromUtf8("Недопустимая операция с плавающей точкой");

// The overflow bit of the x87 status word.
constexpr std::uint16_t kX87Overflow = 0x08;

// The precision and rounding fields of the x87 control word: 11 is the 64-bit significand,
// 00 rounding to nearest.
constexpr std::uint16_t kX87Precision = 0x0300;
constexpr std::uint16_t kX87Rounding = 0x0C00;

// The control word through the processor's own two instructions, the same on every system
// this builds for (Windows has no fpu_control.h).
std::uint16_t X87Control() {
  std::uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

void SetX87Control(std::uint16_t word) {
  asm volatile("fldcw %0" : : "m"(word));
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
  const std::uint16_t word = X87Control();
  SetX87Control(static_cast<std::uint16_t>((word & ~kX87Rounding) | kX87Precision));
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
