#include "Preobrazovaniechisel/NumberSyntax.h"

#include <bit>

#include "Preobrazovaniechisel/NumberChars.h"
#include "platform/ByteScan.h"

namespace {

// The first byte at or after p that is not of the class, or end.
const char* SkipClass(const char* p, const char* end, std::uint8_t flag) {
  while (p < end && (NumberClasses[*p] & flag) != 0) ++p;
  return p;
}

// Past a run of one or more digits at p; null when p holds no digit.
const char* SkipDigits(const char* p, const char* end) {
  const char* after = SkipClass(p, end, kDigitClass);
  return after != p ? after : nullptr;
}

// Length of the run of number characters at text, within the n bytes. An exponent letter
// directly followed by '+' carries the run on through the '+'.
std::uint32_t MeasureRun(const char* text, std::uint32_t n) {
  const char* end = text + n;
  const char* p = SkipClass(text, end, kNumberCharClass);
  while (p > text && p < end && (NumberClasses[p[-1]] & kExponentClass) != 0 &&
         *p == kExponentPlus) {
    p = SkipClass(p + 1, end, kNumberCharClass);
  }
  return static_cast<std::uint32_t>(p - text);
}

// The bytes of one 32-byte block, one bit per byte and kind.
struct BlockKinds {
  std::uint32_t number;
  std::uint32_t digit;
  std::uint32_t minus;
  std::uint32_t separator;
  std::uint32_t exponent;
};
constexpr std::uint32_t kBlock = platform::kByteBlock;

// The kinds of the 32 bytes at p, from the few bytes that blockScan names.
BlockKinds ClassifyBlock(const char* p) {
  const NumberClassTable& c = NumberClasses;
  const platform::ByteKindsWanted wanted{
      c.zero, c.minus, {c.separators[0], c.separators[1]}, {c.exponents[0], c.exponents[1]}};
  const platform::ByteKinds kinds = platform::ClassifyBlock(p, wanted);
  BlockKinds k{};
  k.digit = kinds.digit;
  k.minus = kinds.minus;
  k.separator = kinds.separator;
  k.exponent = kinds.exponent;
  k.number = k.digit | k.minus | k.separator | k.exponent;
  return k;
}

// The count of digits from bit at on.
std::uint32_t DigitsFrom(const BlockKinds& k, std::uint32_t at) {
  return static_cast<std::uint32_t>(std::countr_zero(~(k.digit >> at)));
}

// The grammar over the bytes [0, length) of a block, length below 32 and no '+' among them.
bool IsNumberBlock(const BlockKinds& k, std::uint32_t length) {
  std::uint32_t at = k.minus & 1;
  std::uint32_t digits = DigitsFrom(k, at);
  if (digits == 0) return false;
  at += digits;
  if (at < length && (k.separator >> at & 1) != 0) {
    digits = DigitsFrom(k, ++at);
    if (digits == 0) return false;
    at += digits;
  }
  if (at < length && (k.exponent >> at & 1) != 0) {
    ++at;
    at += k.minus >> at & 1;
    digits = DigitsFrom(k, at);
    if (digits == 0) return false;
    at += digits;
  }
  return at == length;
}

// The run at start and whether it is a number, from one block: false when the block cannot
// tell (fewer than 32 bytes left, a run of 32 bytes or more, or a '+' that carries the run on),
// and the bytes are then measured and checked one by one.
bool MeasureRunInBlock(const char* start, std::uint32_t rest, std::uint32_t& run, bool& number) {
  if (!NumberClasses.blockScan || rest < kBlock) return false;
  const BlockKinds k = ClassifyBlock(start);
  if (k.number == UINT32_MAX) return false;
  const auto length = static_cast<std::uint32_t>(std::countr_zero(~k.number));
  if (length > 0 && start[length] == kExponentPlus && (k.exponent >> (length - 1) & 1) != 0) {
    return false;
  }
  run = length;
  number = length > 0 && IsNumberBlock(k, length);
  return true;
}

}  // namespace

// One pass over the grammar. It accepts what the count of digits in the three segments (up to
// the first separator, up to the first exponent letter, the rest) accepts: a second separator
// or letter, a sign elsewhere or any other byte always ends the pass before the end.
bool ScanNumberText(const char* text, std::uint32_t n, NumberTextParts& parts) {
  if (text == nullptr || n == 0) return false;
  const char* end = text + n;
  const char* p = text;
  if (*p == NumberChars.minusChar) ++p;
  p = SkipDigits(p, end);
  if (p == nullptr) return false;
  parts.separator = nullptr;
  parts.letter = nullptr;
  if (p < end && (NumberClasses[*p] & kSeparatorClass) != 0) {
    parts.separator = p;
    p = SkipDigits(p + 1, end);
    if (p == nullptr) return false;
  }
  if (p < end && (NumberClasses[*p] & kExponentClass) != 0) {
    parts.letter = p++;
    if (p < end && (*p == NumberChars.minusChar || *p == kExponentPlus)) ++p;
    p = SkipDigits(p, end);
    if (p == nullptr) return false;
  }
  return p == end;
}

bool IsNumberText(const char* text, std::uint32_t n) {
  NumberTextParts parts;
  return ScanNumberText(text, n, parts);
}

const char* FindNumberToken(std::uint32_t& length, const char* text, std::uint32_t n) {
  length = 0;
  if (text == nullptr) return nullptr;
  const char* end = text + n;
  const char* start = text;
  for (;;) {
    while (start < end && (NumberClasses[*start] & kNumberCharClass) == 0) ++start;
    if (start == end) return nullptr;
    const auto rest = static_cast<std::uint32_t>(end - start);
    std::uint32_t run = 0;
    bool number = false;
    if (!MeasureRunInBlock(start, rest, run, number)) {
      run = MeasureRun(start, rest);
      number = IsNumberText(start, run);
    }
    if (number) {
      length = run;
      return start;
    }
    // A run is taken only as a whole: skip it and the byte that ended it.
    if (run + 1 >= rest) return nullptr;
    start += run + 1;
  }
}
