// What the page shows below a word, kept for the words seen last: a text
// uses the same words over and over, and a word that comes back is then
// neither analysed nor written out anew. The blocks lie one after another in
// a ring of fixed size, the oldest written over first, and a table with four
// to a set finds them; so the memory is the same whatever the text.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace gloss {

// A hash of a word's bytes: cheap, and good enough to spread words over sets.
std::uint64_t hashWord(std::string_view word);

class RecentBlocks {
 public:
  struct Block {
    std::string_view tail;
    bool translated = false;
    std::uint32_t* untranslatedCount = nullptr;  // the word's count among the untranslated forms, if kept
    bool known = false;                          // the reader knows it (--known)
    std::int32_t vocabSense = -1;                // what the vocabulary counts it as (--vocab), or -1
    std::uint8_t kind = 0;                       // what the next word follows (FollowedBy::code)
    std::string_view items;  // the expression items the word can stand for (expression_items.hpp)
  };

  RecentBlocks();

  // The block kept for word (whose hashWord is hash); false when none is.
  bool find(std::string_view word, std::uint64_t hash, Block& block);
  // Keeps the block for word, unless it is too long to keep.
  void keep(std::string_view word, std::uint64_t hash, const Block& block);

 private:
  static constexpr std::size_t ringBytes = std::size_t{1} << 21;
  static constexpr std::size_t sets = 2048;
  static constexpr std::size_t ways = 4;
  static constexpr std::size_t longestBlock = 1 << 14;

  // A set in one cache line: a word's lookup reads it and the word's block,
  // nothing else.
  struct alignas(64) Set {
    std::array<std::uint32_t, ways> mark{};  // 0: empty, else bits of the hash the set's place does not use
    std::array<std::uint32_t, ways> lastUse{};  // the one used longest ago makes room
    std::array<std::uint64_t, ways> at{};       // where the block begins, counted over every byte written
  };
  // What stands before a word's bytes and the tail in the ring.
  struct Head {
    std::uint32_t* untranslatedCount;
    std::int32_t vocabSense;
    std::uint16_t wordSize;
    std::uint16_t tailSize;
    std::uint8_t itemsSize;
    bool translated;
    bool known;
    std::uint8_t kind;
  };

  static std::uint32_t markOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32) | 1; }
  Set& setOf(std::uint64_t hash) { return sets_[hash & (sets - 1)]; }
  // Whether the ring still holds a block that began at.
  bool intact(std::uint64_t at) const { return at + ringBytes >= written_; }

  // Left unset: only the part in use takes memory.
  std::unique_ptr<char[]> ring_;
  std::uint64_t written_ = 0;
  std::uint32_t uses_ = 0;
  std::vector<Set> sets_;
};

}  // namespace gloss
