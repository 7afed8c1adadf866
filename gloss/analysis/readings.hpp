// The readings of a word in the order a reader is shown them. The page shows
// the first under the word and the others on hover; dictcheck --lemmas
// measures how often the first names the word's lemma. Both take the order
// from here alone, with the same context of the word, so the ranking of
// readings reaches the page and its measure at once.
#pragma once

#include <vector>

#include "gloss/analysis/ranking.hpp"
#include "gloss/analysis/reading.hpp"
#include "gloss/analysis/word_analyzer.hpp"
#include "gloss/analysis/word_context.hpp"

namespace gloss {

// ranked: by the ranking (ranking.hpp); rules: the engine's own order, the
// order in which the rules reached the entries (--order=rules).
enum class ReadingOrder { ranked, rules };

// The lines of result that found an entry, each line's first gloss followed
// by its homographs in the data's order, into readings (emptied first): the
// engine's order. An entry found again (Mark::foundAgain) is no reading of
// its own.
void orderReadings(const WordResult& result, std::vector<Reading>& readings);

// The same, then ranked for the word in its context when ranker is given.
// The class of each context (Ranker::rank); all 0 without a ranker.
OrderClasses orderReadings(const WordResult& result, Ranker* ranker, WordText word, WordContext context,
                           std::vector<Reading>& readings);

}  // namespace gloss
