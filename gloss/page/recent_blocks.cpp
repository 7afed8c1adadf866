/*
 * Remembers blocks by word in a ring of bytes, with a table of sets as its index. The hash gives
 * the set and the mark; find checks the mark, the block's age and then the word itself, while keep
 * appends a block and points one way of the set at it. written_ only grows, and comparing it with
 * a way's position tells whether the ring still holds that block.
 */
#include "gloss/page/recent_blocks.hpp"

#include <cstring>

namespace gloss {

std::uint64_t hashWord(std::string_view word) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ word.size();
  std::size_t i = 0;
  for (; i + 8 <= word.size(); i += 8) {
    std::uint64_t w = 0;
    std::memcpy(&w, word.data() + i, 8);
    h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
  }
  std::uint64_t w = 0;
  // The cast keeps bytes from 0x80 up, as in UTF-8 Arabic, from being sign-extended over the
  // others. A word of 11 bytes leaves three for this loop.
  for (std::size_t k = 0; i + k < word.size(); ++k)
    w |= static_cast<std::uint64_t>(static_cast<unsigned char>(word[i + k])) << (8 * k);
  h = (h ^ w) * 0x94D049BB133111EBull;
  return h ^ (h >> 31);
}

RecentBlocks::RecentBlocks() : ring_(new char[ringBytes]), sets_(sets) {}

bool RecentBlocks::find(std::string_view word, std::uint64_t hash, Block& block) {
  Set& set = setOf(hash);
  const std::uint32_t mark = markOf(hash);
  for (std::size_t i = 0; i < ways; ++i) {
    // markOf sets the lowest bit, so an empty way, whose mark is 0, never matches.
    if (set.mark[i] != mark || !intact(set.at[i])) continue;
    const char* bytes = ring_.get() + set.at[i] % ringBytes;
    // Copied out because a block can begin at any byte, where a Head might be misaligned.
    Head head;
    std::memcpy(&head, bytes, sizeof head);
    // Different words can share set and mark, so the size and then the bytes decide.
    if (head.wordSize != word.size()) continue;
    const char* kept = bytes + sizeof head;
    std::size_t k = 0;
    while (k < word.size() && kept[k] == word[k]) ++k;
    if (k != word.size()) continue;
    set.lastUse[i] = ++uses_;
    // These views point into the ring and hold only until later calls of keep write over the
    // block.
    block.tail = std::string_view(kept + head.wordSize, head.tailSize);
    block.items = std::string_view(kept + head.wordSize + head.tailSize, head.itemsSize);
    block.translated = head.translated;
    block.known = head.known;
    block.vocabSense = head.vocabSense;
    block.untranslatedCount = head.untranslatedCount;
    block.kind = head.kind;
    return true;
  }
  return false;
}

void RecentBlocks::keep(std::string_view word, std::uint64_t hash, const Block& block) {
  const std::size_t size = sizeof(Head) + word.size() + block.tail.size() + block.items.size();
  // The limits also make the sizes fit Head's 16-bit and 8-bit fields. A one-byte word with a tail
  // of 16384 bytes is refused, with 16383 it is kept.
  if (word.size() + block.tail.size() > longestBlock || block.items.size() > 255) return;
  // A block never wraps round the end of the ring: it begins anew at its start.
  if (written_ % ringBytes + size > ringBytes) written_ += ringBytes - written_ % ringBytes;
  Set& set = setOf(hash);
  std::size_t room = 0;
  for (std::size_t i = 0; i < ways; ++i) {
    // An empty or overwritten way is taken before a live block is pushed out.
    if (set.mark[i] == 0 || !intact(set.at[i])) {
      room = i;
      break;
    }
    if (set.lastUse[i] < set.lastUse[room]) room = i;
  }
  char* bytes = ring_.get() + written_ % ringBytes;
  const Head head{block.untranslatedCount,
                  block.vocabSense,
                  static_cast<std::uint16_t>(word.size()),
                  static_cast<std::uint16_t>(block.tail.size()),
                  static_cast<std::uint8_t>(block.items.size()),
                  block.translated,
                  block.known,
                  block.kind};
  std::memcpy(bytes, &head, sizeof head);
  std::memcpy(bytes + sizeof head, word.data(), word.size());
  if (!block.tail.empty())
    std::memcpy(bytes + sizeof head + word.size(), block.tail.data(), block.tail.size());
  if (!block.items.empty())
    std::memcpy(bytes + sizeof head + word.size() + block.tail.size(), block.items.data(),
                block.items.size());
  set.mark[room] = markOf(hash);
  set.lastUse[room] = ++uses_;
  // The running count, not the offset in the ring: a block begun at 100 counts as intact until
  // written_ passes 100 + 2097152.
  set.at[room] = written_;
  written_ += size;
}

}  // namespace gloss
