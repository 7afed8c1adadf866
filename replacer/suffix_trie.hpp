// Finds the first pair in table order whose pattern ends the window, at a cost
// per search that depends on the pattern length but not on the number of
// pairs: the patterns are stored reversed in a trie that is walked back from
// the window's last byte.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "replacer/replacement_table.hpp"

namespace replacer {

class SuffixTrie {
 public:
  static constexpr std::uint16_t noPair = 0xFFFF;

  void build(const ReplacementTable& table);

  // The 0-based index of the first pair whose pattern equals the last bytes
  // of the window, or noPair. An empty pattern ends every window.
  [[nodiscard]] std::uint16_t firstMatch(const unsigned char* window, std::size_t length) const {
    std::uint16_t best = terminal_[0];
    const unsigned char* p = window + length;
    std::uint16_t node = length == 0 ? 0 : rootChild_[*--p];
    // Below a node whose subtree holds no earlier pair nothing can win.
    while (node != 0 && subtreeMin_[node] < best) {
      best = std::min(best, terminal_[node]);
      if (p == window) break;
      node = child(node, *--p);
    }
    return best;
  }

 private:
  static constexpr std::size_t maxNodes = static_cast<std::size_t>(maxPairs) * maxPairLength + 1;

  // The child of node by the byte b, or 0 (the root is nobody's child).
  [[nodiscard]] std::uint16_t child(std::uint16_t node, unsigned char b) const {
    const auto* first = edgeLabel_.data() + edgeBegin_[node];
    const auto* last = first + edgeCount_[node];
    const auto* it = std::lower_bound(first, last, b);
    if (it == last || *it != b) return 0;
    return edgeChild_[static_cast<std::size_t>(it - edgeLabel_.data())];
  }

  std::array<std::uint16_t, 256> rootChild_{};
  // Per node: the first pair whose reversed pattern ends at it, and the first
  // pair anywhere in its subtree.
  std::array<std::uint16_t, maxNodes> terminal_{};
  std::array<std::uint16_t, maxNodes> subtreeMin_{};
  // Per node, its children as a run of edges sorted by byte.
  std::array<std::uint16_t, maxNodes> edgeBegin_{};
  std::array<std::uint16_t, maxNodes> edgeCount_{};
  std::array<unsigned char, maxNodes> edgeLabel_{};
  std::array<std::uint16_t, maxNodes> edgeChild_{};
};

}  // namespace replacer
