// The kinds of the 32 bytes of a block that the number scan looks for, one bit per byte (bit i
// for p[i]): in one go with the processor's vector instructions where it has them, else byte
// by byte. Both ways are compiled everywhere they can be, so that the tests compare them.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#define TAVREL_BYTE_SCAN_SSE2 1
#endif

namespace platform {

inline constexpr unsigned kByteBlock = 32;

// The bytes to look for.
struct ByteKindsWanted {
  char zero;  // digits are the ten bytes from zero on
  char minus;
  char separators[2];  // either one
  char exponents[2];   // either one
};

struct ByteKinds {
  std::uint32_t digit = 0;
  std::uint32_t minus = 0;
  std::uint32_t separator = 0;
  std::uint32_t exponent = 0;
  bool operator==(const ByteKinds&) const = default;
};

// Byte by byte, for every processor.
inline ByteKinds ClassifyBlockPortable(const char* p, const ByteKindsWanted& w) {
  ByteKinds k;
  for (unsigned i = 0; i < kByteBlock; ++i) {
    const char x = p[i];
    const std::uint32_t bit = std::uint32_t{1} << i;
    if (static_cast<unsigned char>(x - w.zero) <= 9) k.digit |= bit;
    if (x == w.minus) k.minus |= bit;
    if (x == w.separators[0] || x == w.separators[1]) k.separator |= bit;
    if (x == w.exponents[0] || x == w.exponents[1]) k.exponent |= bit;
  }
  return k;
}

#ifdef TAVREL_BYTE_SCAN_SSE2
namespace detail {
inline std::uint32_t Bits(__m128i low, __m128i high) {
  return static_cast<std::uint32_t>(_mm_movemask_epi8(low)) |
         static_cast<std::uint32_t>(_mm_movemask_epi8(high)) << 16;
}
}  // namespace detail

// Sixteen bytes at a time.
inline ByteKinds ClassifyBlockSse2(const char* p, const ByteKindsWanted& w) {
  const __m128i bytes[2] = {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16))};
  __m128i kinds[2][4];
  for (int h = 0; h < 2; ++h) {
    const __m128i x = bytes[h];
    const __m128i offset = _mm_sub_epi8(x, _mm_set1_epi8(w.zero));  // a digit is below 10
    kinds[h][0] = _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(9)), offset);
    kinds[h][1] = _mm_cmpeq_epi8(x, _mm_set1_epi8(w.minus));
    kinds[h][2] = _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(w.separators[0])),
                               _mm_cmpeq_epi8(x, _mm_set1_epi8(w.separators[1])));
    kinds[h][3] = _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(w.exponents[0])),
                               _mm_cmpeq_epi8(x, _mm_set1_epi8(w.exponents[1])));
  }
  ByteKinds k;
  k.digit = detail::Bits(kinds[0][0], kinds[1][0]);
  k.minus = detail::Bits(kinds[0][1], kinds[1][1]);
  k.separator = detail::Bits(kinds[0][2], kinds[1][2]);
  k.exponent = detail::Bits(kinds[0][3], kinds[1][3]);
  return k;
}
#endif

// The kinds of the kByteBlock bytes at p, the fastest way this processor has.
inline ByteKinds ClassifyBlock(const char* p, const ByteKindsWanted& w) {
#ifdef TAVREL_BYTE_SCAN_SSE2
  return ClassifyBlockSse2(p, w);
#else
  return ClassifyBlockPortable(p, w);
#endif
}

// ClassifyBlock for many blocks with the same wanted bytes: what they are compared with is made
// ready once, not once a block.
class BlockClassifier {
 public:
  explicit BlockClassifier(const ByteKindsWanted& w)
#ifdef TAVREL_BYTE_SCAN_SSE2
      : zero_(_mm_set1_epi8(w.zero)),
        nine_(_mm_set1_epi8(9)),
        minus_(_mm_set1_epi8(w.minus)),
        separators_{_mm_set1_epi8(w.separators[0]), _mm_set1_epi8(w.separators[1])},
        exponents_{_mm_set1_epi8(w.exponents[0]), _mm_set1_epi8(w.exponents[1])} {}
#else
      : wanted_(w) {
  }
#endif

        ByteKinds
        operator()(const char* p) const {
#ifdef TAVREL_BYTE_SCAN_SSE2
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    ByteKinds k;
    k.digit = detail::Bits(Digits(low), Digits(high));
    k.minus = detail::Bits(_mm_cmpeq_epi8(low, minus_), _mm_cmpeq_epi8(high, minus_));
    k.separator = detail::Bits(EitherOf(low, separators_), EitherOf(high, separators_));
    k.exponent = detail::Bits(EitherOf(low, exponents_), EitherOf(high, exponents_));
    return k;
#else
    return ClassifyBlockPortable(p, wanted_);
#endif
  }

 private:
#ifdef TAVREL_BYTE_SCAN_SSE2
  __m128i Digits(__m128i x) const {
    const __m128i offset = _mm_sub_epi8(x, zero_);  // a digit is below 10
    return _mm_cmpeq_epi8(_mm_min_epu8(offset, nine_), offset);
  }
  static __m128i EitherOf(__m128i x, const __m128i (&pair)[2]) {
    return _mm_or_si128(_mm_cmpeq_epi8(x, pair[0]), _mm_cmpeq_epi8(x, pair[1]));
  }
  __m128i zero_;
  __m128i nine_;
  __m128i minus_;
  __m128i separators_[2];
  __m128i exponents_[2];
#else
  ByteKindsWanted wanted_;
#endif
};

}  // namespace platform
