// ParseNumber's invariants: a known result code, the value untouched on -1 and -2, finite on 0,
// and every text FormatNumber writes reads back with 0, or, for a value beyond the exponents the
// parse accepts, is refused as out of range with -3.
#include <cmath>
#include <cstdlib>
#include <string>

#include "Preobrazovaniechisel/FormatExtreme.h"
#include "Preobrazovaniechisel/FormatFixed.h"
#include "Preobrazovaniechisel/ParseNumber.h"
#include "Vvodchisel/Vvodchisel.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr double kUntouched = -1234.5678;

void CheckFormatReadsBack(double value) {
  if (!std::isfinite(value)) return;
  const std::string text = FormatNumber(value, 14);
  double back = 0;
  if (text.empty()) std::abort();
  const int result = ParseNumber(back, text.data(), static_cast<std::uint32_t>(text.size()), false);
  const double mag = std::fabs(value);
  const bool extreme = mag != 0 && ScientificLosesDigits(mag, DecimalExponent(mag), 14);
  if (result != 0 && !(result == kParseExponentRange && extreme)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Platform();
  const auto text = fuzz::ExactCopy(data, size);
  double value = kUntouched;
  int result = 0;
  try {
    result = ParseNumber(value, text.get(), static_cast<std::uint32_t>(size), false);
  } catch (const EOverflow&) {
    if (fuzz::Bits(value) != fuzz::Bits(kUntouched)) std::abort();
    return 0;
  }
  if (result < -3 || result > 0) std::abort();
  if ((result == -1 || result == -2) && fuzz::Bits(value) != fuzz::Bits(kUntouched)) std::abort();
  if (result == 0 && !std::isfinite(value)) std::abort();
  if (result == 0) CheckFormatReadsBack(value);
  if (size == sizeof(double)) {  // eight bytes are also a double to format
    double raw;
    std::memcpy(&raw, data, sizeof raw);
    CheckFormatReadsBack(raw);
  }
  return 0;
}
