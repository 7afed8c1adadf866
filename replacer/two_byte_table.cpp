#include "replacer/two_byte_table.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

namespace replacer {
namespace {

// The rows take at most this much memory; a table that would need more is
// searched by the trie alone.
constexpr std::size_t maxRowBytes = std::size_t{1} << 20;
// The multipliers tried for one key's patterns in the probe tables.
constexpr std::uint64_t maxMultipliers = 4096;

}  // namespace

// The patterns of three bytes or more, read backwards from the byte before
// their last two: a tree for each pair of last bytes.
struct TwoByteTable::Draft {
  // Children in a list through their siblings, so that a large table's draft
  // stays small beside the rows.
  struct Node {
    std::uint32_t firstChild = 0;
    std::uint32_t nextSibling = 0;
    std::uint32_t row = 0;
    std::uint16_t first = noPair;  // the first pair that ends on the path to it, itself included
    std::uint16_t below = noPair;  // the first pair that ends below it
    std::uint16_t ends = noPair;   // the first pair that ends here
    unsigned char byte = 0;
    bool kept = false;
  };
  std::vector<Node> nodes{Node{}};  // node 0 stands for none

  std::uint32_t childOf(std::uint32_t n, unsigned char b) {
    for (std::uint32_t c = nodes[n].firstChild; c != 0; c = nodes[c].nextSibling) {
      if (nodes[c].byte == b) return c;
    }
    const auto c = static_cast<std::uint32_t>(nodes.size());
    nodes.emplace_back();
    nodes[c].byte = b;
    nodes[c].nextSibling = nodes[n].firstChild;
    nodes[n].firstChild = c;
    return c;
  }
};

void TwoByteTable::build(const ReplacementTable& table) {
  // An empty pattern matches every window, so no pair after it ever does.
  int count = table.pairCount;
  std::uint16_t empty = noPair;
  for (int k = 0; k < count; ++k) {
    if (table.pairs[static_cast<std::size_t>(k)].pattern.size() == 0) {
      empty = static_cast<std::uint16_t>(k);
      count = k;
    }
  }
  oneByte_.fill(empty);
  entries_.fill(empty);  // no set: a first pair alone
  // Going up the table, the first pair to claim an entry keeps it.
  for (int k = 0; k < count; ++k) {
    const PairText& p = table.pairs[static_cast<std::size_t>(k)].pattern;
    const auto pair = static_cast<std::uint16_t>(k);
    if (p.size() == 1) {
      const unsigned char b = p.byte(0);
      oneByte_[b] = std::min(oneByte_[b], pair);
      for (unsigned before = 0; before < 256; ++before) {
        std::uint32_t& e = entries_[keyOf(static_cast<unsigned char>(before), b)];
        e = std::min<std::uint32_t>(e, pair);
      }
    } else if (p.size() == 2) {
      std::uint32_t& e = entries_[keyOf(p.byte(0), p.byte(1))];
      e = std::min<std::uint32_t>(e, pair);
    }
  }
  buildRows(table, count);
  buildProbes(table, count);
  filter_.fill(0);
  for (std::uint32_t key = 0; key < entries_.size(); ++key) {
    const std::uint32_t e = entries_[key];
    if (firstOf(e) != noPair || looksFurther(e)) filter_[key >> 6] |= std::uint64_t{1} << (key & 63);
  }
}

// Where a longer pattern stands before the entry's pair, the entry becomes
// the row of the tree under its two bytes; a node whose subtree holds no pair
// before the first on its path is cut, as no window can go further there.
void TwoByteTable::buildRows(const ReplacementTable& table, int count) {
  Draft d;
  std::size_t most = 1;
  for (int k = 0; k < count; ++k) most += table.pairs[static_cast<std::size_t>(k)].pattern.size();
  d.nodes.reserve(most);
  // Node numbers stay below 1 + 600 * 38.
  std::vector<std::uint16_t> start(entries_.size(), 0);
  for (int k = 0; k < count; ++k) {
    const PairText& p = table.pairs[static_cast<std::size_t>(k)].pattern;
    if (p.size() < 3) continue;
    const std::uint32_t key = keyOf(p.byte(p.size() - 2), p.byte(p.size() - 1));
    if (std::cmp_less(entries_[key], k)) continue;
    if (start[key] == 0) {
      start[key] = static_cast<std::uint16_t>(d.nodes.size());
      d.nodes.emplace_back();
      d.nodes.back().first = firstOf(entries_[key]);
    }
    std::uint32_t n = start[key];
    for (std::size_t j = p.size() - 2; j-- > 0;) n = d.childOf(n, p.byte(j));
    d.nodes[n].ends = std::min(d.nodes[n].ends, static_cast<std::uint16_t>(k));
  }
  // Children are made after their parents: going down the numbers sees each
  // subtree whole before its root, going up each parent before its children.
  for (std::size_t n = d.nodes.size(); n-- > 1;) {
    for (std::uint32_t c = d.nodes[n].firstChild; c != 0; c = d.nodes[c].nextSibling) {
      d.nodes[n].below = std::min({d.nodes[n].below, d.nodes[c].below, d.nodes[c].ends});
    }
  }
  for (const std::uint16_t n : start) {
    if (n != 0) d.nodes[n].kept = true;
  }
  // Parents before children: a child is kept when a pair at or below it
  // comes before the first pair on its parent's path.
  std::array<bool, 256> used{};
  for (std::uint32_t n = 1; n < d.nodes.size(); ++n) {
    if (!d.nodes[n].kept) continue;
    for (std::uint32_t c = d.nodes[n].firstChild; c != 0; c = d.nodes[c].nextSibling) {
      Draft::Node& child = d.nodes[c];
      child.first = std::min(d.nodes[n].first, child.ends);
      child.kept = std::min(child.ends, child.below) < d.nodes[n].first;
      if (child.kept) used[child.byte] = true;
    }
  }
  // A kept node with no kept child needs no row: its parent's entry holds its
  // first pair, which ends the walk one look-up sooner and keeps the rows few.
  std::vector<bool> hasRow(d.nodes.size(), false);
  for (const std::uint16_t n : start) {
    if (n != 0) hasRow[n] = true;
  }
  for (std::uint32_t n = 1; n < d.nodes.size(); ++n) {
    if (!d.nodes[n].kept) continue;
    for (std::uint32_t c = d.nodes[n].firstChild; c != 0; c = d.nodes[c].nextSibling) {
      if (d.nodes[c].kept) hasRow[n] = true;
    }
  }
  std::vector<std::uint32_t> keptNodes;
  for (std::uint32_t n = 1; n < d.nodes.size(); ++n) {
    if (!d.nodes[n].kept || !hasRow[n]) continue;
    keptNodes.push_back(n);
    d.nodes[n].row = static_cast<std::uint32_t>(keptNodes.size());
  }
  std::uint32_t classes = 1;
  byteClass_.fill(0);
  for (std::size_t b = 0; b < 256; ++b) {
    if (used[b] && classes < 256) byteClass_[b] = static_cast<std::uint8_t>(classes++);
  }
  rowSize_ = classes + 1;
  const std::size_t rowCount = keptNodes.size() + 1;
  const bool fits = std::count(used.begin(), used.end(), true) < 256 &&
                    rowCount * rowSize_ * sizeof(std::uint32_t) <= maxRowBytes;
  rows_.assign(fits ? rowCount * rowSize_ : 0, 0);
  // Set 0's probes, and those of a set that needs one slot of a length at
  // most, all read the first slot of each length: a line kept at hand.
  multipliers_.fill(0);
  rowStart_.fill(0);
  setCount_ = 1;
  for (std::uint32_t key = 0; key < start.size(); ++key) {
    if (start[key] == 0) continue;
    rowStart_[setCount_] = fits ? d.nodes[start[key]].row * rowSize_ : 0;
    entries_[key] |= setCount_++ << setShift;
  }
  if (!fits) return;
  for (const std::uint32_t n : keptNodes) {
    const Draft::Node& node = d.nodes[n];
    std::uint32_t* const row = rows_.data() + std::size_t{node.row} * rowSize_;
    for (std::uint32_t c = node.firstChild; c != 0; c = d.nodes[c].nextSibling) {
      const Draft::Node& child = d.nodes[c];
      if (!child.kept) continue;
      row[byteClass_[child.byte]] = hasRow[c] ? child.row * rowSize_ : leaf | child.first;
    }
    row[rowSize_ - 1] = node.first;
  }
}

namespace {

// The last `length` bytes of s as probe() reads them, the last one highest.
std::uint64_t probeBytesOf(std::string_view s, std::size_t length) {
  std::uint64_t bytes = 0;
  for (std::size_t i = s.size() - length; i < s.size(); ++i) {
    bytes = bytes >> 8 | std::uint64_t{static_cast<unsigned char>(s[i])} << 56;
  }
  return bytes >> (64 - 8 * length);
}

// Odd multipliers in a fixed order, so that a table is always laid out alike.
std::uint64_t multiplierNumber(std::uint64_t n) {
  std::uint64_t z = n * 0x9E3779B97F4A7C15U;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9U;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBU;
  return (z ^ (z >> 31)) | 1;
}

}  // namespace

// The patterns of three bytes or more that a key's set looks for: those that
// come before the key's first shorter pair and before every shorter pattern
// that ends them, as only they can change the answer of a window they end.
// Those of up to probeSpan bytes go in the probe tables as themselves; a
// longer one puts its last probeSpan bytes there, to send the search on to
// the rows. Each set gets the first multiplier that gives all of its patterns
// free slots, the largest sets first; one that finds none is left to the rows.
void TwoByteTable::buildProbes(const ReplacementTable& table, int count) {
  inside_.fill(false);
  std::vector<std::vector<std::uint16_t>> patterns(setCount_);
  for (int k = 0; k < count; ++k) {
    const std::string_view p = table.pairs[static_cast<std::size_t>(k)].pattern.view();
    if (p.size() < 3) continue;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) inside_[static_cast<unsigned char>(p[i])] = true;
    const std::uint32_t e = entries_[keyOf(static_cast<unsigned char>(p[p.size() - 2]),
                                           static_cast<unsigned char>(p[p.size() - 1]))];
    if (!looksFurther(e) || std::cmp_greater_equal(k, firstOf(e))) continue;
    patterns[setOf(e)].push_back(static_cast<std::uint16_t>(k));
  }
  struct Item {
    std::size_t length;
    std::uint64_t bytes;
    std::uint16_t found;
  };
  std::vector<std::vector<Item>> items(setCount_);
  std::vector<std::uint32_t> spans(setCount_, 2);
  for (std::size_t n = 1; n < setCount_; ++n) {
    std::uint32_t longest = 2;
    for (const std::uint16_t k : patterns[n]) {
      const std::string_view p = table.pairs[k].pattern.view();
      // An earlier pattern that ends this one, itself included, settles every
      // window that this one ends.
      bool settled = false;
      for (const std::uint16_t j : patterns[n]) {
        if (j >= k) break;
        const std::string_view q = table.pairs[j].pattern.view();
        settled = settled || (q.size() <= p.size() && p.substr(p.size() - q.size()) == q);
      }
      if (settled) continue;
      const std::size_t length = std::min(p.size(), probeSpan);
      const Item item{length, probeBytesOf(p, length), p.size() > probeSpan ? lookCloser : k};
      longest = std::max<std::uint32_t>(longest, static_cast<std::uint32_t>(length));
      // Patterns longer than probeSpan may share their last bytes with each
      // other or with a pattern of probeSpan bytes: one slot serves them all.
      auto same = std::find_if(items[n].begin(), items[n].end(), [&](const Item& i) {
        return i.length == item.length && i.bytes == item.bytes;
      });
      if (same == items[n].end()) {
        items[n].push_back(item);
      } else {
        same->found = lookCloser;
      }
    }
    spans[n] = longest;
  }

  // Unused slots: the zeros and last bytes of a key that asks for no closer
  // look, found only by a window that ends in that key and answered as its
  // entry answers it.
  std::array<std::size_t, probeSpan - 2> perLength{};
  for (std::size_t n = 1; n < setCount_; ++n) {
    for (const Item& item : items[n]) ++perLength[item.length - 3];
  }
  const std::size_t most = *std::max_element(perLength.begin(), perLength.end());
  probeBits_ = 2 * most <= std::size_t{1} << narrowBits ? narrowBits : wideBits;
  const std::size_t stride = probeStrideOf(probeBits_);
  std::uint32_t plain = 0;
  while (looksFurther(entries_[plain])) ++plain;
  for (std::size_t length = 3; length <= probeSpan; ++length) {
    const std::size_t from = (length - 3) * stride;
    std::fill_n(probeBytes_.begin() + static_cast<std::ptrdiff_t>(from), stride,
                std::uint64_t{plain} << (8 * (length - 2)));
    std::fill_n(probeFound_.begin() + static_cast<std::ptrdiff_t>(from), stride, firstOf(entries_[plain]));
  }

  // Each set's key, to mark the sets the probes cannot serve.
  std::vector<std::uint32_t> keyOfSet(setCount_);
  for (std::uint32_t key = 0; key < entries_.size(); ++key) keyOfSet[setOf(entries_[key])] = key;
  // Every entry says how far its set's patterns reach, 2 for none.
  for (std::uint32_t& e : entries_) e |= spans[setOf(e)] << spanShift;
  std::vector<std::size_t> order;
  for (std::size_t n = 1; n < setCount_; ++n) {
    if (!items[n].empty()) order.push_back(n);
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return items[a].size() > items[b].size(); });
  std::vector<bool> taken(probeBytes_.size(), false);
  std::vector<std::uint32_t> triedAt(probeBytes_.size(), 0);
  std::array<std::size_t, probeSpan - 2> freeSlots;
  freeSlots.fill(std::size_t{1} << probeBits_);
  std::uint32_t attempt = 0;
  for (const std::size_t n : order) {
    const std::vector<Item>& set = items[n];
    std::uint32_t& entry = entries_[keyOfSet[n]];
    const std::uint32_t first = firstOf(entry);
    entry = (entry & ~std::uint32_t{0xFFFF}) | lookCloser;
    // A set that would fill more than half of a table's free slots is not
    // tried: few multipliers would place it, and the rows serve it as well.
    std::array<std::size_t, probeSpan - 2> wanted{};
    for (const Item& item : set) ++wanted[item.length - 3];
    bool room = true;
    for (std::size_t t = 0; t < wanted.size(); ++t) room = room && wanted[t] * 2 <= freeSlots[t];
    if (!room) continue;
    auto slotOf = [&](const Item& item, std::uint64_t m) {
      return (item.length - 3) * stride + static_cast<std::size_t>((item.bytes * m) >> (64 - probeBits_));
    };
    for (std::uint64_t number = 0; number <= maxMultipliers; ++number) {
      const std::uint64_t m = number == 0 ? 0 : multiplierNumber(number);
      ++attempt;
      bool fits = true;
      for (const Item& item : set) {
        const std::size_t slot = slotOf(item, m);
        fits = !taken[slot] && triedAt[slot] != attempt;
        if (!fits) break;
        triedAt[slot] = attempt;
      }
      if (!fits) continue;
      for (const Item& item : set) {
        const std::size_t slot = slotOf(item, m);
        taken[slot] = true;
        probeBytes_[slot] = item.bytes;
        probeFound_[slot] = item.found;
      }
      for (std::size_t t = 0; t < wanted.size(); ++t) freeSlots[t] -= wanted[t];
      multipliers_[n] = m;
      entry = (entry & ~std::uint32_t{0xFFFF}) | first;
      break;
    }
  }
}

}  // namespace replacer
