/*
 * Prints each table pair's pattern beside the count that pairHits holds at the same index.
 */
#include "replacer/statistics.hpp"

#include "replacer/columns.hpp"
#include "replacer/show_bytes.hpp"

namespace replacer {

std::string statisticsLine(const PairText& pattern, std::uint64_t hits) {
  std::string shown = showBytes(pattern.view().substr(0, 10));
  // substr leaves at most 10 bytes and showBytes keeps the length, so this subtraction cannot
  // wrap.
  shown.append(10 - shown.size(), ' ');
  return shown + "/ " + rightAligned(hits, 5);
}

void printStatistics(const ReplacerState& state, platform::Console& console) {
  for (int k = 0; k < state.table.pairCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    console.line(statisticsLine(state.table.pairs[i].pattern, state.pairHits[i]));
  }
}

}  // namespace replacer
