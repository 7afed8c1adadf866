// The dictionary table: word forms, entries, and the table the loader fills.
#pragma once

#include <array>
#include <cstdint>

#include "platform/short_string.hpp"
#include "translator/capacities.hpp"

namespace translator {

using platform::ShortString;

// A word form: a word of the working alphabet and its tags, the first of
// which is the class letter.
struct DictKey {
  ShortString<25> word;
  ShortString<12> tags;
};

// Words and tags are short: a loop beats a call of memcmp.
template <std::size_t N>
bool sameBytes(const ShortString<N>& a, const ShortString<N>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

inline bool sameWord(const ShortString<25>& a, const ShortString<25>& b) { return sameBytes(a, b); }
inline bool sameTags(const ShortString<12>& a, const ShortString<12>& b) { return sameBytes(a, b); }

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
