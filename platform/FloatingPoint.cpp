#include "platform/FloatingPoint.h"

#include <fpu_control.h>

#include "platform/Cp1251.h"

namespace {
constexpr auto kOverflow = cp1251::FromUtf8("Переполнение при вычислении с плавающей точкой");
constexpr auto kZeroDivide = cp1251::FromUtf8("Деление на ноль при вычислении с плавающей точкой");
constexpr auto kInvalidOp = cp1251::FromUtf8("Недопустимая операция с плавающей точкой");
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
