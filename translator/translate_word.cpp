#include "translator/translate_word.hpp"

namespace translator {

namespace {

const ShortString<12> wordTags("x.........");

}  // namespace

bool translateWord(TranslatorState& s, WordAnalyzer& analyzer, Report& report, Word& word) {
  ++s.wordCount;

  DictKey key;
  const std::size_t n = word.size() < key.word.capacity ? word.size() : key.word.capacity;
  char coded[decltype(key.word)::capacity];
  for (std::size_t i = 0; i < n; ++i) coded[i] = static_cast<char>(s.codeTable[word.byte(i)]);
  key.word.assign({coded, n});
  key.tags = wordTags;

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
