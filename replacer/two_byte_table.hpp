// The search's first step, a direct table on the window's last two bytes.
// Every pattern of up to two bytes is settled by those bytes alone, so for
// each pair of last bytes the table holds the first such pair in table order;
// only where a longer pattern that ends in them stands before it in the table
// does the window need a closer look.
//
// That closer look has two forms. The probes take the window's last
// probeSpan bytes and look up every candidate length from 3 to probeSpan at
// once, one slot each, in tables of their own: no look-up waits for another,
// and none of them branches on what it finds. The rows, a tree of the longer
// patterns read backwards, take the window one byte at a time and serve
// every window, however long its patterns and wherever its bytes came from.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "replacer/replacement_table.hpp"

namespace replacer {

// `there` where a equals b, else `otherwise`, without a branch:
// the compiler would rather guess, and where the outcome changes from one
// word to the next it would guess wrong.
inline std::uint64_t whereEqual(std::uint64_t a, std::uint64_t b, std::uint64_t there,
                                std::uint64_t otherwise) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  __asm__("cmpq %[b], %[a]\n\tcmoveq %[there], %[otherwise]"
          : [otherwise] "+r"(otherwise)
          : [a] "r"(a), [b] "rme"(b), [there] "rm"(there)
          : "cc");
  return otherwise;
#else
  return a == b ? there : otherwise;
#endif
}
inline std::uint16_t whereEqual16(std::uint64_t a, std::uint64_t b, std::uint16_t there,
                                  std::uint16_t otherwise) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  __asm__("cmpq %[b], %[a]\n\tcmovew %[there], %[otherwise]"
          : [otherwise] "+r"(otherwise)
          : [a] "r"(a), [b] "rme"(b), [there] "rm"(there)
          : "cc");
  return otherwise;
#else
  return a == b ? there : otherwise;
#endif
}

// The slots from one probe table to the next, for tables of 2^bits slots.
constexpr std::size_t probeStrideOf(int bits) { return (std::size_t{1} << bits) + 16; }

class TwoByteTable {
 public:
  static constexpr std::uint16_t noPair = 0xFFFF;
  // The answer that asks for a closer look at the bytes before the last two.
  static constexpr std::uint16_t lookCloser = 0x8000;
  // The bytes a probe reads before the window's end.
  static constexpr std::size_t probeSpan = 8;

  void build(const ReplacementTable& table);

  // The window's last two bytes as the entries are indexed.
  static std::uint32_t keyOf(unsigned char before, unsigned char last) {
    return static_cast<std::uint32_t>(before) | static_cast<std::uint32_t>(last) << 8;
  }
  // False when no pair can match a window of two bytes or more that ends in key.
  [[nodiscard]] bool mayMatch(std::uint32_t key) const { return (filter_[key >> 6] >> (key & 63) & 1) != 0; }
  // What a window of two bytes or more that ends in key starts from: the
  // 0-based index of the first pair of up to two bytes that matches, or
  // noPair, or lookCloser where the probes cannot serve the key; the number
  // of the key's set of longer patterns, 0 when none comes before that pair;
  // and how many of the window's last bytes those patterns end in at most,
  // up to probeSpan (2 for no set).
  [[nodiscard]] std::uint32_t entry(std::uint32_t key) const { return entries_[key]; }
  static std::uint16_t firstOf(std::uint32_t entry) { return static_cast<std::uint16_t>(entry); }
  static std::uint32_t setOf(std::uint32_t entry) { return entry >> setShift & setMask; }
  static std::uint32_t spanOf(std::uint32_t entry) { return entry >> spanShift; }
  static bool looksFurther(std::uint32_t entry) { return setOf(entry) != 0; }
  // The first pair that matches a window of the one byte b.
  [[nodiscard]] std::uint16_t forOneByte(unsigned char b) const { return oneByte_[b]; }

  // The first pair that matches a window of two bytes or more that ends in
  // the entry's key, found from the probeSpan bytes that end at end: the
  // window's last bytes, or, in front of a shorter window, bytes with which
  // the window's own end none of the key's patterns (the caller sees to
  // that). Each length from 3 to probeSpan is looked up at once, one slot
  // each; the answer is a pair, noPair, or lookCloser where a pattern longer
  // than probeSpan ends in those bytes or the key's patterns did not fit the
  // tables. The longest pattern found settles it, as it holds every shorter
  // one that matches: the slots keep only patterns that come before every
  // shorter pattern ending them.
  template <int Bits>
  [[nodiscard]] std::uint32_t probe(std::uint32_t entry, const unsigned char* end) const {
    constexpr std::size_t stride = probeStrideOf(Bits);
    std::uint16_t found = firstOf(entry);
    const std::uint64_t multiplier = multipliers_[setOf(entry)];
    std::uint64_t last = 0;
    std::memcpy(&last, end - probeSpan, probeSpan);
    if constexpr (std::endian::native == std::endian::big) last = __builtin_bswap64(last);
    // The last `length` bytes, the last one highest; the multiplier's top
    // bits give the slot among those of that length.
    for (std::size_t length = 3; length <= probeSpan; ++length) {
      const std::uint64_t bytes = last >> (64 - 8 * length);
      const std::size_t slot =
          (length - 3) * stride + static_cast<std::size_t>((bytes * multiplier) >> (64 - Bits));
      found = whereEqual16(bytes, probeBytes_[slot], probeFound_[slot], found);
    }
    return found;
  }
  // The bits of a slot's number in this table's probe tables, narrowBits or
  // wideBits; probe<probeBits()> is the one to use.
  [[nodiscard]] int probeBits() const { return probeBits_; }
  static constexpr int narrowBits = 8;
  static constexpr int wideBits = 10;

  // Whether the probes serve windows that end in the entry's key: false
  // where its set did not fit the probe tables.
  static bool probesServe(std::uint32_t entry) { return firstOf(entry) != lookCloser; }

  // Whether the entry's set has rows; without them only the whole search
  // serves its windows.
  [[nodiscard]] bool hasRows(std::uint32_t entry) const { return rowStart_[setOf(entry)] != 0; }
  // For an entry with rows: the first pair that matches the window of
  // `length` bytes that ends at end: the longest path of patterns that the
  // window's bytes, read backwards, follow; each row holds the first pair
  // among the patterns that end there or on the way to it.
  [[nodiscard]] std::uint16_t searchRows(std::uint32_t entry, const unsigned char* end,
                                         std::size_t length) const {
    std::uint32_t row = rowStart_[setOf(entry)];
    std::uint32_t next = 0;
    const unsigned char* p = end - 2;
    for (std::size_t remaining = length - 2; remaining != 0; --remaining) {
      next = rows_[row + byteClass_[*--p]];
      // None (0) and a leaf (the top bit) both end the walk.
      if (static_cast<std::int32_t>(next) <= 0) break;
      row = next;
    }
    const std::uint32_t first = rows_[row + rowSize_ - 1];
    return static_cast<std::uint16_t>((next & leaf) != 0 ? next : first);
  }

  // Whether byte b stands anywhere but last in a pattern of three bytes or
  // more, the patterns that the probes and the rows look for.
  [[nodiscard]] bool insidePattern(unsigned char b) const { return inside_[b]; }

 private:
  struct Draft;
  void buildRows(const ReplacementTable& table, int count);
  void buildProbes(const ReplacementTable& table, int count);

  static constexpr int setShift = 16;
  static constexpr std::uint32_t setMask = 0xFFF;
  static constexpr int spanShift = 28;
  static_assert(maxPairs <= setMask && probeSpan < 16);
  std::array<std::uint32_t, 1U << 16> entries_{};
  std::array<std::uint64_t, (1U << 16) / 64> filter_{};
  std::array<std::uint16_t, 256> oneByte_{};
  std::array<bool, 256> inside_{};
  // By set, 0 for an entry that looks no further: the multiplier that places
  // the set's patterns in the probe tables, and the row its tree starts at
  // (0: none). A pattern makes at most one set.
  std::array<std::uint64_t, maxPairs + 1> multipliers_{};
  std::array<std::uint32_t, maxPairs + 1> rowStart_{};
  std::uint32_t setCount_ = 1;
  // The probe tables: for each length from 3 to probeSpan, 2^probeBits_
  // slots of a pattern's bytes as probe() takes them and what finding it
  // answers, in one of two sizes: narrow, small enough for the cache to keep
  // at hand, where it holds twice the patterns of the most common length,
  // else wide. The tables of two lengths lie a little more than a power of two
  // apart, so that their slots of one number fall in different sets of the
  // cache. An unused slot holds the bytes of a key that no pattern of three
  // bytes or more ends in, preceded by zeros, and that key's own answer.
  int probeBits_ = narrowBits;
  std::array<std::uint64_t, (probeSpan - 2) * probeStrideOf(wideBits)> probeBytes_{};
  std::array<std::uint16_t, (probeSpan - 2) * probeStrideOf(wideBits)> probeFound_{};
  // A row's entry for a child that has no row of its own: leaf and the
  // child's first pair.
  static constexpr std::uint32_t leaf = 0x80000000;
  // One row per node below the last two bytes that has children to go on
  // to: the row offset of the child for each class of byte (0: none; class 0
  // is a byte that leads nowhere), or a leaf entry, then the node's first pair.
  std::array<std::uint8_t, 256> byteClass_{};
  std::uint32_t rowSize_ = 0;
  std::vector<std::uint32_t> rows_;
};

}  // namespace replacer
