#include "replacer/suffix_trie.hpp"

#include <vector>

namespace replacer {

void SuffixTrie::build(const ReplacementTable& table) {
  // First a trie with sibling lists, which is easy to grow; then its children
  // are laid out as sorted runs for the searches.
  std::vector<std::uint16_t> firstChild(1, 0);
  std::vector<std::uint16_t> nextSibling(1, 0);
  std::vector<unsigned char> label(1, 0);
  terminal_.fill(noPair);
  for (int k = 0; k < table.pairCount; ++k) {
    const PairText& pattern = table.pairs[static_cast<std::size_t>(k)].pattern;
    std::uint16_t node = 0;
    for (std::size_t j = pattern.size(); j-- > 0;) {
      const unsigned char b = pattern.byte(j);
      std::uint16_t c = firstChild[node];
      while (c != 0 && label[c] != b) c = nextSibling[c];
      if (c == 0) {
        c = static_cast<std::uint16_t>(label.size());
        label.push_back(b);
        firstChild.push_back(0);
        nextSibling.push_back(firstChild[node]);
        firstChild[node] = c;
      }
      node = c;
    }
    if (terminal_[node] == noPair) terminal_[node] = static_cast<std::uint16_t>(k);
  }

  const std::size_t nodeCount = label.size();
  rootChild_.fill(0);
  std::size_t edges = 0;
  std::vector<std::uint16_t> children;
  for (std::size_t n = 0; n < nodeCount; ++n) {
    children.clear();
    for (std::uint16_t c = firstChild[n]; c != 0; c = nextSibling[c]) children.push_back(c);
    std::sort(children.begin(), children.end(),
              [&](std::uint16_t a, std::uint16_t b) { return label[a] < label[b]; });
    edgeBegin_[n] = static_cast<std::uint16_t>(edges);
    edgeCount_[n] = static_cast<std::uint16_t>(children.size());
    for (const std::uint16_t c : children) {
      edgeLabel_[edges] = label[c];
      edgeChild_[edges] = c;
      ++edges;
      if (n == 0) rootChild_[label[c]] = c;
    }
  }

  // A child is always made after its parent, so going down the node numbers
  // sees every subtree complete before its root.
  for (std::size_t n = nodeCount; n-- > 0;) {
    std::uint16_t m = terminal_[n];
    for (std::uint16_t c = firstChild[n]; c != 0; c = nextSibling[c]) m = std::min(m, subtreeMin_[c]);
    subtreeMin_[n] = m;
  }
}

}  // namespace replacer
