// The replacement run: the input is copied to the output through a short
// window of pending bytes, whose end is replaced whenever it equals the
// pattern of a pair.
#pragma once

#include <string>

#include "platform/env.hpp"
#include "replacer/replacer_state.hpp"

namespace replacer {

// Bytes kept pending before each new input byte: one less than the longest
// pattern, so that a pattern of maxPairLength bytes can still match.
inline constexpr std::size_t windowKeep = maxPairLength - 1;

// Copies inPath to outPath with the replacements of state.table (its trie
// built), counts them in state.pairHits and gives the output the input's
// modification time.
void runReplacement(ReplacerState& state, const std::string& inPath, const std::string& outPath,
                    platform::Env& env);

}  // namespace replacer
