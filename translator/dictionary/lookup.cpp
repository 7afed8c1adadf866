#include "translator/dictionary/lookup.hpp"

namespace translator {

namespace {

bool sameClass(const DictKey& a, const DictKey& b) {
  if (a.tags.empty() || b.tags.empty()) return a.tags.empty() && b.tags.empty();
  return a.tags[0] == b.tags[0];
}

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

}  // namespace translator
