#include "htmlenc/letter_blocks.hpp"

#include <array>
#include <cstddef>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define HTMLENC_X86_BLOCKS 1
#include <immintrin.h>
#endif

namespace htmlenc {
namespace {

const std::uint8_t* asciiBlocks(const std::uint8_t* p, const std::uint8_t* stop, char*& out) {
  char* o = out;
  while (stop - p >= 16) {
    std::uint64_t w[2];
    std::memcpy(w, p, sizeof w);
    if (((w[0] | w[1]) & 0x8080808080808080ull) != 0) break;
    std::memcpy(o, w, sizeof w);
    p += 16;
    o += 16;
  }
  out = o;
  return p;
}

#ifdef HTMLENC_X86_BLOCKS

// How a block is read. Each letter's code page 866 byte is made on its second
// byte, by adding to it: after D0, 0x90..0xBF become 0x80..0xAF and 0x81 (Ё)
// becomes 0xF0; after D1, 0x80..0x8F become 0xE0..0xEF and 0x91 (ё) 0xF1. The
// leads are then dropped. A second byte (0x80..0xBF) is never a lead, so in a
// run of ASCII bytes and such pairs from a block's start every lead is read
// as the byte-by-byte way reads it.
constexpr char afterD0Delta = -0x10;
constexpr char yoAfterD0Delta = static_cast<char>(0xF0 - 0x81);
constexpr char afterD1Delta = 0x60;

// For each set of dropped positions among eight (bit i: byte i), the byte
// shuffle that packs the kept ones to the front, and how many they are. A set
// high bit makes the shuffle write a zero: scratch past the kept bytes.
struct Packings {
  std::array<std::uint64_t, 256> order{};
  std::array<std::uint8_t, 256> kept{};
};

constexpr Packings packings = [] {
  Packings t;
  for (unsigned drop = 0; drop < 256; ++drop) {
    unsigned k = 0;
    std::uint64_t order = 0;
    for (unsigned i = 0; i < 8; ++i) {
      if ((drop >> i & 1u) == 0) order |= std::uint64_t{i} << (8 * k++);
    }
    for (unsigned i = k; i < 8; ++i) order |= std::uint64_t{0x80} << (8 * i);
    t.order[drop] = order;
    t.kept[drop] = static_cast<std::uint8_t>(k);
  }
  return t;
}();

// The same shuffle for the second eight bytes of a 16-byte lane.
constexpr std::uint64_t upperHalf = 0x0808080808080808ull;

// Drop bits for the bytes of a block from bit `run` on.
constexpr unsigned dropFrom(unsigned run, unsigned blockBits) {
  return static_cast<unsigned>((~std::uint64_t{0} << run) & ((std::uint64_t{1} << blockBits) - 1));
}

// Both ways below read a block the same way. With prev each byte's
// predecessor (for the first byte of a block, the last of the one before):
// the taken bytes are the ASCII bytes, the second bytes of letters, and their
// leads; a lead in the last byte is taken on trust, its second byte being the
// first of the next block, which must then be a letter's. The first byte that
// is not taken ends the run, and the byte-by-byte way goes on there, or at
// the lead taken on trust when the next block's first byte lets it down.

__attribute__((target("ssse3"))) const std::uint8_t* ssse3Blocks(const std::uint8_t* p,
                                                                 const std::uint8_t* stop, char*& out) {
  constexpr unsigned size = 16;
  constexpr unsigned blockBits = 0xFFFFu;
  char* o = out;
  const __m128i d0 = _mm_set1_epi8(static_cast<char>(0xD0));
  const __m128i d1 = _mm_set1_epi8(static_cast<char>(0xD1));
  const __m128i x81 = _mm_set1_epi8(static_cast<char>(0x81));
  const __m128i x90 = _mm_set1_epi8(static_cast<char>(0x90));
  const __m128i x91 = _mm_set1_epi8(static_cast<char>(0x91));
  const __m128i xC0 = _mm_set1_epi8(static_cast<char>(0xC0));
  const __m128i d0Delta = _mm_set1_epi8(afterD0Delta);
  const __m128i yoD0Delta = _mm_set1_epi8(static_cast<char>(yoAfterD0Delta ^ afterD0Delta));
  const __m128i d1Delta = _mm_set1_epi8(afterD1Delta);
  __m128i last = _mm_setzero_si128();  // the block before; zero: p starts a character
  unsigned trusted = 0;                // 1: the block before ends in a lead taken on trust
  while (stop - p >= size) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto high = static_cast<unsigned>(_mm_movemask_epi8(v));
    if ((high | trusted) == 0) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v);
      p += size;
      o += size;
      last = v;
      continue;
    }
    const __m128i isLead = _mm_or_si128(_mm_cmpeq_epi8(v, d0), _mm_cmpeq_epi8(v, d1));
    const __m128i isSecond = _mm_cmplt_epi8(v, xC0);  // 0x80..0xBF are the signed bytes below -64
    const __m128i prev = _mm_alignr_epi8(v, last, 15);
    const __m128i afterD0 = _mm_cmpeq_epi8(prev, d0);
    const __m128i afterD1 = _mm_cmpeq_epi8(prev, d1);
    const __m128i is81 = _mm_cmpeq_epi8(v, x81);
    const __m128i below90 = _mm_cmplt_epi8(v, x90);  // 0x80..0x8F
    const __m128i d0Letter = _mm_or_si128(is81, _mm_andnot_si128(below90, isSecond));
    const __m128i d1Letter = _mm_and_si128(isSecond, _mm_or_si128(below90, _mm_cmpeq_epi8(v, x91)));
    const __m128i isLetter = _mm_or_si128(_mm_and_si128(afterD0, d0Letter), _mm_and_si128(afterD1, d1Letter));
    const auto lead = static_cast<unsigned>(_mm_movemask_epi8(isLead));
    const auto letter = static_cast<unsigned>(_mm_movemask_epi8(isLetter));
    // After a lead taken on trust the first byte is taken only as a letter.
    const unsigned takenLead = lead & ((letter >> 1) | (1u << (size - 1)));
    const unsigned taken = ((~high & blockBits) | letter | takenLead) & ~(trusted & ~letter);
    const __m128i delta =
        _mm_or_si128(_mm_and_si128(afterD0, _mm_xor_si128(d0Delta, _mm_and_si128(is81, yoD0Delta))),
                     _mm_and_si128(afterD1, d1Delta));
    const __m128i bytes = _mm_add_epi8(v, delta);
    const unsigned run = taken == blockBits ? size : static_cast<unsigned>(__builtin_ctz(~taken));
    const unsigned drop = lead | dropFrom(run, size);
    const unsigned q0 = drop & 0xFFu;
    const unsigned q1 = drop >> 8;
    const __m128i order = _mm_set_epi64x(static_cast<long long>(packings.order[q1] + upperHalf),
                                         static_cast<long long>(packings.order[q0]));
    const __m128i packed = _mm_shuffle_epi8(bytes, order);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o), packed);
    o += packings.kept[q0];
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_srli_si128(packed, 8));
    o += packings.kept[q1];
    if (run != size) {
      p += run;
      // A first byte that lets down the lead before: that lead is not written yet.
      if (run == 0) p -= trusted;
      out = o;
      return p;
    }
    p += size;
    trusted = lead >> (size - 1);
    last = v;
  }
  out = o;
  return p - trusted;
}

__attribute__((target("avx2"))) const std::uint8_t* avx2Blocks(const std::uint8_t* p,
                                                               const std::uint8_t* stop, char*& out) {
  constexpr unsigned size = 32;
  constexpr unsigned blockBits = ~0u;
  char* o = out;
  const __m256i d0 = _mm256_set1_epi8(static_cast<char>(0xD0));
  const __m256i d1 = _mm256_set1_epi8(static_cast<char>(0xD1));
  const __m256i x81 = _mm256_set1_epi8(static_cast<char>(0x81));
  const __m256i x90 = _mm256_set1_epi8(static_cast<char>(0x90));
  const __m256i x91 = _mm256_set1_epi8(static_cast<char>(0x91));
  const __m256i xC0 = _mm256_set1_epi8(static_cast<char>(0xC0));
  const __m256i d0Delta = _mm256_set1_epi8(afterD0Delta);
  const __m256i yoD0Delta = _mm256_set1_epi8(static_cast<char>(yoAfterD0Delta ^ afterD0Delta));
  const __m256i d1Delta = _mm256_set1_epi8(afterD1Delta);
  __m256i last = _mm256_setzero_si256();  // the block before; zero: p starts a character
  unsigned trusted = 0;                   // 1: the block before ends in a lead taken on trust
  while (stop - p >= size) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const auto high = static_cast<unsigned>(_mm256_movemask_epi8(v));
    if ((high | trusted) == 0) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), v);
      p += size;
      o += size;
      last = v;
      continue;
    }
    const __m256i isLead = _mm256_or_si256(_mm256_cmpeq_epi8(v, d0), _mm256_cmpeq_epi8(v, d1));
    const __m256i isSecond = _mm256_cmpgt_epi8(xC0, v);  // 0x80..0xBF are the signed bytes below -64
    // The bytes shifted up by one across the two lanes and from the block before.
    const __m256i prev = _mm256_alignr_epi8(v, _mm256_permute2x128_si256(last, v, 0x21), 15);
    const __m256i afterD0 = _mm256_cmpeq_epi8(prev, d0);
    const __m256i afterD1 = _mm256_cmpeq_epi8(prev, d1);
    const __m256i is81 = _mm256_cmpeq_epi8(v, x81);
    const __m256i below90 = _mm256_cmpgt_epi8(x90, v);  // 0x80..0x8F
    const __m256i d0Letter = _mm256_or_si256(is81, _mm256_andnot_si256(below90, isSecond));
    const __m256i d1Letter = _mm256_and_si256(isSecond, _mm256_or_si256(below90, _mm256_cmpeq_epi8(v, x91)));
    const __m256i isLetter =
        _mm256_or_si256(_mm256_and_si256(afterD0, d0Letter), _mm256_and_si256(afterD1, d1Letter));
    const auto lead = static_cast<unsigned>(_mm256_movemask_epi8(isLead));
    const auto letter = static_cast<unsigned>(_mm256_movemask_epi8(isLetter));
    // After a lead taken on trust the first byte is taken only as a letter.
    const unsigned takenLead = lead & ((letter >> 1) | (1u << (size - 1)));
    const unsigned taken = ((~high & blockBits) | letter | takenLead) & ~(trusted & ~letter);
    const __m256i delta = _mm256_or_si256(
        _mm256_and_si256(afterD0, _mm256_xor_si256(d0Delta, _mm256_and_si256(is81, yoD0Delta))),
        _mm256_and_si256(afterD1, d1Delta));
    const __m256i bytes = _mm256_add_epi8(v, delta);
    const unsigned run = taken == blockBits ? size : static_cast<unsigned>(__builtin_ctz(~taken));
    const unsigned drop = lead | dropFrom(run, size);
    const unsigned q0 = drop & 0xFFu;
    const unsigned q1 = (drop >> 8) & 0xFFu;
    const unsigned q2 = (drop >> 16) & 0xFFu;
    const unsigned q3 = drop >> 24;
    // The shuffle works within each 16-byte lane: each packs its two halves.
    const __m256i order = _mm256_set_epi64x(
        static_cast<long long>(packings.order[q3] + upperHalf), static_cast<long long>(packings.order[q2]),
        static_cast<long long>(packings.order[q1] + upperHalf), static_cast<long long>(packings.order[q0]));
    const __m256i packed = _mm256_shuffle_epi8(bytes, order);
    const __m128i lo = _mm256_castsi256_si128(packed);
    const __m128i hi = _mm256_extracti128_si256(packed, 1);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o), lo);
    o += packings.kept[q0];
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_unpackhi_epi64(lo, lo));
    o += packings.kept[q1];
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o), hi);
    o += packings.kept[q2];
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_unpackhi_epi64(hi, hi));
    o += packings.kept[q3];
    if (run != size) {
      p += run;
      // A first byte that lets down the lead before: that lead is not written yet.
      if (run == 0) p -= trusted;
      out = o;
      return p;
    }
    p += size;
    trusted = lead >> (size - 1);
    last = v;
  }
  out = o;
  return p - trusted;
}

#endif

struct Converters {
  std::array<LetterBlockConverter, 3> all{};
  std::size_t count = 0;
};

Converters findConverters() {
  Converters c;
#ifdef HTMLENC_X86_BLOCKS
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) c.all[c.count++] = avx2Blocks;
  if (__builtin_cpu_supports("ssse3")) c.all[c.count++] = ssse3Blocks;
#endif
  c.all[c.count++] = asciiBlocks;
  return c;
}

const Converters converters = findConverters();

}  // namespace

std::span<const LetterBlockConverter> letterBlockConverters() {
  return {converters.all.data(), converters.count};
}

}  // namespace htmlenc
