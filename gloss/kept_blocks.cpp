/*
 * Stores rendered blocks by word in a byte ring and finds them again through a set-associative
 * table. The caller computes the hash once with hashWord and passes it to both find and keep.
 * written_ grows without being reduced to the ring size, which is how a record can tell that its
 * bytes were overwritten. A tail returned by find points into the ring, so it must be used before
 * later calls of keep write over it.
 */
#include "gloss/kept_blocks.hpp"

#include <cstring>

namespace gloss {

std::uint64_t hashWord(std::string_view word) {
  // The length goes into the seed because the last 0 to 7 bytes are padded with zeros: "a" and "a"
  // plus a zero byte give the same w.
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ word.size();
  std::size_t i = 0;
  for (; i + 8 <= word.size(); i += 8) {
    std::uint64_t w = 0;
    std::memcpy(&w, word.data() + i, 8);
    h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
  }
  std::uint64_t w = 0;
  for (std::size_t k = 0; i + k < word.size(); ++k)
    w |= static_cast<std::uint64_t>(static_cast<unsigned char>(word[i + k])) << (8 * k);
  h = (h ^ w) * 0x94D049BB133111EBull;
  return h ^ (h >> 31);
}

KeptBlocks::KeptBlocks() : ring_(new char[ringBytes]), records_(records) {}

bool KeptBlocks::find(std::string_view word, std::uint64_t hash, Block& block) {
  // 8192 records in fours make 2048 sets, so the low 11 bits choose one: hash 2050 gives set 2,
  // records 8 to 11.
  Record* set = records_.data() + (hash & (records / ways - 1)) * ways;
  for (std::size_t i = 0; i < ways; ++i) {
    Record& r = set[i];
    // intact must hold before the bytes are read, since another word may lie there by now. Equal
    // hashes are settled by the memcmp.
    if (r.hash != hash || r.wordSize != word.size() || !intact(r)) continue;
    const char* bytes = bytesOf(r);
    if (std::memcmp(bytes, word.data(), word.size()) != 0) continue;
    r.lastUse = ++uses_;
    block.tail = std::string_view(bytes + r.wordSize, r.tailSize);
    block.translated = r.translated;
    block.untranslatedCount = r.untranslatedCount;
    return true;
  }
  return false;
}

// Does not look whether word is already kept; keeping it twice takes two records.
void KeptBlocks::keep(std::string_view word, std::uint64_t hash, const Block& block) {
  const std::size_t size = word.size() + block.tail.size();
  if (size > longestBlock) return;
  // A block never wraps round the end of the ring: it begins anew at its start.
  if (written_ % ringBytes + size > ringBytes) written_ += ringBytes - written_ % ringBytes;
  Record* set = records_.data() + (hash & (records / ways - 1)) * ways;
  // A record that is unused or has lost its bytes is taken first; otherwise the least recently
  // used of the four gives way.
  Record* room = set;
  for (std::size_t i = 0; i < ways; ++i) {
    Record& r = set[i];
    if (!intact(r)) {
      room = &r;
      break;
    }
    if (r.lastUse < room->lastUse) room = &r;
  }
  char* bytes = ring_.get() + written_ % ringBytes;
  std::memcpy(bytes, word.data(), word.size());
  if (!block.tail.empty()) std::memcpy(bytes + word.size(), block.tail.data(), block.tail.size());
  *room = Record{hash,
                 written_,
                 static_cast<std::uint32_t>(word.size()),
                 static_cast<std::uint32_t>(block.tail.size()),
                 ++uses_,
                 true,
                 block.translated,
                 block.untranslatedCount};
  // Moved on last, because the copy and the record's position both need the block's start.
  written_ += size;
}

}  // namespace gloss
