// The dictionary table: word forms, entries, and the table the loader fills.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/short_string.hpp"
#include "translator/format/capacities.hpp"

namespace translator {

using platform::ShortString;

// A word form: a word of the working alphabet and its tags, the first of
// which is the class letter.
struct DictKey {
  ShortString<25> word;
  ShortString<12> tags;
};

namespace same_bytes_detail {

inline std::uint64_t load8(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

}  // namespace same_bytes_detail

// Words and tags are short: eight bytes at a time beat a loop and a call of
// memcmp. Every load stays within the string's capacity (at least eight),
// and the bytes past its length, whatever an earlier value left there, are
// masked off.
template <std::size_t N>
bool sameBytes(const ShortString<N>& a, const ShortString<N>& b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  if constexpr (N >= 8 && std::endian::native == std::endian::little) {
    using same_bytes_detail::load8;
    const char* x = a.data();
    const char* y = b.data();
    if (n <= 8) {
      const std::uint64_t mask = n == 0 ? 0 : ~std::uint64_t{0} >> (64 - 8 * n);
      return ((load8(x) ^ load8(y)) & mask) == 0;
    }
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      if (load8(x + i) != load8(y + i)) return false;
    }
    return load8(x + n - 8) == load8(y + n - 8);
  } else {
    for (std::size_t i = 0; i < n; ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }
}

inline bool sameWord(const ShortString<25>& a, const ShortString<25>& b) { return sameBytes(a, b); }
inline bool sameTags(const ShortString<12>& a, const ShortString<12>& b) { return sameBytes(a, b); }

namespace word_hash_detail {

inline std::uint64_t load8(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline std::uint64_t mix(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 0x9E3779B97F4A7C15ull; }

}  // namespace word_hash_detail

// A hash of a word's bytes, equal for equal words. It reads the word eight
// bytes at a time, all within the word's 25: the analysis hashes every form
// it meets, and a byte at a time was most of a miss's cost.
inline std::uint32_t wordHash(const ShortString<25>& w) {
  using namespace word_hash_detail;
  const std::size_t n = w.size();
  const char* p = w.data();
  std::uint64_t h = 0x243F6A8885A308D3ull ^ n;
  if constexpr (std::endian::native == std::endian::little) {
    if (n <= 8) {
      // The bytes past the word's end hold whatever an earlier value left.
      h = mix(h, n == 0 ? 0 : load8(p) & (~std::uint64_t{0} >> (64 - 8 * n)));
    } else {
      h = mix(h, load8(p));
      if (n > 16) h = mix(h, load8(p + 8));
      h = mix(h, load8(p + n - 8));
    }
  } else {
    for (std::size_t i = 0; i < n; ++i) h = mix(h, w.byte(i));
  }
  return static_cast<std::uint32_t>(h >> 32) ^ static_cast<std::uint32_t>(h);
}

template <std::size_t translationLength>
struct BasicDictEntry {
  DictKey key;
  ShortString<translationLength> translation;
};

// Positions count from 1; index 0 of each array is unused.
template <Capacities C>
struct BasicDictionary {
  static_assert(C.consistent());
  using Position = PositionFor<C.dictEntries>;
  static constexpr int capacity = C.dictEntries;

  int n_slov = 0;
  std::array<BasicDictEntry<C.translationLength>, C.dictEntries + 1> entries{};
  std::array<Position, C.dictEntries + 1> sourceOrder{};
  std::array<std::uint32_t, C.dictEntries + 1> useCount{};
};

using DictEntry = BasicDictEntry<described.translationLength>;
using Dictionary = BasicDictionary<described>;

}  // namespace translator
