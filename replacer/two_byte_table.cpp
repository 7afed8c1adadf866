#include "replacer/two_byte_table.hpp"

#include <algorithm>

namespace replacer {
namespace {

// The rows take at most this much memory; a table that would need more is
// searched by the trie alone.
constexpr std::size_t maxRowBytes = std::size_t{1} << 20;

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
  entries_.fill(empty);
  // Going up the table, the first pair to claim an entry keeps it.
  for (int k = 0; k < count; ++k) {
    const PairText& p = table.pairs[static_cast<std::size_t>(k)].pattern;
    const auto pair = static_cast<std::uint16_t>(k);
    if (p.size() == 1) {
      const unsigned char b = p.byte(0);
      oneByte_[b] = std::min(oneByte_[b], pair);
      for (unsigned before = 0; before < 256; ++before) {
        std::uint16_t& e = entries_[keyOf(static_cast<unsigned char>(before), b)];
        e = std::min(e, pair);
      }
    } else if (p.size() == 2) {
      std::uint16_t& e = entries_[keyOf(p.byte(0), p.byte(1))];
      e = std::min(e, pair);
    }
  }
  buildRows(table, count);
  filter_.fill(0);
  for (std::uint32_t key = 0; key < entries_.size(); ++key) {
    if (entries_[key] != noPair) filter_[key >> 6] |= std::uint64_t{1} << (key & 63);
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
    if (entries_[key] < k) continue;
    if (start[key] == 0) {
      start[key] = static_cast<std::uint16_t>(d.nodes.size());
      d.nodes.emplace_back();
      d.nodes.back().first = entries_[key];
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
  const bool fits = std::count(used.begin(), used.end(), true) < 256 && rowCount < searchFurther &&
                    rowCount * rowSize_ * sizeof(std::uint32_t) <= maxRowBytes;
  rows_.assign(fits ? rowCount * rowSize_ : 0, 0);
  for (std::uint32_t key = 0; key < start.size(); ++key) {
    if (start[key] == 0) continue;
    entries_[key] = static_cast<std::uint16_t>(searchFurther | (fits ? d.nodes[start[key]].row : 0));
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

}  // namespace replacer
