#include "translator/translate_word.hpp"

namespace translator {

bool translateWord(TranslatorState& s, WordAnalyzer& analyzer, Report& report, Word& word) {
  ++s.wordCount;

  DictKey key;
  const std::size_t n = word.size() < key.word.capacity ? word.size() : key.word.capacity;
  for (std::size_t i = 0; i < n; ++i) key.word.push_back(static_cast<char>(s.codeTable[word.byte(i)]));
  key.tags = "x.........";

  // The word is reported before the engine runs, so its line is there even
  // when the analysis ends the run.
  report.word(word.view(), key.word);
  const bool everyForm = s.debugMode;
  const WordAnalysis a = analyzer.cache.analyze(
      key, everyForm, report, [&](Report& r) { return analyzer.engine.analyzeWord(key, everyForm, r); });

  word.clear();
  for (int i = 0; i < a.hitCount; ++i) ++s.dictionary.useCount[a.hits[i]];
  if (a.hitCount != 0) ++s.translatedCount;
  return !a.unknownProcedure;
}

}  // namespace translator
