#include "Preobrazovaniechisel/NumberSyntax.h"

#include "Operaciisostrokami/Operaciisostrokami.h"
#include "Preobrazovaniechisel/NumberChars.h"

namespace {

// Spreadsheets write exponents with a plus sign; it is accepted right after the letter only.
constexpr char kExponentPlus = '+';

// The first of two characters within the n bytes: preferred first, the other only when the
// preferred one is absent.
const char* FindFirstOf(const char* text, char preferred, char other, std::uint32_t n) {
  const char* found = FindChar(text, preferred, n);
  return found != nullptr ? found : FindChar(text, other, n);
}

std::uint32_t CountDigits(const char* text, std::uint32_t n) {
  return CountAnyOf(text, NumberChars.digitSet, n, kDigitSetSize);
}

bool IsExponentLetter(char byte) {
  return byte == NumberChars.exponentChar || byte == NumberChars.exponentCharUpper;
}

// Length of the run of number characters at text, within the n bytes. An exponent letter
// directly followed by '+' carries the run on through the '+'.
std::uint32_t MeasureRun(const char* text, std::uint32_t n) {
  std::uint32_t run = SpanAnyOf(text, NumberChars.numberCharSet, n, kNumberCharSetSize);
  while (run > 0 && run < n && IsExponentLetter(text[run - 1]) && text[run] == kExponentPlus) {
    ++run;
    run += SpanAnyOf(text + run, NumberChars.numberCharSet, n - run, kNumberCharSetSize);
  }
  return run;
}

}  // namespace

bool IsNumberText(const char* text, std::uint32_t n) {
  if (text == nullptr || n == 0) return false;
  const char* separator =
      FindFirstOf(text, NumberChars.decimalSeparator, NumberChars.altSeparator, n);
  const char* exponent =
      FindFirstOf(text, NumberChars.exponentChar, NumberChars.exponentCharUpper, n);
  if (separator != nullptr && exponent != nullptr && separator > exponent) return false;

  // Three segments that add up to n: integer, fraction (from the separator), exponent (from
  // the letter).
  const char* end = text + n;
  const char* fractionStart =
      separator != nullptr ? separator : (exponent != nullptr ? exponent : end);
  const char* exponentStart = exponent != nullptr ? exponent : end;
  const auto integerLength = static_cast<std::uint32_t>(fractionStart - text);
  const auto fractionLength = static_cast<std::uint32_t>(exponentStart - fractionStart);
  const auto exponentLength = static_cast<std::uint32_t>(end - exponentStart);

  const std::uint32_t integerDigits = CountDigits(text, integerLength);
  const std::uint32_t fractionDigits = CountDigits(fractionStart, fractionLength);
  const std::uint32_t exponentDigits = CountDigits(exponentStart, exponentLength);
  if (integerDigits == 0) return false;
  if (fractionLength != 0 && fractionDigits == 0) return false;
  if (exponentLength != 0 && exponentDigits == 0) return false;

  // Every byte that is not a digit must be the one sign or the one separator or letter.
  const std::uint32_t integerSigns = text[0] == NumberChars.minusChar ? 1 : 0;
  if (integerLength != integerDigits + integerSigns) return false;
  if (fractionLength != 0 && fractionLength != fractionDigits + 1) return false;
  if (exponentLength != 0) {
    // The segment holds a digit, so the byte after the letter lies inside the range.
    const char sign = exponentStart[1];
    const std::uint32_t exponentSigns =
        (sign == NumberChars.minusChar || sign == kExponentPlus) ? 1 : 0;
    if (exponentLength != exponentDigits + 1 + exponentSigns) return false;
  }
  return true;
}

const char* FindNumberToken(std::uint32_t& length, const char* text, std::uint32_t n) {
  length = 0;
  const char* end = text != nullptr ? text + n : nullptr;
  const char* start = FindAnyOf(text, NumberChars.numberCharSet, n, kNumberCharSetSize);
  while (start != nullptr) {
    const auto rest = static_cast<std::uint32_t>(end - start);
    const std::uint32_t run = MeasureRun(start, rest);
    if (IsNumberText(start, run)) {
      length = run;
      return start;
    }
    // A run is taken only as a whole: skip it and the byte that ended it.
    if (run + 1 >= rest) return nullptr;
    start =
        FindAnyOf(start + run + 1, NumberChars.numberCharSet, rest - run - 1, kNumberCharSetSize);
  }
  return nullptr;
}
