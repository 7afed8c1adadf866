#include "translator/dictionary/key_order.hpp"

#include <algorithm>
#include <numeric>
#include <utility>

namespace translator {

int compareKeys(const DictKey& a, const DictKey& b) {
  const int c = platform::compareBytes(a.word.view(), b.word.view());
  return c != 0 ? c : platform::compareBytes(a.tags.view(), b.tags.view());
}

std::vector<int> exchangeSortOrder(std::span<const DictKey* const> keys) {
  const int n = static_cast<int>(keys.size());
  std::vector<int> sorted(keys.size());
  std::iota(sorted.begin(), sorted.end(), 0);
  std::sort(sorted.begin(), sorted.end(), [&](int a, int b) { return compareKeys(*keys[a], *keys[b]) < 0; });
  bool equalKeys = false;
  for (int k = 1; k < n && !equalKeys; ++k)
    equalKeys = compareKeys(*keys[sorted[k - 1]], *keys[sorted[k]]) == 0;
  // Distinct keys have one sorted order, whatever sort finds it.
  if (!equalKeys) return sorted;

  // Equal keys: the order among them is the exchange sort's own, so it is
  // run, on the keys' ranks, which compare as the keys do.
  std::vector<int> rank(keys.size());
  for (int k = 0, r = 0; k < n; ++k) {
    if (k > 0 && compareKeys(*keys[sorted[k - 1]], *keys[sorted[k]]) != 0) ++r;
    rank[sorted[k]] = r;
  }
  std::vector<int> order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  for (int i = 0; i + 1 < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (rank[i] > rank[j]) {
        std::swap(rank[i], rank[j]);
        std::swap(order[i], order[j]);
      }
    }
  }
  return order;
}

}  // namespace translator
