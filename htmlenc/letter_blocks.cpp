#include "htmlenc/letter_blocks.hpp"

#include <array>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define HTMLENC_SSSE3 1
#include <immintrin.h>
#endif

namespace htmlenc {
namespace {

const std::uint8_t* asciiBlocks(const std::uint8_t* p, const std::uint8_t* stop, char*& out) {
  char* o = out;
  while (stop - p >= static_cast<std::ptrdiff_t>(letterBlockSize)) {
    std::uint64_t w[2];
    std::memcpy(w, p, sizeof w);
    if (((w[0] | w[1]) & 0x8080808080808080ull) != 0) break;
    std::memcpy(o, w, sizeof w);
    p += letterBlockSize;
    o += letterBlockSize;
  }
  out = o;
  return p;
}

#ifdef HTMLENC_SSSE3

// For each set of dropped positions among eight (bit i: byte i is a lead
// byte), the byte shuffle that packs the kept ones to the front.
struct Packing {
  alignas(8) std::array<std::uint8_t, 8> order{};
  std::uint8_t kept = 0;
};

constexpr std::array<Packing, 256> packings = [] {
  std::array<Packing, 256> t{};
  for (unsigned drop = 0; drop < 256; ++drop) {
    std::uint8_t k = 0;
    for (std::uint8_t i = 0; i < 8; ++i) {
      if ((drop >> i & 1u) == 0) t[drop].order[k++] = i;
    }
    t[drop].kept = k;
    // A set high bit makes the shuffle write a zero; those bytes are scratch.
    for (std::uint8_t i = k; i < 8; ++i) t[drop].order[i] = 0x80;
  }
  return t;
}();

__attribute__((target("ssse3"))) const std::uint8_t* ssse3Blocks(const std::uint8_t* p,
                                                                 const std::uint8_t* stop, char*& out) {
  char* o = out;
  const __m128i d0 = _mm_set1_epi8(static_cast<char>(0xD0));
  const __m128i d1 = _mm_set1_epi8(static_cast<char>(0xD1));
  const __m128i x81 = _mm_set1_epi8(static_cast<char>(0x81));
  const __m128i x90 = _mm_set1_epi8(static_cast<char>(0x90));
  const __m128i x91 = _mm_set1_epi8(static_cast<char>(0x91));
  const __m128i xC0 = _mm_set1_epi8(static_cast<char>(0xC0));
  // Added to a second byte after D0: 0x90..0xBF become 0x80..0xAF; 0x81 (Ё)
  // becomes 0xF0. After D1: 0x80..0x8F become 0xE0..0xEF; 0x91 (ё) 0xF1.
  const __m128i afterD0Delta = _mm_set1_epi8(-0x10);
  const __m128i yoD0Delta = _mm_set1_epi8(static_cast<char>((0xF0 - 0x81) ^ 0xF0));
  const __m128i afterD1Delta = _mm_set1_epi8(0x60);
  while (stop - p >= static_cast<std::ptrdiff_t>(letterBlockSize)) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(v));
    if (high == 0) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v);
      p += letterBlockSize;
      o += letterBlockSize;
      continue;
    }
    const unsigned lead =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, d0), _mm_cmpeq_epi8(v, d1))));
    // 0x80..0xBF, as signed bytes the ones below -64.
    const unsigned second = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(v, xC0)));
    // Every byte of 0x80 or above a D0 or D1 lead or the byte right after
    // one, and that byte always 0x80..0xBF. Then no lead can be another's
    // second byte, and the block is read as the byte-by-byte way reads it.
    if ((lead | second) != high || second != ((lead << 1) & 0xFFFFu)) break;
    const __m128i prev = _mm_slli_si128(v, 1);
    const __m128i afterD0 = _mm_cmpeq_epi8(prev, d0);
    const __m128i afterD1 = _mm_cmpeq_epi8(prev, d1);
    const __m128i is81 = _mm_cmpeq_epi8(v, x81);
    const __m128i below90 = _mm_cmplt_epi8(v, x90);  // of the second bytes, 0x80..0x8F
    const __m128i notLetter =
        _mm_or_si128(_mm_andnot_si128(is81, _mm_and_si128(afterD0, below90)),
                     _mm_andnot_si128(_mm_or_si128(below90, _mm_cmpeq_epi8(v, x91)), afterD1));
    if (_mm_movemask_epi8(notLetter) != 0) break;
    const __m128i d0Delta = _mm_xor_si128(afterD0Delta, _mm_and_si128(is81, yoD0Delta));
    const __m128i delta = _mm_or_si128(_mm_and_si128(afterD0, d0Delta), _mm_and_si128(afterD1, afterD1Delta));
    // Each letter lands on its second byte; the leads are dropped.
    const __m128i bytes = _mm_add_epi8(v, delta);
    const Packing& lo = packings[lead & 0xFFu];
    const Packing& hi = packings[(lead >> 8) & 0xFFu];
    const __m128i loOrder = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(lo.order.data()));
    const __m128i hiOrder = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(hi.order.data()));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_shuffle_epi8(bytes, loOrder));
    o += lo.kept;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_shuffle_epi8(_mm_srli_si128(bytes, 8), hiOrder));
    o += hi.kept;
    // A lead in the last byte is dropped here and read again with its second byte.
    p += letterBlockSize - (lead >> 15);
  }
  out = o;
  return p;
}

#endif

using BlockConverter = const std::uint8_t* (*)(const std::uint8_t*, const std::uint8_t*, char*&);

BlockConverter pickConverter() {
#ifdef HTMLENC_SSSE3
  if (__builtin_cpu_supports("ssse3")) return ssse3Blocks;
#endif
  return asciiBlocks;
}

const BlockConverter blockConverter = pickConverter();

}  // namespace

const std::uint8_t* convertLetterBlocks(const std::uint8_t* p, const std::uint8_t* stop, char*& out) {
  return blockConverter(p, stop, out);
}

}  // namespace htmlenc
