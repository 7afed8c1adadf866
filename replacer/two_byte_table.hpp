// The search's first step, a direct table on the window's last two bytes.
// Every pattern of up to two bytes is settled by those bytes alone, so for
// each pair of last bytes the table holds the first such pair in table order;
// only where a longer pattern that ends in them stands before it in the table
// does the window need a closer look.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "replacer/replacement_table.hpp"

namespace replacer {

class TwoByteTable {
 public:
  static constexpr std::uint16_t noPair = 0xFFFF;
  // An entry with this bit asks for a closer look at the bytes before the
  // last two: by the rows below (its other bits the row's number), or, when
  // they are 0, by the whole search.
  static constexpr std::uint16_t searchFurther = 0x8000;

  void build(const ReplacementTable& table);

  // The window's last two bytes as the entries are indexed.
  static std::uint32_t keyOf(unsigned char before, unsigned char last) {
    return static_cast<std::uint32_t>(before) | static_cast<std::uint32_t>(last) << 8;
  }
  // False when no pair can match a window of two bytes or more that ends in key.
  [[nodiscard]] bool mayMatch(std::uint32_t key) const { return (filter_[key >> 6] >> (key & 63) & 1) != 0; }
  // For a window of two bytes or more that ends in key: the 0-based index of
  // the first pair that matches, noPair, or searchFurther with a row number.
  [[nodiscard]] std::uint16_t entry(std::uint32_t key) const { return entries_[key]; }
  // The first pair that matches a window of the one byte b.
  [[nodiscard]] std::uint16_t forOneByte(unsigned char b) const { return oneByte_[b]; }

  // For an entry with a row number, the first pair that matches the window of
  // `length` bytes that ends at end: the longest path of patterns that the
  // window's bytes, read backwards, follow; each row holds the first pair
  // among the patterns that end there or on the way to it.
  [[nodiscard]] std::uint16_t searchRows(std::uint16_t entry, const unsigned char* end,
                                         std::size_t length) const {
    std::uint32_t row = (entry & ~searchFurther) * rowSize_;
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

 private:
  struct Draft;
  void buildRows(const ReplacementTable& table, int count);

  std::array<std::uint16_t, 1U << 16> entries_{};
  std::array<std::uint64_t, (1U << 16) / 64> filter_{};
  std::array<std::uint16_t, 256> oneByte_{};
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
