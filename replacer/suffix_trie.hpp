// Finds the first pair in table order whose pattern ends the window, at a cost
// per search that depends on the pattern length but not on the number of
// pairs: the patterns are stored reversed in a trie that is walked back from
// the window's last byte. Most windows are turned away by a one-bit filter on
// their last bytes; most of the others are settled by the few patterns that
// end in those bytes, compared whole.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "replacer/replacement_table.hpp"
#include "replacer/two_byte_table.hpp"

namespace replacer {

class SuffixTrie {
 public:
  static constexpr std::uint16_t noPair = 0xFFFF;
  // The searches read this many bytes before the window's end, whatever the
  // window's length: a caller keeps them readable.
  static constexpr std::size_t lookBehind = 16;

  void build(const ReplacementTable& table);

  // The first step of every search on a window of two bytes or more, which
  // settles most of them; the searches below take the rest.
  [[nodiscard]] const TwoByteTable& twoByte() const { return twoByte_; }

  // How many of the window's last bytes the search starts from: the shortest
  // pattern's length, at most 4; 0 when a pattern is empty.
  [[nodiscard]] std::size_t tailLength() const { return tailLength_; }
  // The last n bytes before end (n <= 4), the last one in the lowest byte.
  static std::uint32_t tailOf(const unsigned char* end, std::size_t n) {
    std::uint32_t tail = 0;
    for (std::size_t i = n; i > 0; --i) tail = tail << 8 | end[-static_cast<std::ptrdiff_t>(i)];
    return tail;
  }

  // The 0-based index of the first pair whose pattern equals the last bytes
  // of the window, or noPair. An empty pattern ends every window.
  [[nodiscard]] std::uint16_t firstMatch(const unsigned char* window, std::size_t length) const {
    const std::uint32_t tail = tailOf(window + length, std::min(length, tailLength_));
    return mayMatch(tail) ? firstMatch(window, length, tail) : noPair;
  }
  // False when no pattern ends in these last tailLength() bytes (as tailOf
  // gives them).
  [[nodiscard]] bool mayMatch(std::uint32_t tail) const {
    const std::uint32_t slot = filterSlot(tail);
    return (filter_[slot >> 6] >> (slot & 63) & 1) != 0;
  }
  // The search for a window whose tail mayMatch.
  [[nodiscard]] std::uint16_t firstMatch(const unsigned char* window, std::size_t length,
                                         std::uint32_t tail) const {
    if (tailLength_ == 0) return walkFromRoot(window, length);
    if (length < tailLength_) return noPair;
    const Tail* t = find(tails_, tailShift_, tail);
    if (t == nullptr) return noPair;
    if (t->candidateCount == walkThem) return walk(t->node, noPair, window, length - tailLength_);
    // Always maxCandidates of them are compared, without a branch on the
    // outcome; in table order, the least pair that matches is the first.
    const unsigned char* end = window + length;
    std::uint16_t best = noPair;
    const Candidate* c = candidates_.data() + t->firstCandidate;
    for (std::size_t i = 0; i < maxCandidates; ++i, ++c) {
      const bool matches = (c->length <= length) & endsWith(end, *c);
      best = std::min(best, static_cast<std::uint16_t>(c->pair | (matches ? 0 : noPair)));
    }
    return best;
  }

 private:
  // A trie node, found by its parent's number and its byte.
  struct Node {
    std::uint32_t key = 0;              // parent << 8 | byte, or the tail that leads to it
    std::uint16_t id = 0;               // its number, which its children's keys hold; 0: a free slot
    std::uint16_t terminal = noPair;    // the first pair whose reversed pattern ends here
    std::uint16_t subtreeMin = noPair;  // the first pair anywhere below
  };
  // A node at depth tailLength_, found by the bytes on its path, with the
  // patterns below it in table order when they are few and short.
  static constexpr std::uint16_t walkThem = 0xFFFF;
  struct Tail {
    Node node;
    std::uint16_t firstCandidate = 0;
    std::uint16_t candidateCount = walkThem;  // else maxCandidates, some of them fillers
  };
  static constexpr std::size_t maxCandidates = 4;
  // A pattern of at most lookBehind bytes, right-aligned in two words with a
  // mask of its bytes, for a comparison without branches with the bytes
  // before the window's end.
  struct Candidate {
    std::array<std::uint64_t, 2> bytes{};
    std::array<std::uint64_t, 2> mask{};
    std::uint16_t length = 0xFFFF;  // a filler is longer than any window
    std::uint16_t pair = noPair;
  };
  static constexpr std::size_t filterBits = 1U << 16;

  // The trie as it is first grown, with sibling lists; build() then lays its
  // nodes out in the hashes that the searches use.
  struct Draft;
  static std::size_t tailLengthFor(const ReplacementTable& table);
  static Draft draft(const ReplacementTable& table, std::size_t tailLength);
  void placeNodes(const Draft& d);
  void placeTails(const Draft& d, const ReplacementTable& table);

  static std::uint32_t filterSlot(std::uint32_t tail) { return (tail * 2654435761U) >> 16; }

  static bool endsWith(const unsigned char* end, const Candidate& c) {
    std::uint64_t front = 0;
    std::uint64_t back = 0;
    std::memcpy(&front, end - 16, 8);
    std::memcpy(&back, end - 8, 8);
    return (((front ^ c.bytes[0]) & c.mask[0]) | ((back ^ c.bytes[1]) & c.mask[1])) == 0;
  }

  template <typename Slot>
  static const Slot* find(const std::vector<Slot>& slots, int shift, std::uint32_t key) {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t slot = (key * 2654435761U) >> shift;; slot = (slot + 1) & mask) {
      const Slot& s = slots[slot];
      if (idOf(s) == 0) return nullptr;
      if (keyOf(s) == key) return &s;
    }
  }
  static std::uint16_t idOf(const Node& n) { return n.id; }
  static std::uint16_t idOf(const Tail& t) { return t.node.id; }
  static std::uint32_t keyOf(const Node& n) { return n.key; }
  static std::uint32_t keyOf(const Tail& t) { return t.node.key; }

  [[nodiscard]] const Node* child(const Node& parent, unsigned char b) const {
    return find(nodes_, nodeShift_, static_cast<std::uint32_t>(parent.id) << 8 | b);
  }

  // Goes on back from node over the `remaining` bytes in front of it.
  [[nodiscard]] std::uint16_t walk(const Node& start, std::uint16_t best, const unsigned char* window,
                                   std::size_t remaining) const {
    const unsigned char* p = window + remaining;
    // Below a node whose subtree holds no earlier pair nothing can win.
    for (const Node* n = &start; n != nullptr && n->subtreeMin < best;) {
      best = std::min(best, n->terminal);
      if (p == window) break;
      n = child(*n, *--p);
    }
    return best;
  }
  [[nodiscard]] std::uint16_t walkFromRoot(const unsigned char* window, std::size_t length) const {
    if (length == 0) return root_.terminal;
    const Node& first = rootChildren_[window[length - 1]];
    return first.id == 0 ? root_.terminal : walk(first, root_.terminal, window, length - 1);
  }

  TwoByteTable twoByte_;
  Node root_;
  std::array<Node, 256> rootChildren_{};
  // Every other node, in an open-addressing hash by its key.
  std::vector<Node> nodes_;
  int nodeShift_ = 32;
  std::vector<Tail> tails_;
  int tailShift_ = 32;
  std::vector<Candidate> candidates_;
  // The tails of all patterns, hashed to one bit each; all bits are set when
  // a pattern is empty.
  std::array<std::uint64_t, filterBits / 64> filter_{};
  std::size_t tailLength_ = 0;
};

}  // namespace replacer
