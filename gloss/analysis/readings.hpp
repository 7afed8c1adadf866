// The readings of a word in the order a reader is shown them. The page shows
// the first under the word and the others on hover; dictcheck --lemmas
// measures how often the first names the word's lemma. Both take the order
// from here alone, so a ranking of readings made here reaches the page and
// its measure at once.
#pragma once

#include <vector>

#include "gloss/analysis/word_analyzer.hpp"

namespace gloss {

// The lines of result that found an entry, in the order a reader is shown
// them, into readings (emptied first). Today that is the engine's own order,
// the order in which the rules reached the entries; an entry found again
// (Mark::foundAgain) is no reading of its own.
void orderReadings(const WordResult& result, std::vector<const FormLine*>& readings);

}  // namespace gloss
