#include "translator/dictionary/lookup.hpp"

namespace translator {

namespace {

// A class letter, or 256 for tags without one, which match only each other.
int classOf(const DictKey& k) { return k.tags.empty() ? 256 : k.tags.byte(0); }

bool sameClass(const DictKey& a, const DictKey& b) { return classOf(a) == classOf(b); }

std::uint32_t hashOf(const DictKey& k) {
  std::uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < k.word.size(); ++i) h = (h ^ k.word.byte(i)) * 16777619u;
  return (h ^ static_cast<std::uint32_t>(classOf(k))) * 16777619u;
}

// Headwords are short: a loop beats a call of memcmp.
bool sameWord(const ShortString<25>& a, const ShortString<25>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

std::size_t slotOf(std::uint32_t hash) { return ((hash * 0x9E3779B1u) >> 16) & (DictIndex::slotCount - 1); }

}  // namespace

int findEntry(const Dictionary& d, const DictKey& key) {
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

void buildDictIndex(const Dictionary& d, DictIndex& index) {
  index.position.fill(0);
  for (int i = 1; i <= d.n_slov; ++i) {
    const DictKey& k = d.entries[i].key;
    const std::uint32_t h = hashOf(k);
    std::size_t slot = slotOf(h);
    bool known = false;
    while (index.position[slot] != 0 && !known) {
      known = index.hash[slot] == h && d.entries[index.position[slot]].key.word == k.word &&
              sameClass(d.entries[index.position[slot]].key, k);
      slot = (slot + 1) & (DictIndex::slotCount - 1);
    }
    if (known) continue;  // a later collision: the lookup never reaches it
    index.position[slot] = static_cast<std::int16_t>(i);
    index.hash[slot] = h;
  }
  index.n_slov = d.n_slov;
  index.built = true;
}

int findIndexed(const Dictionary& d, const DictIndex& index, const DictKey& key) {
  const std::uint32_t h = hashOf(key);
  for (std::size_t slot = slotOf(h); index.position[slot] != 0;
       slot = (slot + 1) & (DictIndex::slotCount - 1)) {
    const int p = index.position[slot];
    if (index.hash[slot] == h && sameWord(d.entries[p].key.word, key.word) &&
        sameClass(d.entries[p].key, key))
      return p;
  }
  return 0;
}

}  // namespace translator
