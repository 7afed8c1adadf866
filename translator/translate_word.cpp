#include "translator/translate_word.hpp"

#include "translator/word_key.hpp"

namespace translator {

bool translateWord(TranslatorState& s, WordAnalyzer& analyzer, TextEvents& text, AnalysisEvents& analysis,
                   Word& word) {
  ++s.wordCount;
  const DictKey key = wordKey(word.view(), s.codeTable);

  // The word is reported before the engine runs, so its line is there even
  // when the analysis ends the run.
  text.word(word.view(), key.word);
  const bool everyForm = s.debugMode;
  const WordAnalysis a = analyzer.cache.analyze(key, everyForm, analysis, [&](AnalysisEvents& r) {
    return analyzer.engine.analyzeWord(key, everyForm, r);
  });

  word.clear();
  for (int i = 0; i < a.hitCount; ++i) ++s.dictionary.useCount[a.hits[i]];
  if (a.hitCount != 0) ++s.translatedCount;
  return !a.unknownProcedure;
}

}  // namespace translator
