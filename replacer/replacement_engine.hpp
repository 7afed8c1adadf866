// The replacement engine: the input is copied to the output through a short
// window of pending bytes, whose end is replaced whenever it equals the
// pattern of a pair.
#pragma once

#include <cstddef>

#include "replacer/byte_stream.hpp"
#include "replacer/replacer_state.hpp"

namespace replacer {

// Bytes kept pending before each new input byte: one less than the longest
// pattern, so that a pattern of maxPairLength bytes can still match.
inline constexpr std::size_t windowKeep = maxPairLength - 1;

// Copies every byte of in to out with the replacements of state.table (its
// trie built) and counts them in state.pairHits. The output goes to out in
// pieces of hostCallSize, the last one shorter.
void replaceBytes(ReplacerState& state, ByteSource& in, ByteSink& out);

}  // namespace replacer
