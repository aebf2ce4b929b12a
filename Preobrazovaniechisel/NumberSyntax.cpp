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

// The bytes of one block of up to 64, one bit per byte and kind.
struct BlockKinds {
  std::uint64_t number;
  std::uint64_t digit;
  std::uint64_t minus;
  std::uint64_t separator;
  std::uint64_t exponent;
  // The same kinds from byte at (below 64) on.
  BlockKinds From(std::uint32_t at) const {
    return {number >> at, digit >> at, minus >> at, separator >> at, exponent >> at};
  }
};
constexpr std::uint32_t kBlock = platform::kByteBlock;
constexpr std::uint32_t kWindow = 2 * kBlock;

platform::ByteKindsWanted Wanted() {
  const NumberClassTable& c = NumberClasses;
  return {c.zero, c.minus, {c.separators[0], c.separators[1]}, {c.exponents[0], c.exponents[1]}};
}

// The kinds of the 32 bytes at p, from the few bytes that blockScan names.
BlockKinds KindsOfBlock(const char* p, const platform::ByteKindsWanted& wanted) {
  const platform::ByteKinds kinds = platform::ClassifyBlock(p, wanted);
  BlockKinds k{};
  k.digit = kinds.digit;
  k.minus = kinds.minus;
  k.separator = kinds.separator;
  k.exponent = kinds.exponent;
  k.number = k.digit | k.minus | k.separator | k.exponent;
  return k;
}

// The same for the 64 bytes at p.
BlockKinds ClassifyWindow(const char* p, const platform::BlockClassifier& classify) {
  const platform::ByteKinds low = classify(p);
  const platform::ByteKinds high = classify(p + kBlock);
  BlockKinds k{};
  k.digit = low.digit | std::uint64_t{high.digit} << kBlock;
  k.minus = low.minus | std::uint64_t{high.minus} << kBlock;
  k.separator = low.separator | std::uint64_t{high.separator} << kBlock;
  k.exponent = low.exponent | std::uint64_t{high.exponent} << kBlock;
  k.number = k.digit | k.minus | k.separator | k.exponent;
  return k;
}

// The window a block further on: its second block, then next.
BlockKinds Slide(const BlockKinds& k, const platform::ByteKinds& next) {
  BlockKinds slid = k.From(kBlock);
  slid.digit |= std::uint64_t{next.digit} << kBlock;
  slid.minus |= std::uint64_t{next.minus} << kBlock;
  slid.separator |= std::uint64_t{next.separator} << kBlock;
  slid.exponent |= std::uint64_t{next.exponent} << kBlock;
  slid.number |= std::uint64_t{next.digit | next.minus | next.separator | next.exponent} << kBlock;
  return slid;
}

// The count of digits from bit at on.
std::uint32_t DigitsFrom(const BlockKinds& k, std::uint32_t at) {
  return static_cast<std::uint32_t>(std::countr_zero(~(k.digit >> at)));
}

// The grammar over the bytes [0, length) of a block, length below the block's bytes, the byte
// at length no number character and no '+' among them.
inline bool IsNumberBlock(const BlockKinds& k, std::uint32_t length) {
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
  const BlockKinds k = KindsOfBlock(start, Wanted());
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

namespace {

// The run at start, measured and checked byte by byte, as FindNumberToken does when a block
// cannot tell; returns where the search goes on, and writes the token when it is a number.
const char* ScanRunByBytes(const char* start, const char* end, NumberToken* token, const char* text,
                           bool& found) {
  const auto run = MeasureRun(start, static_cast<std::uint32_t>(end - start));
  found = IsNumberText(start, run);
  if (found) {
    *token = {static_cast<std::uint32_t>(start - text), run};
    return start + run;
  }
  // The byte that ended the run goes too (FindNumberToken's skip).
  return end - start > run ? start + run + 1 : end;
}

}  // namespace

std::uint32_t FindNumberTokens(NumberToken* tokens, std::uint32_t room, const char* text,
                               std::uint32_t n, std::uint32_t& next) {
  std::uint32_t count = 0;
  next = n;
  if (text == nullptr || room == 0) return 0;
  const char* const end = text + n;
  const char* p = text;
  if (NumberClasses.blockScan) {
    const platform::BlockClassifier classify(Wanted());
    // The window is the 64 bytes at p, two blocks that are each classified once: it moves on by
    // a block once the search has passed its first one, so that a run that starts there and is
    // no longer than a block ends inside it. Longer runs and a '+' that carries a run on are
    // measured byte by byte, and a new window starts after them.
    while (count < room && end - p >= kWindow) {
      BlockKinds k = ClassifyWindow(p, classify);
      std::uint32_t at = 0;  // where the search goes on, from p
      for (;;) {
        if (at >= kBlock) {
          p += kBlock;
          at -= kBlock;
          if (end - p < kWindow) {
            p += at;
            break;
          }
          k = Slide(k, classify(p + kBlock));
          continue;
        }
        const std::uint64_t ahead = k.number >> at;
        if (ahead == 0) {
          at = kWindow;
          continue;
        }
        const std::uint32_t start = at + static_cast<std::uint32_t>(std::countr_zero(ahead));
        if (start >= kBlock) {
          at = start;
          continue;
        }
        const BlockKinds run = k.From(start);
        const auto length = static_cast<std::uint32_t>(std::countr_zero(~run.number));
        // The byte after the run is looked at only after a letter, which a number seldom ends in.
        const bool plus = start + length < kWindow && (run.exponent >> (length - 1) & 1) != 0 &&
                          p[start + length] == kExponentPlus;
        if (start + length >= kWindow || plus) {
          bool found = false;
          p = ScanRunByBytes(p + start, end, tokens + count, text, found);
          count += found ? 1 : 0;
          break;
        }
        if (IsNumberBlock(run, length)) {
          tokens[count++] = {static_cast<std::uint32_t>(p - text) + start, length};
          at = start + length;
          if (count == room) {
            p += at;
            break;
          }
        } else {
          at = start + length + 1;
        }
      }
    }
  }
  // The last bytes, fewer than a window, one token at a time.
  while (count < room && p < end) {
    std::uint32_t length = 0;
    const char* token = FindNumberToken(length, p, static_cast<std::uint32_t>(end - p));
    if (token == nullptr) {
      p = end;
      break;
    }
    tokens[count++] = {static_cast<std::uint32_t>(token - text), length};
    p = token + length;
  }
  next = static_cast<std::uint32_t>(p - text);
  return count;
}
