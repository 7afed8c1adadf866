#include "replacer/suffix_trie.hpp"

namespace replacer {
namespace {

// A power of two of at least `quarters` / 4 times n slots, and the shift that
// takes a 32-bit hash down to a slot number.
std::size_t slotsFor(std::size_t n, std::size_t quarters, int& shift) {
  std::size_t slots = 16;
  shift = 28;
  while (4 * slots < quarters * n) {
    slots *= 2;
    --shift;
  }
  return slots;
}

std::uint16_t pairOf(std::uint32_t entry) { return static_cast<std::uint16_t>(entry & 0xFFFF); }

}  // namespace

// Node 0 is the root; a child is always made after its parent.
struct SuffixTrie::Draft {
  std::vector<std::uint16_t> firstChild{0};
  std::vector<std::uint16_t> nextSibling{0};
  std::vector<unsigned char> label{0};
  std::vector<std::uint16_t> depth{0};
  std::vector<std::uint32_t> path{0};  // the last up to 4 bytes of the node's path, as tailOf
  std::vector<std::uint16_t> terminal{noPair};
  std::vector<std::uint16_t> subtreeMin;
  // Each pattern's node at depth tailLength and its pair, as node << 16 | pair,
  // sorted: the patterns of one tail node stand together.
  std::vector<std::uint32_t> tailOfPair;

  [[nodiscard]] std::size_t count() const { return label.size(); }

  // The child of node with byte b, made when there is none.
  std::uint16_t childOf(std::uint16_t node, unsigned char b) {
    std::uint16_t c = firstChild[node];
    while (c != 0 && label[c] != b) c = nextSibling[c];
    if (c != 0) return c;
    c = static_cast<std::uint16_t>(label.size());
    label.push_back(b);
    firstChild.push_back(0);
    nextSibling.push_back(firstChild[node]);
    depth.push_back(static_cast<std::uint16_t>(depth[node] + 1));
    // Walking back prepends: the new byte goes in front of the path.
    path.push_back(depth[node] < 4 ? path[node] | static_cast<std::uint32_t>(b) << (8 * depth[node]) : 0);
    terminal.push_back(noPair);
    firstChild[node] = c;
    return c;
  }
};

void SuffixTrie::build(const ReplacementTable& table) {
  twoByte_.build(table);
  tailLength_ = tailLengthFor(table);
  const Draft d = draft(table, tailLength_);
  placeNodes(d);
  placeTails(d, table);
}

std::size_t SuffixTrie::tailLengthFor(const ReplacementTable& table) {
  if (table.pairCount == 0) return 0;
  std::size_t shortest = maxPairLength;
  for (int k = 0; k < table.pairCount; ++k) {
    shortest = std::min(shortest, table.pairs[static_cast<std::size_t>(k)].pattern.size());
  }
  return std::min<std::size_t>(shortest, 4);
}

SuffixTrie::Draft SuffixTrie::draft(const ReplacementTable& table, std::size_t tailLength) {
  Draft d;
  // Reserved whole (the root and one node per pattern byte at most), so that
  // the run's memory never doubles while they grow.
  std::size_t most = 1;
  for (int k = 0; k < table.pairCount; ++k) most += table.pairs[static_cast<std::size_t>(k)].pattern.size();
  d.firstChild.reserve(most);
  d.nextSibling.reserve(most);
  d.label.reserve(most);
  d.depth.reserve(most);
  d.path.reserve(most);
  d.terminal.reserve(most);
  d.tailOfPair.reserve(static_cast<std::size_t>(table.pairCount));

  for (int k = 0; k < table.pairCount; ++k) {
    const PairText& pattern = table.pairs[static_cast<std::size_t>(k)].pattern;
    std::uint16_t node = 0;
    std::uint16_t tailNode = 0;
    for (std::size_t j = pattern.size(); j-- > 0;) {
      node = d.childOf(node, pattern.byte(j));
      if (d.depth[node] == tailLength) tailNode = node;
    }
    if (d.terminal[node] == noPair) d.terminal[node] = static_cast<std::uint16_t>(k);
    d.tailOfPair.push_back(static_cast<std::uint32_t>(tailNode) << 16 | static_cast<std::uint32_t>(k));
  }
  std::sort(d.tailOfPair.begin(), d.tailOfPair.end());

  // Going down the node numbers sees every subtree complete before its root.
  d.subtreeMin = d.terminal;
  for (std::size_t n = d.count(); n-- > 0;) {
    for (std::uint16_t c = d.firstChild[n]; c != 0; c = d.nextSibling[c]) {
      d.subtreeMin[n] = std::min(d.subtreeMin[n], d.subtreeMin[c]);
    }
  }
  return d;
}

void SuffixTrie::placeNodes(const Draft& d) {
  nodes_.assign(slotsFor(d.count(), 5, nodeShift_), Node{});
  root_ = Node{0, 0, d.terminal[0], d.subtreeMin[0]};
  rootChildren_.fill(Node{});
  for (std::size_t n = 0; n < d.count(); ++n) {
    for (std::uint16_t c = d.firstChild[n]; c != 0; c = d.nextSibling[c]) {
      const Node node{static_cast<std::uint32_t>(n) << 8 | d.label[c], c, d.terminal[c], d.subtreeMin[c]};
      if (n == 0) rootChildren_[d.label[c]] = node;
      std::size_t slot = (node.key * 2654435761U) >> nodeShift_;
      while (nodes_[slot].id != 0) slot = (slot + 1) & (nodes_.size() - 1);
      nodes_[slot] = node;
    }
  }
}

// The tails, each with its patterns in table order when they are few and
// short, and the filter over them.
void SuffixTrie::placeTails(const Draft& d, const ReplacementTable& table) {
  std::size_t tails = 0;
  for (std::size_t n = 1; n < d.count(); ++n) tails += tailLength_ != 0 && d.depth[n] == tailLength_ ? 1 : 0;
  tails_.assign(slotsFor(tails, 16, tailShift_), Tail{});
  candidates_.clear();
  filter_.fill(tailLength_ == 0 ? ~std::uint64_t{0} : 0);
  auto pairsBelow = d.tailOfPair.begin();
  for (std::size_t n = 1; n < d.count() && tailLength_ != 0; ++n) {
    if (d.depth[n] != tailLength_) continue;
    const auto first = pairsBelow;
    while (pairsBelow != d.tailOfPair.end() && (*pairsBelow >> 16) == n) ++pairsBelow;
    Tail t;
    t.node = Node{d.path[n], static_cast<std::uint16_t>(n), d.terminal[n], d.subtreeMin[n]};
    const bool fewAndShort = static_cast<std::size_t>(pairsBelow - first) <= maxCandidates &&
                             std::all_of(first, pairsBelow, [&](std::uint32_t entry) {
                               return table.pairs[pairOf(entry)].pattern.size() <= lookBehind;
                             });
    if (fewAndShort) {
      t.firstCandidate = static_cast<std::uint16_t>(candidates_.size());
      t.candidateCount = static_cast<std::uint16_t>(maxCandidates);
      for (auto it = first; it != pairsBelow; ++it) {
        const std::string_view p = table.pairs[pairOf(*it)].pattern.view();
        // Laid out as the window's last lookBehind bytes would be in memory.
        std::array<unsigned char, lookBehind> bytes{};
        std::array<unsigned char, lookBehind> mask{};
        std::memcpy(bytes.data() + lookBehind - p.size(), p.data(), p.size());
        std::fill(mask.end() - static_cast<std::ptrdiff_t>(p.size()), mask.end(), 0xFF);
        Candidate c;
        std::memcpy(c.bytes.data(), bytes.data(), lookBehind);
        std::memcpy(c.mask.data(), mask.data(), lookBehind);
        c.length = static_cast<std::uint16_t>(p.size());
        c.pair = pairOf(*it);
        candidates_.push_back(c);
      }
      candidates_.resize(t.firstCandidate + maxCandidates);
    }
    std::size_t slot = (d.path[n] * 2654435761U) >> tailShift_;
    while (tails_[slot].node.id != 0) slot = (slot + 1) & (tails_.size() - 1);
    tails_[slot] = t;
    const std::uint32_t bit = filterSlot(d.path[n]);
    filter_[bit >> 6] |= std::uint64_t{1} << (bit & 63);
  }
}

}  // namespace replacer
