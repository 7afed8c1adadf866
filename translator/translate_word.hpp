// What happens to each finished word of the text.
#pragma once

#include "platform/short_string.hpp"
#include "translator/rules/analysis_cache.hpp"
#include "translator/rules/analysis_events.hpp"
#include "translator/rules/engine.hpp"
#include "translator/state.hpp"
#include "translator/text_events.hpp"

namespace translator {

inline constexpr std::size_t maxWordBytes = 255;
using Word = platform::ShortString<maxWordBytes>;

// The analysis of a run's words: the engine over the tables as loaded and
// the cache of whole words, which starts empty. Set up once the tables are
// loaded (by the run, or by a test that fills them by hand).
struct WordAnalyzer {
  explicit WordAnalyzer(const TranslatorState& s) : engine(s.dictionary, s.ruleTable) {}

  Engine engine;
  AnalysisCache cache;
};

// Counts the word, reports it to text and the analysis of its coded form to
// analysis, counts the entries it found and empties it. False when the
// analysis met a rule with a procedure the engine does not carry out: the
// run ends there.
bool translateWord(TranslatorState& s, WordAnalyzer& analyzer, TextEvents& text, AnalysisEvents& analysis,
                   Word& word);

}  // namespace translator
