// What the page shows below a word, kept for the words seen last: a text
// uses the same words over and over, and a word that comes back is then
// neither analysed nor written out anew. The blocks lie one after another in
// a ring of fixed size, the oldest written over first, and a table of
// records with four to a set finds them; so the memory is the same whatever
// the text.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace gloss {

// A hash of a word's bytes: cheap, and good enough to spread words over sets.
std::uint64_t hashWord(std::string_view word);

class KeptBlocks {
 public:
  struct Block {
    std::string_view tail;
    bool translated = false;
    std::uint32_t* untranslatedCount = nullptr;  // the word's count among the untranslated forms, if kept
  };

  KeptBlocks();

  // The block kept for word (whose hashWord is hash); false when none is.
  bool find(std::string_view word, std::uint64_t hash, Block& block);
  // Keeps the block for word, unless it is too long to keep.
  void keep(std::string_view word, std::uint64_t hash, const Block& block);

 private:
  static constexpr std::size_t ringBytes = std::size_t{1} << 21;
  static constexpr std::size_t records = 8192;
  static constexpr std::size_t ways = 4;
  static constexpr std::size_t longestBlock = 1 << 14;

  struct Record {
    std::uint64_t hash = 0;
    std::uint64_t at = 0;  // where its bytes begin, counted over every byte ever written to the ring
    std::uint32_t wordSize = 0;
    std::uint32_t tailSize = 0;
    std::uint32_t lastUse = 0;
    bool used = false;
    bool translated = false;
    std::uint32_t* untranslatedCount = nullptr;
  };

  // Whether the ring still holds the record's bytes.
  bool intact(const Record& r) const { return r.used && r.at + ringBytes >= written_; }
  const char* bytesOf(const Record& r) const { return ring_.get() + r.at % ringBytes; }

  // Left unset: only the part in use takes memory.
  std::unique_ptr<char[]> ring_;
  std::uint64_t written_ = 0;
  std::uint32_t uses_ = 0;
  std::vector<Record> records_;
};

}  // namespace gloss
