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

}  // namespace

void SuffixTrie::build(const ReplacementTable& table) {
  // First a trie with sibling lists, which is easy to grow; then its nodes go
  // into the hashes that the searches use.
  std::vector<std::uint16_t> firstChild(1, 0);
  std::vector<std::uint16_t> nextSibling(1, 0);
  std::vector<unsigned char> label(1, 0);
  std::vector<std::uint16_t> depth(1, 0);
  std::vector<std::uint32_t> path(1, 0);  // the last up to 4 bytes of the node's path, as tailOf
  std::vector<std::uint16_t> terminal(1, noPair);
  // Each pattern's node at depth tailLength_ and its pair, as node << 16 | pair.
  std::vector<std::uint32_t> tailOfPair;
  std::size_t shortest = maxPairLength + 1;
  std::size_t most = 1;  // nodes at most: the root and one per pattern byte
  for (int k = 0; k < table.pairCount; ++k) {
    const std::size_t length = table.pairs[static_cast<std::size_t>(k)].pattern.size();
    shortest = std::min(shortest, length);
    most += length;
  }
  // Reserved whole, so that the run's memory never doubles while they grow.
  firstChild.reserve(most);
  nextSibling.reserve(most);
  label.reserve(most);
  depth.reserve(most);
  path.reserve(most);
  terminal.reserve(most);
  tailOfPair.reserve(static_cast<std::size_t>(table.pairCount));
  tailLength_ = table.pairCount == 0 || shortest == 0 ? 0 : std::min<std::size_t>(shortest, 4);

  for (int k = 0; k < table.pairCount; ++k) {
    const PairText& pattern = table.pairs[static_cast<std::size_t>(k)].pattern;
    std::uint16_t node = 0;
    std::uint16_t tailNode = 0;
    for (std::size_t j = pattern.size(); j-- > 0;) {
      const unsigned char b = pattern.byte(j);
      std::uint16_t c = firstChild[node];
      while (c != 0 && label[c] != b) c = nextSibling[c];
      if (c == 0) {
        c = static_cast<std::uint16_t>(label.size());
        label.push_back(b);
        firstChild.push_back(0);
        nextSibling.push_back(firstChild[node]);
        depth.push_back(static_cast<std::uint16_t>(depth[node] + 1));
        // Walking back prepends: the new byte goes in front of the path.
        path.push_back(depth[node] < 4 ? path[node] | static_cast<std::uint32_t>(b) << (8 * depth[node]) : 0);
        terminal.push_back(noPair);
        firstChild[node] = c;
      }
      node = c;
      if (depth[node] == tailLength_) tailNode = node;
    }
    if (terminal[node] == noPair) terminal[node] = static_cast<std::uint16_t>(k);
    tailOfPair.push_back(static_cast<std::uint32_t>(tailNode) << 16 | static_cast<std::uint32_t>(k));
  }

  // A child is always made after its parent, so going down the node numbers
  // sees every subtree complete before its root.
  const std::size_t count = label.size();
  std::vector<std::uint16_t> subtreeMin(terminal);
  for (std::size_t n = count; n-- > 0;) {
    for (std::uint16_t c = firstChild[n]; c != 0; c = nextSibling[c]) {
      subtreeMin[n] = std::min(subtreeMin[n], subtreeMin[c]);
    }
  }

  nodes_.assign(slotsFor(count, 5, nodeShift_), Node{});
  root_ = Node{0, 0, terminal[0], subtreeMin[0]};
  rootChildren_.fill(Node{});
  for (std::size_t n = 0; n < count; ++n) {
    for (std::uint16_t c = firstChild[n]; c != 0; c = nextSibling[c]) {
      const Node node{static_cast<std::uint32_t>(n) << 8 | label[c], c, terminal[c], subtreeMin[c]};
      if (n == 0) rootChildren_[label[c]] = node;
      std::size_t slot = (node.key * 2654435761U) >> nodeShift_;
      while (nodes_[slot].id != 0) slot = (slot + 1) & (nodes_.size() - 1);
      nodes_[slot] = node;
    }
  }

  // The tails, each with its patterns in table order when they are few and
  // short: sorted, the patterns of one tail node stand together.
  std::sort(tailOfPair.begin(), tailOfPair.end());
  std::size_t tails = 0;
  for (std::size_t n = 1; n < count; ++n) tails += tailLength_ != 0 && depth[n] == tailLength_ ? 1 : 0;
  tails_.assign(slotsFor(tails, 16, tailShift_), Tail{});
  candidates_.clear();
  filter_.fill(tailLength_ == 0 ? ~std::uint64_t{0} : 0);
  auto pairsBelow = tailOfPair.begin();
  for (std::size_t n = 1; n < count && tailLength_ != 0; ++n) {
    if (depth[n] != tailLength_) continue;
    const auto first = pairsBelow;
    while (pairsBelow != tailOfPair.end() && (*pairsBelow >> 16) == n) ++pairsBelow;
    auto pairOf = [](std::uint32_t entry) { return static_cast<std::uint16_t>(entry & 0xFFFF); };
    Tail t;
    t.node = Node{path[n], static_cast<std::uint16_t>(n), terminal[n], subtreeMin[n]};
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
    std::size_t slot = (path[n] * 2654435761U) >> tailShift_;
    while (tails_[slot].node.id != 0) slot = (slot + 1) & (tails_.size() - 1);
    tails_[slot] = t;
    const std::uint32_t bit = filterSlot(path[n]);
    filter_[bit >> 6] |= std::uint64_t{1} << (bit & 63);
  }
}

}  // namespace replacer
