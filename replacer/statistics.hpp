// The statistics of a run: for every pair in table order, its pattern and
// the number of replacements it made.
#pragma once

#include <string>

#include "platform/console.hpp"
#include "replacer/replacer_state.hpp"

namespace replacer {

// The pattern in exactly 10 columns, "/ " and the count in 5 or more.
std::string statisticsLine(const PairText& pattern, std::uint64_t hits);

void printStatistics(const ReplacerState& state, platform::Console& console);

}  // namespace replacer
