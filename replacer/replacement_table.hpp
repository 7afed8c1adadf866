// The replacement table: pattern and replacement byte strings in the order of
// the table file, and its capacities.
#pragma once

#include <array>
#include <cstddef>

#include "platform/short_string.hpp"

namespace replacer {

inline constexpr int maxPairs = 600;
inline constexpr std::size_t maxPairLength = 38;

using PairText = platform::ShortString<maxPairLength>;
// A table line as read: pattern and replacement lines count up to 255 bytes.
using TableLine = platform::ShortString<255>;

struct ReplacementPair {
  PairText pattern;
  PairText replacement;
};

struct ReplacementTable {
  std::array<ReplacementPair, maxPairs> pairs;
  int pairCount = 0;
  bool hexMode = false;
};

}  // namespace replacer
