#include "replacer/two_byte_table.hpp"

namespace replacer {

void TwoByteTable::build(const ReplacementTable& table) {
  // An empty pattern matches every window, so no pair after it ever does.
  int count = table.pairCount;
  std::uint16_t empty = noPair;
  for (int k = 0; k < count; ++k) {
    if (table.pairs[static_cast<std::size_t>(k)].pattern.size() == 0) {
      empty = static_cast<std::uint16_t>(k);
      count = k;
    }
  }
  oneByte_.fill(empty);
  entries_.fill(empty);
  // Going up the table, the first pair to claim an entry keeps it.
  for (int k = 0; k < count; ++k) {
    const PairText& p = table.pairs[static_cast<std::size_t>(k)].pattern;
    const auto pair = static_cast<std::uint16_t>(k);
    if (p.size() == 1) {
      const unsigned char b = p.byte(0);
      if (oneByte_[b] > pair) oneByte_[b] = pair;
      for (unsigned before = 0; before < 256; ++before) {
        std::uint16_t& e = entries_[keyOf(static_cast<unsigned char>(before), b)];
        if (e > pair) e = pair;
      }
    } else if (p.size() == 2) {
      std::uint16_t& e = entries_[keyOf(p.byte(0), p.byte(1))];
      if (e > pair) e = pair;
    }
  }
  // A longer pattern before the entry's pair may match first: only the bytes
  // before the last two can tell. Pair numbers stay below searchFurther.
  for (int k = 0; k < count; ++k) {
    const PairText& p = table.pairs[static_cast<std::size_t>(k)].pattern;
    if (p.size() < 3) continue;
    std::uint16_t& e = entries_[keyOf(p.byte(p.size() - 2), p.byte(p.size() - 1))];
    if (e != searchFurther && e > k) e = searchFurther;
  }
  filter_.fill(0);
  for (std::uint32_t key = 0; key < entries_.size(); ++key) {
    if (entries_[key] != noPair) filter_[key >> 6] |= std::uint64_t{1} << (key & 63);
  }
}

}  // namespace replacer
