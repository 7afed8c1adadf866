// The search's first step, a direct table on the window's last two bytes.
// Every pattern of up to two bytes is settled by those bytes alone, so for
// each pair of last bytes the table holds the first such pair in table order;
// only where a longer pattern that ends in them stands before it in the table
// does the window need a closer look.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "replacer/replacement_table.hpp"

namespace replacer {

class TwoByteTable {
 public:
  static constexpr std::uint16_t noPair = 0xFFFF;
  // An entry with this bit asks for the whole search; its other bits are not used.
  static constexpr std::uint16_t searchFurther = 0x8000;

  void build(const ReplacementTable& table);

  // The window's last two bytes as the entries are indexed.
  static std::uint32_t keyOf(unsigned char before, unsigned char last) {
    return static_cast<std::uint32_t>(before) | static_cast<std::uint32_t>(last) << 8;
  }
  // False when no pair can match a window of two bytes or more that ends in key.
  [[nodiscard]] bool mayMatch(std::uint32_t key) const { return (filter_[key >> 6] >> (key & 63) & 1) != 0; }
  // For a window of two bytes or more that ends in key: the 0-based index of
  // the first pair that matches, noPair, or searchFurther.
  [[nodiscard]] std::uint16_t entry(std::uint32_t key) const { return entries_[key]; }
  // The first pair that matches a window of the one byte b.
  [[nodiscard]] std::uint16_t forOneByte(unsigned char b) const { return oneByte_[b]; }

 private:
  std::array<std::uint16_t, 1U << 16> entries_{};
  std::array<std::uint64_t, (1U << 16) / 64> filter_{};
  std::array<std::uint16_t, 256> oneByte_{};
};

}  // namespace replacer
