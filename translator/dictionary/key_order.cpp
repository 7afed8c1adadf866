#include "translator/dictionary/key_order.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace translator {

int compareKeys(const DictKey& a, const DictKey& b) {
  const int c = platform::compareBytes(a.word.view(), b.word.view());
  return c != 0 ? c : platform::compareBytes(a.tags.view(), b.tags.view());
}

namespace {

// The first eight bytes of w as a number, the first byte the highest and
// those past its end 0: a smaller head is a smaller word. (Equal heads
// decide nothing: a word may end where another has a byte 0.)
std::uint64_t wordHead(const ShortString<25>& w) {
  std::uint64_t h = 0;
  const std::size_t n = std::min<std::size_t>(w.size(), 8);
  for (std::size_t i = 0; i < 8; ++i) h = (h << 8) | (i < n ? w.byte(i) : 0u);
  return h;
}

// Counts of marked places among n, by prefix.
class PlaceCounts {
 public:
  explicit PlaceCounts(std::size_t n) : tree_(n + 1, 0) {}
  void mark(std::size_t place) {
    for (std::size_t i = place + 1; i < tree_.size(); i += i & (~i + 1)) ++tree_[i];
  }
  // Marked places below end.
  [[nodiscard]] int below(std::size_t end) const {
    int c = 0;
    for (std::size_t i = end; i > 0; i -= i & (~i + 1)) c += tree_[i];
    return c;
  }

 private:
  std::vector<int> tree_;
};

// The order the exchange sort leaves equal keys in. Seen from equal keys
// (E) among the smaller ones (L) before and after them in file order, the
// sort is a queue: each E joins its back, and each L met while the queue
// holds an E takes the front one to the back. between[k] is the count of
// L after the k-th E and before the next (after the last: to the end).
// Each E goes in at the place before the queue's front, then the front
// moves on; the places are then filled from the last insertion back.
std::vector<int> queueOrder(const std::vector<int>& equal, const std::vector<int>& between) {
  const std::size_t m = equal.size();
  std::vector<std::size_t> at(m);
  std::size_t front = 0;
  for (std::size_t k = 0; k < m; ++k) {
    at[k] = front;  // among the k already in
    front = (front + 1 + static_cast<std::size_t>(between[k]) % (k + 1)) % (k + 1);
  }
  // Free slots of the final array, taken from the last insertion back.
  PlaceCounts taken(m);
  std::vector<int> slots(m, -1);
  for (std::size_t k = m; k-- > 0;) {
    // The at[k]-th free slot (0-based) among the first k + 1.
    std::size_t lo = 0;
    std::size_t hi = m;
    while (lo < hi) {
      const std::size_t mid = (lo + hi) / 2;
      if (mid + 1 - static_cast<std::size_t>(taken.below(mid + 1)) > at[k]) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
    slots[lo] = equal[k];
    taken.mark(lo);
  }
  std::vector<int> order(m);
  for (std::size_t i = 0; i < m; ++i) order[i] = slots[(front + i) % m];
  return order;
}

}  // namespace

std::vector<int> exchangeSortOrder(std::span<const DictKey* const> keys) {
  const std::size_t n = keys.size();
  // The first eight bytes of each word, the first the highest, beside its
  // place: most keys are told apart by them alone, without reaching the
  // keys themselves.
  struct Headed {
    std::uint64_t head;
    int at;
  };
  std::vector<Headed> headed(n);
  for (std::size_t i = 0; i < n; ++i) headed[i] = {wordHead(keys[i]->word), static_cast<int>(i)};
  // Each run of equal keys in file order.
  std::sort(headed.begin(), headed.end(), [&](const Headed& a, const Headed& b) {
    if (a.head != b.head) return a.head < b.head;
    const int c = compareKeys(*keys[static_cast<std::size_t>(a.at)], *keys[static_cast<std::size_t>(b.at)]);
    return c != 0 ? c < 0 : a.at < b.at;
  });
  std::vector<int> sorted(n);
  for (std::size_t i = 0; i < n; ++i) sorted[i] = headed[i].at;
  // Runs taken smallest first; the places of the keys before a run are
  // marked, so the smaller keys between two equal ones are counted.
  PlaceCounts smaller(n);
  for (std::size_t from = 0; from < n;) {
    std::size_t to = from + 1;
    const auto first = static_cast<std::size_t>(sorted[from]);
    while (to < n && headed[to].head == headed[from].head &&
           compareKeys(*keys[first], *keys[static_cast<std::size_t>(sorted[to])]) == 0)
      ++to;
    if (to - from > 1) {
      const std::vector<int> equal(sorted.begin() + static_cast<std::ptrdiff_t>(from),
                                   sorted.begin() + static_cast<std::ptrdiff_t>(to));
      std::vector<int> between(equal.size());
      for (std::size_t k = 0; k < equal.size(); ++k) {
        const auto after = static_cast<std::size_t>(equal[k]) + 1;
        const std::size_t end = k + 1 < equal.size() ? static_cast<std::size_t>(equal[k + 1]) : n;
        between[k] = smaller.below(end) - smaller.below(after);
      }
      std::copy_n(queueOrder(equal, between).begin(), equal.size(),
                  sorted.begin() + static_cast<std::ptrdiff_t>(from));
    }
    for (std::size_t k = from; k < to; ++k) smaller.mark(static_cast<std::size_t>(sorted[k]));
    from = to;
  }
  return sorted;
}

}  // namespace translator
