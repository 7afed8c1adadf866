// The replacement of one file by another, as the program runs it: the input
// and output files, the refusal to write the input over itself, the engine
// between them, and the input's time stamp carried over to the output.
#pragma once

#include <string>

#include "platform/env.hpp"
#include "replacer/replacer_state.hpp"

namespace replacer {

// Copies inPath to outPath with the replacements of state.table (its trie
// built), counts them in state.pairHits and gives the output the input's
// modification time. Every failure stops the run.
void runReplacement(ReplacerState& state, const std::string& inPath, const std::string& outPath,
                    platform::Env& env);

}  // namespace replacer
