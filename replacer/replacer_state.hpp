// What a run of replacer keeps from the table's loading to the statistics.
#pragma once

#include <array>
#include <cstdint>

#include "replacer/replacement_table.hpp"
#include "replacer/suffix_trie.hpp"

namespace replacer {

struct ReplacerState {
  ReplacementTable table;
  SuffixTrie trie;  // built from table before the run
  // Replacements made with each pair, by 0-based pair index.
  std::array<std::uint64_t, maxPairs> pairHits{};
};

}  // namespace replacer
