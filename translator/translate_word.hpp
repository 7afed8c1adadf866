// What happens to each finished word of the text.
#pragma once

#include "platform/short_string.hpp"
#include "translator/state.hpp"

namespace translator {

inline constexpr std::size_t maxWordBytes = 255;
using Word = platform::ShortString<maxWordBytes>;

// Counts the word, writes its line on the page, analyses its coded form and
// empties it.
void translateWord(TranslatorState& s, Word& word);

}  // namespace translator
