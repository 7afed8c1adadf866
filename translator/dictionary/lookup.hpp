// Finding a dictionary entry by headword and class letter: the described
// search, and a hash of the loaded table that gives the same answer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "translator/dictionary/table.hpp"

namespace translator {

namespace lookup_detail {

// A class letter, or 256 for tags without one, which match only each other.
inline int classOf(const DictKey& k) { return k.tags.empty() ? 256 : k.tags.byte(0); }

inline bool sameClass(const DictKey& a, const DictKey& b) { return classOf(a) == classOf(b); }

inline std::uint32_t hashOf(const DictKey& k) {
  std::uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < k.word.size(); ++i) h = (h ^ k.word.byte(i)) * 16777619u;
  return (h ^ static_cast<std::uint32_t>(classOf(k))) * 16777619u;
}

}  // namespace lookup_detail

// Headword and class letter to the smallest position that has them, hashed
// once from the loaded dictionary.
template <Capacities C>
struct DictIndex {
  using Position = PositionFor<C.dictEntries>;
  static constexpr std::size_t slotCount = C.dictSlots;

  std::array<Position, slotCount> position{};  // 0: empty slot
  std::array<std::uint32_t, slotCount> hash{};

  // The high bits of the product are the well mixed ones; a hash of more
  // slots than 16 bits can tell apart takes them all.
  static std::size_t slotOf(std::uint32_t h) {
    const std::uint32_t mixed = h * 0x9E3779B1u;
    return (slotCount <= 65536 ? mixed >> 16 : mixed) & (slotCount - 1);
  }
};

// The smallest position (1-based) whose entry has the key's word and the
// key's class letter (the first tag), or 0. Other tags do not take part.
template <Capacities C>
int findEntry(const BasicDictionary<C>& d, const DictKey& key) {
  using lookup_detail::sameClass;
  const int n = d.n_slov;
  const auto& e = d.entries;
  if (n < 3) {
    // Too few entries to bisect: a plain scan gives the same first match.
    for (int i = 1; i <= n; ++i) {
      if (e[i].key.word == key.word && sameClass(e[i].key, key)) return i;
    }
    return 0;
  }

  int lo = 1;
  int hi = n;
  do {
    const int mid = (lo + hi) / 2;
    if (e[mid].key.word < key.word) {
      lo = mid;
    } else {
      hi = mid;
    }
  } while (hi - lo != 1);

  int r;
  if (e[lo].key.word == key.word) {
    r = lo;
  } else if (e[hi].key.word == key.word) {
    r = hi;
  } else {
    return 0;
  }
  while (r > 1 && e[r - 1].key.word == key.word) --r;
  while (r <= n && e[r].key.word == key.word) {
    if (sameClass(e[r].key, key)) return r;
    ++r;
  }
  return 0;
}

// Hashes headword and class letter of every entry of d, keeping the first
// position of each pair.
template <Capacities C>
void buildDictIndex(const BasicDictionary<C>& d, DictIndex<C>& index) {
  using lookup_detail::sameClass;
  using Index = DictIndex<C>;
  index.position.fill(0);
  for (int i = 1; i <= d.n_slov; ++i) {
    const DictKey& k = d.entries[i].key;
    const std::uint32_t h = lookup_detail::hashOf(k);
    std::size_t slot = Index::slotOf(h);
    bool known = false;
    while (index.position[slot] != 0 && !known) {
      const DictKey& there = d.entries[index.position[slot]].key;
      known = index.hash[slot] == h && there.word == k.word && sameClass(there, k);
      slot = (slot + 1) & (Index::slotCount - 1);
    }
    if (known) continue;  // a later collision: the lookup never reaches it
    index.position[slot] = static_cast<typename Index::Position>(i);
    index.hash[slot] = h;
  }
}

// What findEntry gives for the sorted table the index was built from, in a
// hash and a compare or two.
template <Capacities C>
int findIndexed(const BasicDictionary<C>& d, const DictIndex<C>& index, const DictKey& key) {
  using Index = DictIndex<C>;
  const std::uint32_t h = lookup_detail::hashOf(key);
  for (std::size_t slot = Index::slotOf(h); index.position[slot] != 0;
       slot = (slot + 1) & (Index::slotCount - 1)) {
    const int p = index.position[slot];
    if (index.hash[slot] == h && sameWord(d.entries[p].key.word, key.word) &&
        lookup_detail::sameClass(d.entries[p].key, key))
      return p;
  }
  return 0;
}

extern template int findEntry(const Dictionary&, const DictKey&);
extern template void buildDictIndex(const Dictionary&, DictIndex<described>&);
extern template int findIndexed(const Dictionary&, const DictIndex<described>&, const DictKey&);

}  // namespace translator
