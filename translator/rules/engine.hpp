// The rule engine: every form the rules derive from a word, depth first, each
// looked up in the dictionary, with its line on the page.
#pragma once

#include "translator/state.hpp"

namespace translator {

// Analyses key, derived by rule viaRule (0 for the word itself), and every
// form derived from it. The caller resets s.engine and s.wordTranslated
// before each word, and counts it in s.wordCount. At the first word of a run
// (wordCount 1, or 0 outside a run) the engine works out an index of the
// rule table and the dictionary, and it keeps the analyses of whole words to
// write them again: within a run the tables stay as loaded.
void analyzeForm(TranslatorState& s, const DictKey& key, int viaRule);

}  // namespace translator
